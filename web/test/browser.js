// A real browser on the built site: a loopback web server of the site folder and the system's
// chromium, headless, driven by puppeteer-core. Nothing here downloads a browser.
'use strict';

const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript',
    '.wasm': 'application/wasm',
    '.ttf': 'font/ttf',
};

// Serves the folder on 127.0.0.1 at a free port; resolves to {server, url}.
function serve(folder) {
    const server = http.createServer((request, response) => {
        const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
        const file = path.join(folder, name === '/' ? 'index.html' : name);
        if (!file.startsWith(folder + path.sep) || !fs.existsSync(file)) {
            response.writeHead(404);
            response.end();
            return;
        }
        response.writeHead(200, {
            'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
            'Cache-Control': 'no-store',
        });
        fs.createReadStream(file).pipe(response);
    });
    return new Promise((resolve) => {
        server.listen(0, '127.0.0.1', () => {
            resolve({ server, url: `http://127.0.0.1:${server.address().port}/` });
        });
    });
}

// The chromium to drive: $CHROMIUM, else the first of its usual names on PATH.
function findChromium() {
    if (process.env.CHROMIUM) {
        return process.env.CHROMIUM;
    }
    for (const folder of (process.env.PATH || '').split(path.delimiter)) {
        for (const name of ['chromium', 'chromium-browser']) {
            const candidate = path.join(folder, name);
            if (fs.existsSync(candidate)) {
                return candidate;
            }
        }
    }
    return null;
}

async function launch() {
    const executablePath = findChromium();
    if (!executablePath) {
        throw new Error('no chromium on PATH (set CHROMIUM to its path)');
    }
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vorlask-chromium-'));
    const args = [
        '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
        '--disable-background-networking', '--disable-component-update', '--disable-sync',
        `--user-data-dir=${profile}`,
    ];
    // Chromium's sandbox refuses to run as root.
    if (process.getuid?.() === 0) {
        args.push('--no-sandbox');
    }
    const browser = await puppeteer.launch({
        executablePath, args, headless: true, defaultViewport: { width: 1280, height: 900 },
    });
    browser.profile = profile;
    return browser;
}

async function close(browser) {
    await browser.close();
    fs.rmSync(browser.profile, { recursive: true, force: true });
}

// Opens the site in a new page and records every console error, page error and failed
// request into `problems`.
async function open(browser, url, problems) {
    const page = await browser.newPage();
    page.on('console', (message) => {
        if (message.type() === 'error') {
            problems.push(`console error: ${message.text()}`);
        }
    });
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    page.on('requestfailed', (request) =>
        problems.push(`request failed: ${request.url()} ${request.failure()?.errorText}`));
    page.on('response', (response) => {
        if (response.status() >= 400) {
            problems.push(`request failed: ${response.url()} ${response.status()}`);
        }
    });
    await page.goto(url, { waitUntil: 'load' });
    return page;
}

// Resolves once the page's condition holds, polling every `polling` ms; fails with `what`
// after the timeout.
async function until(page, condition, what, timeout = 5000, ...args) {
    const polling = typeof args[args.length - 1] === 'object' ? args.pop().polling : 10;
    try {
        await page.waitForFunction(condition, { timeout, polling }, ...args);
    } catch (error) {
        throw new Error(`timed out after ${timeout} ms waiting for ${what}`);
    }
}

function screen(page) {
    return page.evaluate(() => window.vorlask.screen());
}

// A test on the site: serves it, starts a browser, runs body(chromium, url) and closes both.
// A failure is printed and ends the process with status 1.
function runOnSite(site, body) {
    (async () => {
        const { server, url } = await serve(site);
        const chromium = await launch();
        try {
            await body(chromium, url);
        } finally {
            await close(chromium);
            server.close();
        }
    })().catch((error) => {
        console.error(error.stack || error);
        process.exit(1);
    });
}

module.exports = { serve, launch, close, open, until, screen, findChromium, runOnSite };
