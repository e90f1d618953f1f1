// The page while its program starts, and when it cannot: keys typed meanwhile are kept, and a
// program that is missing or damaged, or a browser without WebAssembly, is said under the
// screen within 3 s, with nothing drawn.
//   node loading.js <site folder> <output folder> <source folder>
'use strict';

const assert = require('assert/strict');
const fs = require('fs');
const path = require('path');
const browser = require('./browser');
const { Screens } = require('./screens');

const [site, , source] = process.argv.slice(2).map((p) => path.resolve(p));
const screens = new Screens(source);
const PROGRAM = /\/vorlask\.js$/;
const program = fs.readFileSync(path.join(site, 'vorlask.js'), 'utf8');

// The program's WebAssembly with one character of its (compressed, base64) text changed.
function damagedWasm() {
    const start = program.indexOf("'") + 1, end = program.indexOf("'", start);
    const at = start + Math.floor((end - start) / 2);
    const changed = program[at] === 'A' ? 'B' : 'A';
    return program.slice(0, at) + changed + program.slice(at + 1);
}

// How the program fails to start, and the words the page must say.
const FAILURES = [
    { what: 'vorlask.js missing', respond: { status: 404, body: '' }, says: /vorlask\.js is missing/ },
    { what: 'vorlask.js cut short', says: /vorlask\.js is damaged/,
        respond: { status: 200, contentType: 'text/javascript', body: program.slice(0, program.length >> 1) } },
    { what: 'its WebAssembly damaged', says: /vorlask\.js is damaged/,
        respond: { status: 200, contentType: 'text/javascript', body: damagedWasm() } },
    { what: 'a browser without WebAssembly', before: () => { delete window.WebAssembly; },
        says: /current browser/ },
];

// A page of its own, in a browser context of its own: no service worker from an earlier page
// answers for the server.
async function freshPage(chromium) {
    const context = await chromium.createBrowserContext();
    return context.newPage();
}

browser.runOnSite(site, async (chromium, url) => {
    // H and Space typed before the program runs: the instructions open at their second page.
    {
        const page = await freshPage(chromium);
        await page.evaluateOnNewDocument(() => {
            const instantiate = WebAssembly.instantiate;
            const held = new Promise((resolve) => { window.__startProgram = resolve; });
            WebAssembly.instantiate = (...args) =>
                held.then(() => instantiate.apply(WebAssembly, args));
        });
        await page.goto(url, { waitUntil: 'load' });
        await page.keyboard.press('h');
        await page.keyboard.press('Space');
        assert.equal(await page.evaluate(() =>
            performance.getEntriesByName('vorlask-first-draw').length), 0,
        'the program started before it was let');
        await page.evaluate(() => window.__startProgram());
        await browser.until(page, () => window.vorlask.waiting, 'a wait for a key');
        const wrong = screens.differences(await browser.screen(page),
            screens.fixture('help-page-2'));
        assert.deepEqual(wrong.slice(0, 5), [], 'the keys typed while the program started ' +
            'were not all taken, in order');
        await page.browserContext().close();
    }
    for (const failure of FAILURES) {
        const page = await freshPage(chromium);
        if (failure.before) {
            await page.evaluateOnNewDocument(failure.before);
        }
        if (failure.respond) {
            await page.setRequestInterception(true);
            page.on('request', (request) => {
                if (PROGRAM.test(request.url())) {
                    request.respond(failure.respond);
                } else {
                    request.continue();
                }
            });
        }
        await page.goto(url, { waitUntil: 'domcontentloaded' });
        await browser.until(page, () => document.getElementById('status').textContent !== '',
            `a word about ${failure.what}`, 3000);
        const said = await page.evaluate(() => ({
            text: document.getElementById('status').textContent,
            after: performance.now(),
            drawn: performance.getEntriesByName('vorlask-first-draw').length,
        }));
        assert.match(said.text, failure.says, `${failure.what}: the page says "${said.text}"`);
        assert.ok(said.after < 3000, `${failure.what}: said after ${said.after} ms`);
        assert.equal(said.drawn, 0, `${failure.what}: a screen was drawn`);
        await page.browserContext().close();
    }
    console.log(`ok: keys while the program starts, ${FAILURES.length} failures said`);
});
