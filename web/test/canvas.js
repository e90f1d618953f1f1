// The canvas read back pixel by pixel: every cell must show exactly its glyph's colours.
'use strict';

const assert = require('assert/strict');

// The 16 colours, 0xRRGGBB, as the program handed them to the page.
async function palette(page) {
    const colours = await page.until(() => window.vorlask && window.vorlask.palette.length > 0 &&
        window.vorlask.palette, 'the palette from the program');
    assert.equal(colours.length, 16, 'the program gave the page no 16 colours');
    return colours;
}

// Fails unless every pixel of every cell is the cell's foreground or background colour,
// a full block all foreground, a blank all background, and any other glyph shows some of
// both: the canvas shows the screen as presented, crisp, in the right colours. In 40 columns
// every glyph is drawn double-wide: each pixel twice over.
async function expectDrawn(page, screen, colours, what) {
    const wrong = await page.evaluate((screen, colours) => {
        const canvas = document.getElementById('screen');
        const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        const width = canvas.width / screen.columns, height = canvas.height / 25;
        const found = [];
        for (let row = 0; row < 25 && found.length < 10; ++row) {
            for (let column = 0; column < screen.columns; ++column) {
                const [code, fg, bg] = screen.cells[row][column];
                let fgCount = 0, bgCount = 0, other = 0, unpaired = 0;
                for (let y = row * height; y < (row + 1) * height; ++y) {
                    for (let x = column * width; x < (column + 1) * width; ++x) {
                        const at = (y * canvas.width + x) * 4;
                        const rgb = (data[at] << 16) | (data[at + 1] << 8) | data[at + 2];
                        if (screen.columns === 40 && x % 2 === 1 &&
                            [0, 1, 2].some((i) => data[at + i] !== data[at - 4 + i])) {
                            ++unpaired;
                        }
                        if (rgb === colours[fg]) { ++fgCount; } else if (rgb === colours[bg]) {
                            ++bgCount;
                        } else { ++other; }
                    }
                }
                const blank = code === 32 || code === 0 || code === 255;
                const ok = other === 0 && unpaired === 0 && (fg === bg || (code === 0xDB ? bgCount === 0
                    : blank ? fgCount === 0 : fgCount > 0 && bgCount > 0));
                if (!ok) {
                    found.push(`(${row + 1}, ${column + 1}) code ${code} ${fg} on ${bg}: ` +
                        `${fgCount} fg, ${bgCount} bg, ${other} other pixels, ` +
                        `${unpaired} not doubled`);
                }
            }
        }
        return found;
    }, screen, colours);
    assert.deepEqual(wrong, [], `the canvas does not show ${what} as presented`);
}

// The distinct colours, 0xRRGGBB, of the pixels of `length` cells from (row, column) on
// `rows` rows.
async function sample(page, row, column, length, columns, rows = 1) {
    return page.evaluate((row, column, length, columns, rows) => {
        const canvas = document.getElementById('screen');
        const width = canvas.width / columns;
        const data = canvas.getContext('2d').getImageData((column - 1) * width, (row - 1) * 16,
            length * width, rows * 16).data;
        const seen = new Set();
        for (let at = 0; at < data.length; at += 4) {
            seen.add((data[at] << 16) | (data[at + 1] << 8) | data[at + 2]);
        }
        return [...seen];
    }, row, column, length, columns, rows);
}

// The screen as the window shows it, in device pixels, from a screenshot of the canvas's
// box (chromium and Firefox), and as the canvas holds it: {shown, drawn}, each {width,
// height, data} with data RGBA a pixel.
async function shown(page) {
    const box = await page.evaluate(() => {
        const r = document.getElementById('screen').getBoundingClientRect();
        return { x: r.left, y: r.top, width: r.width, height: r.height };
    });
    const shot = await page.puppeteer.screenshot({ clip: box, encoding: 'base64' });
    const images = await page.evaluate(async (shot) => {
        const image = new Image();
        image.src = `data:image/png;base64,${shot}`;
        await image.decode();
        const copy = document.createElement('canvas');
        copy.width = image.width;
        copy.height = image.height;
        copy.getContext('2d').drawImage(image, 0, 0);
        return [copy, document.getElementById('screen')].map((from) => {
            const data = from.getContext('2d').getImageData(0, 0, from.width, from.height).data;
            let text = '';
            for (let at = 0; at < data.length; at += 0x8000) {
                text += String.fromCharCode(...data.subarray(at, at + 0x8000));
            }
            return { width: from.width, height: from.height, rgba: btoa(text) };
        });
    }, shot);
    const [seen, drawn] = images.map(({ width, height, rgba }) =>
        ({ width, height, data: Buffer.from(rgba, 'base64') }));
    return { shown: seen, drawn };
}

module.exports = { palette, expectDrawn, sample, shown };
