// The site served once, then without the network: after one visit a reload shows the title
// and P starts a game; and a new build put on the server replaces the kept one whole.
//   node offline.js <site folder> <output folder> <source folder> <cp437.txt>
'use strict';

const assert = require('assert/strict');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const browser = require('./browser');
const { serve } = require('./server');
const { Screens } = require('./screens');

const [site, , source, table] = process.argv.slice(2).map((p) => path.resolve(p));
const screens = new Screens(source, table);

const keptCaches = (page) => page.evaluate(() => caches.keys());

async function expectPlays(page, what) {
    await page.until(() => window.vorlask && window.vorlask.waiting,
        `${what}: the title screen`);
    const wrong = screens.differences(await browser.screen(page), screens.fixture('title'));
    assert.deepEqual(wrong.slice(0, 5), [], `${what}: the title screen differs from its fixture`);
    await page.press('p');
    await page.until(() => {
        const screen = window.vorlask.screen();
        return window.vorlask.waiting && screen.columns === 80 &&
            screen.cells[4][9][0] === '1'.charCodeAt(0);
    }, `${what}: the first roll of a game`);
}

browser.only('chromium', 'a service worker kept offline');
(async () => {
    // A copy of the site, so that a new build can be put in its place.
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vorlask-site-'));
    fs.cpSync(site, folder, { recursive: true });
    const { server, url } = await serve(folder);
    const engine = await browser.launch();
    try {
        const page = await engine.open(url);
        await expectPlays(page, 'the first visit');
        await page.until(() => navigator.serviceWorker.controller !== null &&
            navigator.serviceWorker.controller.state === 'activated', 'the site kept', 10000);
        const [first] = await keptCaches(page);

        // A new build: another page, and a worker of another version.
        const page2 = path.join(folder, 'index.html'), worker = path.join(folder, 'sw.js');
        fs.writeFileSync(page2, fs.readFileSync(page2, 'utf8')
            .replace('<title>Vorlask</title>', '<title>Vorlask, built anew</title>'));
        const version = /`\$\{PREFIX\}([0-9a-f]+)`/;
        assert.match(fs.readFileSync(worker, 'utf8'), version, 'sw.js names no version');
        fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(version, '`${PREFIX}0new`'));
        await page.puppeteer.reload();
        await page.until((first) => caches.keys().then((names) =>
            names.length === 1 && names[0] !== first), 'the new build kept alone', 10000, first);
        await page.puppeteer.reload();
        assert.equal(await page.evaluate(() => document.title), 'Vorlask, built anew', 'the old build is still shown');

        // Without the network.
        server.close();
        server.closeAllConnections();
        const reachable = await new Promise((resolve) => {
            http.get(url, () => resolve(true)).on('error', () => resolve(false));
        });
        assert.equal(reachable, false, 'the server still answers');
        await page.puppeteer.reload();
        await expectPlays(page, 'offline');
        console.log('ok: a new build replaced the old, and the site plays offline');
    } finally {
        await engine.close();
        server.close();
        fs.rmSync(folder, { recursive: true, force: true });
    }
})().catch((error) => {
    console.error(error.stack || error);
    process.exit(1);
});
