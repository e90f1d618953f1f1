// The site opened from disk, as a downloaded folder is: index.html as a file URL shows the
// title, and P starts a game, with no error on the page.
//   node from_disk.js <site folder> <output folder> <source folder> <cp437.txt>
'use strict';

const assert = require('assert/strict');
const fs = require('fs');
const path = require('path');
const { pathToFileURL } = require('url');
const browser = require('./browser');
const { Screens } = require('./screens');

const [site, output, source, table] = process.argv.slice(2).map((p) => path.resolve(p));
const screens = new Screens(source, table);

(async () => {
    fs.mkdirSync(output, { recursive: true });
    const engine = await browser.launch();
    let page;
    try {
        page = await engine.open(pathToFileURL(path.join(site, 'index.html')).href);
        // What the page met, to say why when the title never comes.
        const why = async () => `; the page says "${await page.evaluate(() =>
            document.getElementById('status').textContent)}", and met: ` +
            `${JSON.stringify(await page.problems())}`;
        try {
            await page.until(() => window.vorlask && window.vorlask.waiting, 'the title', 10000);
        } catch (error) {
            throw new Error(`${error.message}${await why()}`);
        }
        const title = await browser.screen(page);
        assert.deepEqual(screens.differences(title, screens.fixture('title')).slice(0, 5), [],
            'the title from disk differs from its fixture');
        await page.press('p');
        await page.until(() => {
            const s = window.vorlask.screen();
            return window.vorlask.waiting && s.columns === 80 &&
                s.cells[6].some((cell) => cell[0] === 24);
        }, 'the first hold selection of a game', 8000);
        await page.screenshot(path.join(output, 'from-disk.png'));
        assert.deepEqual(await page.problems(), [], 'the page had errors');
        console.log(`ok in ${engine.engine}: from disk, the title and a game`);
    } finally {
        if (page) {
            await page.screenshot(path.join(output, 'from-disk-last.png')).catch(() => {});
        }
        await engine.close();
    }
})().catch((error) => {
    console.error(error.stack || error);
    process.exit(1);
});
