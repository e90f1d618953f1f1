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

// A page whose font request is held until release() answers it, or failed at once.
async function openHoldingFont(chromium, url, { fail = false } = {}) {
    const page = await chromium.newPage();
    let held = null, released = false;
    await page.setRequestInterception(true);
    page.on('request', (request) => {
        if (!FONT.test(request.url()) || released) {
            request.continue();
        } else if (fail) {
            request.respond({ status: 404, body: '' });
        } else {
            held = request;
        }
    });
    await page.goto(url, { waitUntil: 'domcontentloaded' });
    // The program has started and waits for the font once the canvas has its size on the page.
    await browser.until(page, () => document.getElementById('screen').style.width !== '',
        'the program to start');
    const release = async () => {
        while (!held) {
            await new Promise((resolve) => setTimeout(resolve, 10));
        }
        // (Chromium may ask again for a font held this long.)
        released = true;
        held.continue();
    };
    return { page, release };
}

browser.runOnSite(site, async (chromium, url) => {
    // H and Space typed before the font is there: the instructions open at their second
    // page.
    {
        const { page, release } = await openHoldingFont(chromium, url);
        await page.keyboard.press('h');
        await page.keyboard.press('Space');
        await release();
        await browser.until(page, () => window.vorlask.waiting, 'a wait for a key');
        const wrong = screens.differences(await browser.screen(page),
            screens.fixture('help-page-2'));
        assert.deepEqual(wrong.slice(0, 5), [], 'the keys typed while the font loaded were ' +
            'not all taken, in order');
        await page.close();
    }
    // No font: the page says so, and draws nothing.
    {
        const { page } = await openHoldingFont(chromium, url, { fail: true });
        await browser.until(page, () => document.getElementById('status').textContent !== '',
            'a word about the font');
        const status = await page.$eval('#status', (e) => e.textContent);
        assert.match(status, /font/i);
        const drawn = await page.evaluate(() =>
            performance.getEntriesByName('vorlask-first-draw').length);
        assert.equal(drawn, 0, 'the screen was drawn without its font');
        await page.close();
    }
    console.log('ok');
});
