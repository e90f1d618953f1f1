// The glyphs as the page draws them, from the build's drawing of the font's outlines, beside
// the same font as the browser draws it: every pixel of the 256 glyphs of code page 437
// alike.
//   node glyphs.js <site folder> <output folder> <source folder> <cp437.txt>
'use strict';

const assert = require('assert/strict');
const fs = require('fs');
const path = require('path');
const browser = require('./browser');
const { Screens } = require('./screens');

const [site, , source, table] = process.argv.slice(2).map((p) => path.resolve(p));
const FONTS = ['/usr/share/fonts/pc', '/usr/share/fonts/truetype/pc']
    .map((folder) => path.join(folder, 'Px_IBM_VGA9.ttf'));

browser.only('chromium', 'the font as the browser draws it');
browser.runOnSite(site, async (engine, url) => {
    const font = FONTS.find((file) => fs.existsSync(file));
    assert.ok(font, 'no Px_IBM_VGA9.ttf of fonts-pc');
    const page = await engine.open(url);
    await page.until(() => window.vorlask.waiting, 'the title screen');
    const unlike = await page.evaluate(async (ttf, unicode) => {
        const face = await new FontFace('VGA', Uint8Array.from(atob(ttf), (c) => c.charCodeAt(0)))
            .load();
        document.fonts.add(face);
        const cell = document.createElement('canvas');
        cell.width = 9;
        cell.height = 16;
        const pen = cell.getContext('2d', { willReadFrequently: true });
        pen.font = '16px VGA';
        pen.fillStyle = '#fff';
        const glyphs = window.vorlask.glyphs;
        const found = [];
        for (let code = 0; code < 256; ++code) {
            pen.clearRect(0, 0, 9, 16);
            pen.fillText(String.fromCodePoint(unicode[code]), 0, 12);
            const alpha = pen.getImageData(0, 0, 9, 16).data;
            for (let y = 0; y < 16; ++y) {
                const built = glyphs[code * 16 + y];
                let drawn = 0;
                for (let x = 0; x < 9; ++x) {
                    drawn |= (alpha[(y * 9 + x) * 4 + 3] >= 128 ? 1 : 0) << x;
                }
                if (built !== drawn) {
                    found.push(`code ${code} row ${y}: built ${built.toString(2)}, ` +
                        `drawn ${drawn.toString(2)}`);
                }
            }
        }
        return found;
    }, fs.readFileSync(font).toString('base64'), new Screens(source, table).table);
    assert.deepEqual(unlike.slice(0, 10), [], 'glyphs unlike the font');
    console.log('ok: 256 glyphs as the font draws them');
});
