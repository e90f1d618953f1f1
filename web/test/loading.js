// The page while its program starts, and when it cannot: keys typed meanwhile are kept, and a
// program that is missing or damaged, or a browser without WebAssembly, is said under the
// screen within 3 s, with nothing drawn. The test's own server holds the program back or
// breaks it, so every engine takes the same cases.
//   node loading.js <site folder> <output folder> <source folder> <cp437.txt>
'use strict';

const assert = require('assert/strict');
const fs = require('fs');
const path = require('path');
const browser = require('./browser');
const { serve } = require('./server');
const { Screens } = require('./screens');

const [site, , source, table] = process.argv.slice(2).map((p) => path.resolve(p));
const screens = new Screens(source, table);
const program = fs.readFileSync(path.join(site, 'vorlask.js'), 'utf8');

// The program's WebAssembly with one character of its (compressed, base64) text changed.
function damagedWasm() {
    const start = program.indexOf("'") + 1, end = program.indexOf("'", start);
    const at = start + Math.floor((end - start) / 2);
    const changed = program[at] === 'A' ? 'B' : 'A';
    return program.slice(0, at) + changed + program.slice(at + 1);
}

// The program run only once the page calls window.__startProgram(): its page code takes keys
// meanwhile, its WebAssembly waits.
const heldProgram = `(() => {
    const instantiate = WebAssembly.instantiate;
    const held = new Promise((resolve) => { window.__startProgram = resolve; });
    WebAssembly.instantiate = (...args) => held.then(() => instantiate.apply(WebAssembly, args));
})();
${program}`;

// How the program fails to start (the body of vorlask.js, or null for none at all), and the
// words the page must say.
const FAILURES = [
    { what: 'vorlask.js missing', body: null, says: /vorlask\.js is missing/ },
    { what: 'vorlask.js cut short', body: program.slice(0, program.length >> 1),
        says: /vorlask\.js is damaged/ },
    { what: 'its WebAssembly damaged', body: damagedWasm(), says: /vorlask\.js is damaged/ },
    { what: 'a browser without WebAssembly', body: `delete window.WebAssembly;\n${program}`,
        says: /current browser/ },
];

// The server's answer for vorlask.js: this body, or 404 for none.
const programAnswer = (body) => (name, response) => {
    if (name !== '/vorlask.js') {
        return false;
    }
    response.writeHead(body === null ? 404 : 200,
        { 'Content-Type': 'text/javascript', 'Cache-Control': 'no-store' });
    response.end(body === null ? '' : body);
    return true;
};

(async () => {
    const engine = await browser.launch();
    const servers = [];
    // Each case on a server of its own, a port of its own: another origin, so no service
    // worker kept by an earlier case answers for the server.
    const origin = async (body) => {
        const served = await serve(site, programAnswer(body));
        servers.push(served);
        return served.url;
    };
    try {
        // H and Space typed before the program runs: the instructions open at their second page.
        {
            const page = await engine.open(await origin(heldProgram), { loaded: false });
            await page.until(() => typeof window.__startProgram === 'function',
                'the page code to run');
            await page.press('h');
            await page.press('Space');
            assert.equal(await page.evaluate(() =>
                performance.getEntriesByName('vorlask-first-draw').length), 0,
            'the program started before it was let');
            await page.evaluate(() => window.__startProgram());
            await page.until(() => window.vorlask.waiting, 'a wait for a key');
            const wrong = screens.differences(await browser.screen(page),
                screens.fixture('help-page-2'));
            assert.deepEqual(wrong.slice(0, 5), [], 'the keys typed while the program started ' +
                'were not all taken, in order');
            await page.close();
        }
        for (const failure of FAILURES) {
            const page = await engine.open(await origin(failure.body), { loaded: false });
            await page.until(() => document.getElementById('status').textContent !== '',
                `a word about ${failure.what}`, 3000);
            const said = await page.evaluate(() => ({
                text: document.getElementById('status').textContent,
                after: performance.now(),
                drawn: performance.getEntriesByName('vorlask-first-draw').length,
            }));
            assert.match(said.text, failure.says, `${failure.what}: the page says "${said.text}"`);
            assert.ok(said.after < 3000, `${failure.what}: said after ${said.after} ms`);
            assert.equal(said.drawn, 0, `${failure.what}: a screen was drawn`);
            await page.close();
        }
        const asked = servers.flatMap((served) => served.failures);
        assert.deepEqual(asked, [], 'the site was asked for what it has not');
        console.log(`ok in ${engine.engine}: keys while the program starts, ` +
            `${FAILURES.length} failures said`);
    } finally {
        await engine.close();
        servers.forEach((served) => served.server.close());
    }
})().catch((error) => {
    console.error(error.stack || error);
    process.exit(1);
});
