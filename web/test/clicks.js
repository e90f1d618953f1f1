// The game played by the pointer: a press on the title's P line starts a game, presses on
// dice hold and release them, a press on the roll label rolls, a press on a free area's line
// scores it, and one on a used area does nothing. By the mouse in every engine, the pointer a
// hand over what a press does; in chromium also by taps on a phone, upright and sideways.
// Every cell is found on the screen as presented, then pressed at its centre as the canvas
// stands and is scaled.
//   node clicks.js <site folder> <output folder> <source folder> <cp437.txt>
'use strict';

const assert = require('assert/strict');
const fs = require('fs');
const path = require('path');
const browser = require('./browser');
const { Screens } = require('./screens');
const { until } = require('./until');

const [site, output, source, table] = process.argv.slice(2).map((p) => path.resolve(p));
const screens = new Screens(source, table);
const UP = '\u2191', DOWN = '\u2193';
const PHONES = [{ width: 390, height: 844 }, { width: 844, height: 390 }];

// The first cell (1-based) where the text stands on the screen.
function cellOf(rows, text) {
    for (const [i, row] of rows.entries()) {
        const at = [...row].join('').indexOf(text);
        if (at >= 0) {
            return { row: i + 1, column: [...row.slice(0, at)].length + 1 };
        }
    }
    throw new Error(`"${text}" is not on the screen:\n${rows.join('\n')}`);
}

// The board as it stands: the roll's number, the middle cell of each die, the die under the
// cursor, the held dice, the faces and the areas' scores.
function board(screen) {
    const rows = screens.glyphRows(screen).map((row) => [...row]);
    const bodies = [...rows[3].join('').matchAll(/[█■]{7}/g)].map((m) => m.index + 4);
    if (screen.columns !== 80 || bodies.length !== 5) {
        return null;
    }
    const pips = (column) => [3, 4, 5].reduce((n, row) => n + [-2, 0, 2]
        .filter((d) => rows[row - 1][column - 1 + d] === '■').length, 0);
    const scores = {};
    for (const row of rows.map((r) => r.join(''))) {
        for (const [, letter, value] of row.matchAll(/([A-O])\. [^:]+: +(\d+)/g)) {
            scores[letter] = Number(value);
        }
    }
    return {
        rows: rows.map((r) => r.join('')),
        roll: Number(rows[4][9]) || 0,
        middles: bodies,
        cursor: bodies.findIndex((c) => rows[6][c - 1] === UP) + 1,
        held: bodies.map((c, i) => (rows[0][c - 1] === DOWN ? i + 1 : 0)).filter(Boolean),
        faces: bodies.map(pips),
        scores,
    };
}

async function play(page, press, what, hover) {
    const read = () => page.evaluate(() => ({ waiting: window.vorlask.waiting,
        screen: window.vorlask.screen() }));
    const waitFor = async (description, holds) => (await until(read, `${what}: ${description}`,
        { timeout: 8000, polling: 15, holds: (r) => r.waiting && holds(r.screen),
            told: (r) => `; the screen shows:\n${screens.glyphRows(r.screen).join('\n')}`,
        })).screen;
    // The centre of a cell in the window's CSS pixels, as the canvas is now placed.
    const at = (cell, columns) => page.evaluate((row, column, across) => {
        const box = document.getElementById('screen').getBoundingClientRect();
        return { x: box.left + (column - 0.5) * box.width / across,
            y: box.top + (row - 0.5) * box.height / 25 };
    }, cell.row, cell.column, columns);
    const pressCell = async (cell, columns) => {
        const { x, y } = await at(cell, columns);
        await press(x, y);
    };
    const state = (roll, cursor, held) => (screen) => {
        const b = board(screen);
        return b && b.roll === roll && b.cursor === cursor && b.held.join() === held.join();
    };

    const title = await waitFor('the title', (s) => s.columns === 40);
    const play = cellOf(screens.glyphRows(title), 'Press P to Play');
    const pLine = { row: play.row, column: play.column + 7 };
    if (hover) {
        const cursor = async (cell, columns) => {
            const { x, y } = await at(cell, columns);
            await page.moveTo(x, y);
            return page.until((wanted) => getComputedStyle(document.getElementById('screen'))
                .cursor === wanted, `${what}: the pointer at (${cell.row}, ${cell.column})`,
            3000, cell.hand ? 'pointer' : 'auto');
        };
        await cursor({ ...pLine, hand: true }, 40);
        await cursor({ row: 24, column: 20, hand: false }, 40);
    }
    await pressCell(pLine, 40);
    let screen = await waitFor('roll 1 after a press on P', state(1, 1, []));
    let shown = board(screen);
    const die = (n) => ({ row: 4, column: shown.middles[n - 1] });
    await pressCell(die(3), 80);
    await waitFor('die 3 held', state(1, 3, [3]));
    await pressCell(die(5), 80);
    screen = await waitFor('dice 3 and 5 held, the cursor under 5', state(1, 5, [3, 5]));
    if (output) {
        await page.screenshot(path.join(output, `clicks-${what}-held.png`));
    }
    await pressCell(die(3), 80);
    screen = await waitFor('die 3 let go, the cursor under it', state(1, 3, [5]));
    const kept = board(screen).faces[4];
    await pressCell(cellOf(board(screen).rows, 'Roll'), 80);
    screen = await waitFor('roll 2 after a press on the roll label', state(2, 1, [5]));
    shown = board(screen);
    assert.equal(shown.faces[4], kept, `${what}: the held die 5 changed in roll 2`);

    // Ones: one point a die that shows a one.
    const ones = shown.faces.filter((f) => f === 1).length;
    await pressCell(cellOf(shown.rows, 'A. Ones:'), 80);
    screen = await waitFor('Ones scored', (s) => state(1, 1, [])(s) && 'A' in board(s).scores);
    shown = board(screen);
    assert.equal(shown.scores.A, ones, `${what}: Ones for the dice of roll 2`);
    // A used area takes no press; Yarborough then scores the sum of the dice.
    const sum = shown.faces.reduce((a, b) => a + b, 0);
    await pressCell(cellOf(shown.rows, 'A. Ones:'), 80);
    await pressCell(cellOf(shown.rows, 'N. Yarborough:'), 80);
    screen = await waitFor('Yarborough scored',
        (s) => state(1, 1, [])(s) && 'N' in board(s).scores);
    assert.deepEqual(board(screen).scores, { A: ones, N: sum },
        `${what}: the scores after a press on a used area and one on Yarborough`);
    await page.press('Escape');
    await waitFor('the title after Esc', (s) => s.columns === 40);
}

fs.mkdirSync(output, { recursive: true });
browser.runOnSite(site, async (engine, url) => {
    const page = await engine.open(url);
    await play(page, (x, y) => page.clickAt(x, y), `mouse in ${page.engine}`, true);
    assert.deepEqual(await page.problems(), [], 'the page had errors');
    await page.close();
    if (page.engine !== 'chromium') {
        console.log(`ok in ${page.engine}: a game begun and scored by clicks`);
        return;
    }
    for (const phone of PHONES) {
        const what = `taps at ${phone.width}x${phone.height}`;
        const tapped = await engine.blank();
        await tapped.puppeteer.setViewport({ ...phone, deviceScaleFactor: 3, isMobile: true,
            hasTouch: true });
        await tapped.puppeteer.goto(url);
        await play(tapped, (x, y) => tapped.puppeteer.touchscreen.tap(x, y), what, false);
        assert.deepEqual(await tapped.problems(), [], `${what}: the page had errors`);
        await tapped.close();
    }
    console.log('ok in chromium: a game begun and scored by clicks and by taps on a phone');
});
