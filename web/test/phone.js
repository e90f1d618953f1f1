// The page on a phone (3 device pixels a CSS pixel, touch): at every size the screen, every
// on-screen key and nothing else fit the window without scrolling or zoom, each key is a
// thumb's size, the screen is as large as the keys leave it, each device pixel of it shows one
// of its cell's two colours, and a whole turn plays by taps, each tap one key as the finger
// lands.
//   node phone.js <site folder> <output folder> <source folder> <cp437.txt>
'use strict';

const assert = require('assert/strict');
const fs = require('fs');
const path = require('path');
const browser = require('./browser');
const { Screens } = require('./screens');
const canvas = require('./canvas');
const { sleep } = require('./until');

const [site, output, source, table] = process.argv.slice(2).map((p) => path.resolve(p));
const screens = new Screens(source, table);
let palette;

// Window sizes in CSS pixels, and the least share of the window's width the screen takes.
const PHONES = [
    { width: 390, height: 844, share: 0.95, turn: true },
    { width: 844, height: 390, share: 0.6, turn: true },
    { width: 320, height: 480 }, { width: 568, height: 320 }, { width: 360, height: 640 },
    { width: 768, height: 1024 }, { width: 1024, height: 768 },
];
const THUMB = 44;
const UP = '\u2191', DOWN = '\u2193';
const bodyColumn = (die) => 17 + 11 * (die - 1);

// Where the screen and every key lie, and whether the page scrolls or is zoomed.
function layout() {
    const rect = (e) => {
        const box = e.getBoundingClientRect();
        return { left: box.left, top: box.top, right: box.right, bottom: box.bottom,
            width: box.width, height: box.height };
    };
    const root = document.documentElement;
    return {
        width: window.innerWidth, height: window.innerHeight,
        scrolls: root.scrollWidth > window.innerWidth || root.scrollHeight > window.innerHeight,
        zoom: window.visualViewport ? window.visualViewport.scale : 1,
        screen: rect(document.getElementById('screen')),
        keys: [...document.querySelectorAll('#keys button')].map((b) => ({
            code: b.getAttribute('data-code'), ...rect(b),
        })),
        footer: rect(document.querySelector('footer')),
    };
}

const inside = (box, shown) => box.left >= 0 && box.top >= 0 && box.right <= shown.width + 0.01 &&
    box.bottom <= shown.height + 0.01;
const overlap = (a, b) => Math.min(a.right, b.right) - Math.max(a.left, b.left) > 0.01 &&
    Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > 0.01;

function expectLaidOut(shown, phone, what) {
    assert.equal(shown.scrolls, false, `${what}: the page scrolls`);
    assert.equal(shown.zoom, 1, `${what}: the page is zoomed`);
    assert.ok(inside(shown.screen, shown), `${what}: the screen is not all in the window`);
    assert.ok(inside(shown.footer, shown), `${what}: the font's credit is not in the window`);
    assert.ok(shown.screen.width / shown.width >= (phone.share || 0.5),
        `${what}: the screen takes ${(100 * shown.screen.width / shown.width).toFixed(1)} % ` +
        'of the width');
    assert.ok(Math.abs(shown.screen.width / shown.screen.height - 720 / 400) < 0.01,
        `${what}: the screen is out of proportion`);
    assert.equal(shown.keys.length, 23, `${what}: keys are missing`);
    const wrong = [];
    for (const [i, key] of shown.keys.entries()) {
        if (key.width < THUMB || key.height < THUMB) {
            wrong.push(`${key.code} is ${key.width}x${key.height}`);
        }
        if (!inside(key, shown)) {
            wrong.push(`${key.code} is outside the window`);
        }
        if (overlap(key, shown.screen) || shown.keys.slice(i + 1).some((k) => overlap(key, k))) {
            wrong.push(`${key.code} overlaps the screen or another key`);
        }
    }
    assert.deepEqual(wrong, [], `${what}: keys a thumb cannot use`);
}

// The screen as the phone shows it, device pixel by device pixel: each pixel must have a
// colour of the cell it shows (on a cell's edge, of either cell), so no pixel is blended.
async function expectCrisp(page, screen, what) {
    const { width, height, data } = (await canvas.shown(page)).shown;
    const cellWidth = 720 / screen.columns, found = [];
    const cellsAt = (from, to, size, step) => {
        const first = Math.floor(from * size / step), last = Math.floor((to * size - 1e-6) / step);
        return first === last ? [first] : [first, last];
    };
    const coloursOf = (row, column) => {
        const cell = screen.cells[Math.min(row, 24)][Math.min(column, screen.columns - 1)];
        return [palette[cell[1]], palette[cell[2]]];
    };
    const columnsAt = Array.from({ length: width },
        (_, x) => cellsAt(x / width, (x + 1) / width, 720, cellWidth));
    for (let y = 0; y < height && found.length < 5; ++y) {
        const rows = cellsAt(y / height, (y + 1) / height, 400, 16);
        for (let x = 0; x < width && found.length < 5; ++x) {
            const at = (y * width + x) * 4;
            const rgb = (data[at] << 16) | (data[at + 1] << 8) | data[at + 2];
            if (!rows.some((r) => columnsAt[x].some((c) => coloursOf(r, c).includes(rgb)))) {
                found.push(`(${x}, ${y}): #${rgb.toString(16).padStart(6, '0')} in cell ` +
                    `(${rows[0] + 1}, ${columnsAt[x][0] + 1})`);
            }
        }
    }
    const box = await page.evaluate(() => document.getElementById('screen')
        .getBoundingClientRect().width);
    assert.ok(width >= box * 3 - 1, `${what}: the screenshot is not in device pixels`);
    assert.deepEqual(found, [], `${what}: device pixels of colours not their cell's`);
}

async function centreOf(page, code) {
    return page.puppeteer.$eval(`#keys button[data-code="${code}"]`, (b) => {
        const box = b.getBoundingClientRect();
        return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
    });
}

async function tap(page, code) {
    const { x, y } = await centreOf(page, code);
    await page.puppeteer.touchscreen.tap(x, y);
}

async function waitingScreen(page, what, condition) {
    await page.until((condition) => window.vorlask.waiting &&
        new Function('screen', `return ${condition}`)(window.vorlask.screen()),
    what, 8000, condition, { polling: 20 });
    return browser.screen(page);
}

// In the hold selection of a roll, the cursor under a die and the held dice.
const holds = (roll, cursor, held) => `(() => {
    const glyph = (row, column) => String.fromCodePoint(screen.cells[row - 1][column - 1][0]);
    return screen.columns === 80 && glyph(5, 10) === '${roll}' &&
        [1, 2, 3, 4, 5].every((die) => {
            const column = ${bodyColumn(1)} + 11 * (die - 1) + 3;
            return (screen.cells[6][column - 1][0] === 24) === (die === ${cursor}) &&
                (screen.cells[0][column - 1][0] === 25) === ${JSON.stringify(held)}.includes(die);
        });
})()`;

// P, 5, 6, 4, Space, a free letter and Esc, each by a tap. 6 is sent while the finger is
// still down.
async function playTurn(page, what) {
    await tap(page, 80);
    await waitingScreen(page, `${what}: roll 1 after P`, holds(1, 1, []));
    await tap(page, 53);
    await waitingScreen(page, `${what}: die 1 held after 5`, holds(1, 1, [1]));
    const six = await centreOf(page, 54);
    await page.puppeteer.touchscreen.touchStart(six.x, six.y);
    await waitingScreen(page, `${what}: the cursor on die 2 as 6 is touched`, holds(1, 2, [1]));
    await page.puppeteer.touchscreen.touchEnd();
    await tap(page, 52);
    await waitingScreen(page, `${what}: the cursor on die 1 after 4`, holds(1, 1, [1]));
    await tap(page, 32);
    await waitingScreen(page, `${what}: roll 2 after Space`, holds(2, 1, [1]));
    await tap(page, 65);
    const next = await waitingScreen(page, `${what}: turn 2 after A`,
        `${holds(1, 1, [])} && /\\d/.test(String.fromCodePoint(screen.cells[9][18][0]))`);
    await tap(page, 27);
    await waitingScreen(page, `${what}: the title after Esc`, 'screen.columns === 40');
    const wrong = screens.differences(await browser.screen(page), screens.fixture('title'));
    assert.deepEqual(wrong.slice(0, 5), [], `${what}: Esc did not lead to the title`);
    return next;
}

browser.only('chromium', 'a phone\'s size, pixel ratio and touch');
browser.runOnSite(site, async (engine, url) => {
    fs.mkdirSync(output, { recursive: true });
    for (const phone of PHONES) {
        const what = `${phone.width}x${phone.height}`;
        const page = await engine.blank();
        await page.puppeteer.setViewport({ width: phone.width, height: phone.height,
            deviceScaleFactor: 3, isMobile: true, hasTouch: true });
        await page.puppeteer.goto(url);
        await page.until(() => window.vorlask.waiting, `${what}: the title screen`);
        palette = await canvas.palette(page);
        // (The title's first layout may come before the keys' styles are applied.)
        await sleep(50);
        expectLaidOut(await page.evaluate(layout), phone, what);
        await expectCrisp(page, await browser.screen(page), `${what}, the title`);
        await page.screenshot(path.join(output, `phone-${what}-title.png`));
        if (phone.turn) {
            const game = await playTurn(page, what);
            assert.equal(game.columns, 80);
            await tap(page, 80);
            const screen = await waitingScreen(page, `${what}: a game`, holds(1, 1, []));
            await expectCrisp(page, screen, `${what}, the game`);
            await page.screenshot(path.join(output, `phone-${what}-game.png`));
            expectLaidOut(await page.evaluate(layout), phone, `${what} in a game`);
        }
        assert.deepEqual(await page.problems(), [], `${what}: the page had errors`);
        await page.close();
    }
    console.log(`ok: ${PHONES.length} phone sizes`);
});
