// The page while its font loads, and when the font cannot be had: keys typed meanwhile are
// kept, and a font that fails is said on the page, with nothing drawn in another font.
//   node loading.js <site folder> <output folder> <source folder>
'use strict';

const assert = require('assert/strict');
const path = require('path');
const browser = require('./browser');
const { Screens } = require('./screens');

const [site, , source] = process.argv.slice(2).map((p) => path.resolve(p));
const screens = new Screens(source);
const FONT = /\.ttf$/;


// The site's answer to a request for the font: 'send' it, 'hold' it until release(), or
// 'fail' it.
let font = 'send';
let held = [];
let asked = null;
function answer(name, response, send) {
    if (!FONT.test(name) || font === 'send') {
        return false;
    }
    if (font === 'fail') {
        response.writeHead(404);
        response.end();
    } else {
        held.push(send);
        asked?.();
    }
    return true;
}

// A page whose font request is held until release() answers it, or failed at once.
async function openHoldingFont(engine, url, { fail = false } = {}) {
    font = fail ? 'fail' : 'hold';
    held = [];
    const requested = new Promise((resolve) => { asked = resolve; });
    const page = await engine.open(url, { loaded: false });
    // The program has started and waits for the font once the canvas has its size on the page.
    await page.until(() => document.getElementById('screen').style.width !== '',
        'the program to start');
    const release = async () => {
        await requested;
        font = 'send';
        held.forEach((send) => send());
    };
    return { page, release };
}

browser.runOnSite(site, async (engine, url) => {
    // H and Space typed before the font is there: the instructions open at their second
    // page.
    {
        const { page, release } = await openHoldingFont(engine, url);
        await page.press('h');
        await page.press('Space');
        await release();
        await page.until(() => window.vorlask.waiting, 'a wait for a key');
        const wrong = screens.differences(await browser.screen(page),
            screens.fixture('help-page-2'));
        assert.deepEqual(wrong.slice(0, 5), [], 'the keys typed while the font loaded were ' +
            'not all taken, in order');
        await page.close();
    }
    // No font: the page says so, and draws nothing.
    {
        const { page } = await openHoldingFont(engine, url, { fail: true });
        await page.until(() => document.getElementById('status').textContent !== '',
            'a word about the font');
        const status = await page.evaluate(() => document.getElementById('status').textContent);
        assert.match(status, /font/i);
        const drawn = await page.evaluate(() =>
            performance.getEntriesByName('vorlask-first-draw').length);
        assert.equal(drawn, 0, 'the screen was drawn without its font');
        await page.close();
    }
    console.log('ok');
}, answer);
