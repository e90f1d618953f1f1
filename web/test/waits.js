// page.until in this engine, the wait every browser test relies on: it resolves to what it
// waited for, a promise counted by its value, polling until the condition holds; and a
// condition that never holds, a promise's among them, fails once its time is up, not before.
//   node waits.js <site folder> <output folder> <source folder> <cp437.txt>
'use strict';

const assert = require('assert/strict');
const path = require('path');
const browser = require('./browser');

const [site] = process.argv.slice(2).map((p) => path.resolve(p));
const TIMEOUT = 300;

const HOLDING = [
    { what: 'a value', condition: () => 7, value: 7 },
    { what: 'a promise of a value',
        condition: () => new Promise((resolve) => setTimeout(resolve, 50, 'late')), value: 'late' },
    { what: 'a condition true on its third test',
        condition: () => (window.__tests = (window.__tests || 0) + 1) >= 3 && window.__tests,
        value: 3 },
    { what: 'a condition of arguments', condition: (a, b) => a + b === 5 && [a, b],
        args: [2, 3], value: [2, 3] },
];
const NEVER = [
    { what: 'false', condition: () => false },
    { what: 'a promise of false', condition: () => Promise.resolve(false) },
    { what: 'an async function of 0', condition: async () => 0 },
];

browser.runOnSite(site, async (engine, url) => {
    const page = await engine.open(url);
    for (const { what, condition, args = [], value } of HOLDING) {
        await page.evaluate(() => { window.__tests = 0; });
        assert.deepEqual(await page.until(condition, what, TIMEOUT, ...args), value, what);
    }
    for (const { what, condition } of NEVER) {
        const start = Date.now();
        await assert.rejects(page.until(condition, what, TIMEOUT),
            new RegExp(`timed out after ${TIMEOUT} ms waiting for ${what}`), `${what} held`);
        const took = Date.now() - start;
        assert.ok(took >= TIMEOUT && took < TIMEOUT + 2000, `${what}: failed after ${took} ms`);
    }
    console.log(`ok in ${page.engine}: ${HOLDING.length} conditions held, ${NEVER.length} never`);
});
