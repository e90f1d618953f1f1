// Keeps the site for use offline: every file of this build in a cache named after the build,
// so that a new build, once the browser sees its new worker, replaces the old one whole.
'use strict';

const PREFIX = `vorlask ${self.registration.scope} `;
const CACHE = `${PREFIX}@VERSION@`;
const FILES = @FILES@;

self.addEventListener('install', (event) => {
    event.waitUntil(caches.open(CACHE)
        .then((cache) => cache.addAll(['./', ...FILES].map((f) => new Request(f, { cache: 'reload' }))))
        .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names.filter((name) => name.startsWith(PREFIX) && name !== CACHE)
            .map((name) => caches.delete(name))))
        .then(() => self.clients.claim()));
});

// The build's own files from the cache; anything else, and a file the cache lacks, from the
// network.
self.addEventListener('fetch', (event) => {
    if (event.request.method !== 'GET') {
        return;
    }
    event.respondWith(caches.match(event.request, { cacheName: CACHE, ignoreSearch: true })
        .then((kept) => kept || fetch(event.request)));
});
