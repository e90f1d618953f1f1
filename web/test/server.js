// The loopback web server of the browser tests, and the ports they hand to the browsers'
// drivers. Tests run side by side: a port one test has found free stays its own, reserved by a
// file that names the test's process, until that process ends.
'use strict';

const fs = require('fs');
const http = require('http');
const net = require('net');
const os = require('os');
const path = require('path');

// Ranges "first-last" from the environment, else the default.
function range(variable, fallback) {
    const [first, last] = (process.env[variable] || fallback).split('-').map(Number);
    return { first, last: last ?? first };
}

const reserved = new Set();
process.once('exit', () => reserved.forEach((file) => fs.rmSync(file, { force: true })));

const alive = (pid) => {
    try {
        process.kill(pid, 0);
        return true;
    } catch (error) {
        return error.code === 'EPERM';
    }
};

// True when the port is now this process's: no other living test holds it.
function reserve(port) {
    const file = path.join(os.tmpdir(), `vorlask-test-port-${port}`);
    for (let attempt = 0; attempt < 2; ++attempt) {
        try {
            fs.writeFileSync(file, String(process.pid), { flag: 'wx' });
            reserved.add(file);
            return true;
        } catch (error) {
            if (error.code !== 'EEXIST') {
                throw error;
            }
        }
        // Left by a test that ended without removing it (a process just writing its file
        // reads as 0, a living one).
        const owner = Number(fs.readFileSync(file, 'utf8'));
        if (alive(owner)) {
            return false;
        }
        fs.rmSync(file, { force: true });
    }
    return false;
}

const bind = (server, port) => new Promise((resolve, reject) => {
    const failed = (error) => reject(error);
    server.once('error', failed);
    server.listen(port, '127.0.0.1', () => {
        server.off('error', failed);
        resolve(server.address().port);
    });
});
const unbind = (server) => new Promise((resolve) => server.close(resolve));

// Listens on the first free port of $VORLASK_TEST_PORTS ("8140-8159"), else on one the system
// picks, reserved as above; resolves to the port.
async function listen(server) {
    const { first, last } = range('VORLASK_TEST_PORTS', '0-0');
    const wanted = first === 0 ? Array(20).fill(0)
        : Array.from({ length: last - first + 1 }, (_, i) => first + i);
    for (const port of wanted) {
        if (port !== 0 && !reserve(port)) {
            continue;
        }
        let bound;
        try {
            bound = await bind(server, port);
        } catch (error) {
            if (error.code === 'EADDRINUSE') {
                continue;
            }
            throw error;
        }
        if (port !== 0 || reserve(bound)) {
            return bound;
        }
        await unbind(server);
    }
    throw new Error(`no free port in ${first}-${last}`);
}

// A free port for another program to listen on, reserved for this test.
async function freePort() {
    const probe = net.createServer();
    const port = await listen(probe);
    await unbind(probe);
    return port;
}

const TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript',
    '.webmanifest': 'application/manifest+json',
    '.png': 'image/png',
};

// Serves the folder on 127.0.0.1; resolves to {server, url, failures}: every request it could
// not answer is put in failures, whatever the engine tells of it. A test may answer a request
// itself: answer(name, response, send) returns true when it does, and send() sends the file.
async function serve(folder, answer = () => false) {
    const failures = [];
    const server = http.createServer((request, response) => {
        const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
        const file = path.join(folder, name === '/' ? 'index.html' : name);
        const send = () => {
            response.writeHead(200, {
                'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                'Cache-Control': 'no-store',
            });
            fs.createReadStream(file).pipe(response);
        };
        if (answer(name, response, send)) {
            return;
        }
        if (!file.startsWith(folder + path.sep) || !fs.existsSync(file)) {
            failures.push(`not found: ${request.url}`);
            response.writeHead(404);
            response.end();
            return;
        }
        send();
    });
    const port = await listen(server);
    return { server, url: `http://127.0.0.1:${port}/`, failures };
}

module.exports = { range, listen, freePort, serve };
