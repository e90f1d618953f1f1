// The site opened from disk, as from a downloaded folder: index.html as a file URL plays (the
// title, then P starts a game), with no error on the page.
//   node disk.js <site folder> <output folder> <source folder>
'use strict';

const assert = require('assert/strict');
const path = require('path');
const { pathToFileURL } = require('url');
const browser = require('./browser');
const { Screens } = require('./screens');

const [site, output, source] = process.argv.slice(2).map((p) => path.resolve(p));
const screens = new Screens(source);

(async () => {
    const chromium = await browser.launch();
    try {
        const problems = [];
        const page = await browser.open(chromium, pathToFileURL(path.join(site, 'index.html')).href,
            problems);
        await browser.until(page, () => window.vorlask.waiting, 'the title screen');
        const wrong = screens.differences(await browser.screen(page), screens.fixture('title'));
        assert.deepEqual(wrong.slice(0, 5), [], 'the title screen differs from its fixture');
        await page.keyboard.press('p');
        await browser.until(page, () => {
            const screen = window.vorlask.screen();
            return window.vorlask.waiting && screen.columns === 80 &&
                screen.cells[4][9][0] === '1'.charCodeAt(0);
        }, 'the first roll of a game');
        await page.screenshot({ path: path.join(output, 'disk-game.png') });
        assert.deepEqual(problems, [], 'the page had errors');
        console.log('ok: played from disk');
    } finally {
        await browser.close(chromium);
    }
})().catch((error) => {
    console.error(error.stack || error);
    process.exit(1);
});
