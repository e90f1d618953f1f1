// The keys without a character that the page takes from the browser: each, pressed on the
// first instruction page, turns it as any key does there, and the browser does nothing of its
// own with it (Tab moves no focus off the game).
//   node keys.js <site folder> <output folder> <source folder> <cp437.txt>
'use strict';

const assert = require('assert/strict');
const path = require('path');
const browser = require('./browser');
const { Screens } = require('./screens');

const [site, , source, table] = process.argv.slice(2).map((p) => path.resolve(p));
const screens = new Screens(source, table);

// Puppeteer's key names, with the modifiers held meanwhile. The keypad's 5 without NumLock
// (headless chromium starts so) is the browser's Clear.
const KEYS = [
    ['Enter'], ['Backspace'], ['Tab'], ['Tab', 'Shift'], ['ArrowUp'], ['ArrowDown'],
    ['ArrowLeft'], ['ArrowRight'], ['Home'], ['End'], ['PageUp'], ['PageDown'], ['Insert'],
    ['Delete'], ['Numpad5'], ['F1'], ['F2'], ['F3'], ['F4'], ['F6'], ['F7'], ['F8'], ['F9'],
    ['F10'], ['KeyX', 'Alt'],
];

async function onScreen(page, name) {
    await page.until(() => window.vorlask.waiting, `a wait on ${name}`);
    const wrong = screens.differences(await browser.screen(page), screens.fixture(name));
    return wrong.length === 0;
}

browser.runOnSite(site, async (engine, url) => {
    const page = await engine.open(url);
    await page.evaluate(() => {
        window.__kept = [];
        window.addEventListener('keydown', (event) => {
            if (!event.defaultPrevented) {
                window.__kept.push(event.key);
            }
        });
    });
    const notTaken = [];
    for (const [name, modifier] of KEYS) {
        const what = modifier ? `${modifier}+${name}` : name;
        await page.press('h');
        assert.ok(await onScreen(page, 'help-page-1'), `H before ${what}`);
        if (modifier) {
            await page.down(modifier);
        }
        await page.press(name);
        if (modifier) {
            await page.up(modifier);
        }
        if (!await onScreen(page, 'help-page-2')) {
            notTaken.push(what);
            await page.press('Space');
        }
        await page.press('Escape');
        assert.ok(await onScreen(page, 'title'), `Esc after ${what}`);
    }
    assert.deepEqual(notTaken, [], 'keys that did not reach the game');
    const kept = await page.evaluate(() => window.__kept.filter((key) => key !== 'Shift' &&
        key !== 'Alt'));
    assert.deepEqual(kept, [], 'keys that the browser acted on too');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'game',
        'the focus moved off the game');
    console.log(`ok: ${KEYS.length} keys`);
});
