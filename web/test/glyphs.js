// The glyphs the build drew from the font's outlines, beside the same font as the browser
// draws it: every pixel of the 256 glyphs of code page 437 alike.
//   node glyphs.js <site folder> <output folder> <source folder> <cp437.txt>
'use strict';

const assert = require('assert/strict');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const browser = require('./browser');
const { Screens } = require('./screens');

const [site, , source, table] = process.argv.slice(2).map((p) => path.resolve(p));
const FONTS = ['/usr/share/fonts/pc', '/usr/share/fonts/truetype/pc']
    .map((folder) => path.join(folder, 'Px_IBM_VGA9.ttf'));

// The glyphs as the site carries them: a section of the program's WebAssembly, which comes
// gzipped and in base64 as the first quoted text of vorlask.js.
function builtGlyphs() {
    const program = fs.readFileSync(path.join(site, 'vorlask.js'), 'utf8');
    const start = program.indexOf("'") + 1;
    const wasm = zlib.gunzipSync(Buffer.from(program.slice(start, program.indexOf("'", start)),
        'base64'));
    const [glyphs] = WebAssembly.Module.customSections(new WebAssembly.Module(wasm), 'glyphs');
    return [...new Uint8Array(glyphs)];
}

browser.only('chromium', 'the font as the browser draws it');
browser.runOnSite(site, async (engine, url) => {
    const font = FONTS.find((file) => fs.existsSync(file));
    assert.ok(font, 'no Px_IBM_VGA9.ttf of fonts-pc');
    const page = await engine.open(url);
    await page.until(() => window.vorlask.waiting, 'the title screen');
    const unlike = await page.evaluate(async (ttf, unicode, packed) => {
        const face = await new FontFace('VGA', Uint8Array.from(atob(ttf), (c) => c.charCodeAt(0)))
            .load();
        document.fonts.add(face);
        const cell = document.createElement('canvas');
        cell.width = 9;
        cell.height = 16;
        const pen = cell.getContext('2d', { willReadFrequently: true });
        pen.font = '16px VGA';
        pen.fillStyle = '#fff';
        // The build's packing: per glyph 16 bytes of the first 8 columns; the ninth repeats
        // the eighth in the line-drawing range C0-DF and is blank elsewhere, as on the VGA.
        const found = [];
        for (let code = 0; code < 256; ++code) {
            pen.clearRect(0, 0, 9, 16);
            pen.fillText(String.fromCodePoint(unicode[code]), 0, 12);
            const alpha = pen.getImageData(0, 0, 9, 16).data;
            for (let y = 0; y < 16; ++y) {
                const eight = packed[code * 16 + y];
                const built = eight | (code >= 0xC0 && code <= 0xDF ? (eight >> 7) & 1 : 0) << 8;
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
    }, fs.readFileSync(font).toString('base64'), new Screens(source, table).table, builtGlyphs());
    assert.deepEqual(unlike.slice(0, 10), [], 'glyphs unlike the font');
    console.log('ok: 256 glyphs as the font draws them');
});
