// A whole session in a real browser, through real key events: the title screen, the
// instruction pages, a game of fifteen turns with holds and second and third rolls, the final
// screen, back to the title, Q, and a key that starts the game again. Every screen is checked
// cell by cell against what it must show, and the canvas pixel by pixel against the screen;
// the live region's words after each event against the screen too, and printed. In chromium
// the accessibility tree as a screen reader reads it.
//   node whole_game.js <site folder> <output folder> <source folder> <cp437.txt>
'use strict';

const assert = require('assert/strict');
const fs = require('fs');
const path = require('path');
const browser = require('./browser');
const { Screens, COLOUR_WORDS: COLOURS } = require('./screens');
const canvas = require('./canvas');
const { until } = require('./until');

const [site, output, source, table] = process.argv.slice(2).map((p) => path.resolve(p));
const screens = new Screens(source, table);

const LETTERS = 'ABCDEFGHIJKLMNO';
const UP = '\u2191', DOWN = '\u2193', PIP = '\u25A0', BODY = '\u2588';
// The faces as the three rows of a die show them.
const FACES = [null, '███████ ███■███ ███████', '█■█████ ███████ █████■█',
    '█■█████ ███■███ █████■█', '█■███■█ ███████ █■███■█', '█■███■█ ███■███ █■███■█',
    '█■███■█ █■███■█ █■███■█'];
const PIP_COLOURS = [null, 0, 4, 10, 10, 4, 0];
const bodyColumn = (die) => 17 + 11 * (die - 1);

let page, palette;
let shots = 0;
async function shot(name) {
    await page.screenshot(path.join(output, `${String(++shots).padStart(2, '0')}-${name}.png`));
}

async function key(name) {
    await page.press(name);
}

// A keypad digit as chromium reports it while NumLock is on.
async function numLockedKeypad(digit) {
    const client = await page.puppeteer.target().createCDPSession();
    const event = { key: digit, code: `Numpad${digit}`, location: 3,
        windowsVirtualKeyCode: 96 + Number(digit) };
    await client.send('Input.dispatchKeyEvent', { type: 'keyDown', text: digit, ...event });
    await client.send('Input.dispatchKeyEvent', { type: 'keyUp', ...event });
    await client.detach();
}

// The screen once the program waits for a key on one that meets the condition.
async function waitingScreen(what, condition = () => true, timeout = 8000) {
    const state = await until(() => page.evaluate(() => ({
        waiting: window.vorlask.waiting, screen: window.vorlask.screen(),
    })), what, {
        timeout, polling: 15,
        holds: (read) => read.waiting && condition(read.screen),
        told: (read) => `; the screen shows:\n${screens.glyphRows(read.screen).join('\n')}`,
    });
    return state.screen;
}

async function expectFixture(name) {
    const screen = await waitingScreen(`the ${name} screen`);
    const wrong = screens.differences(screen, screens.fixture(name));
    assert.deepEqual(wrong.slice(0, 20), [], `the ${name} screen differs from its fixture`);
    await canvas.expectDrawn(page, screen, palette, name);
    return screen;
}

const rowsOf = (screen) => screens.glyphRows(screen).map((row) => [...row]);
const text = (rows, row, column, length) => rows[row - 1].slice(column - 1, column - 1 + length).join('');
function splice(rows, row, column, value) {
    [...value].forEach((c, i) => { rows[row - 1][column - 1 + i] = c; });
}
function numberAt(rows, row, column) {
    const match = /^ (\d+)( |$)/.exec(text(rows, row, column, 6));
    return match ? Number(match[1]) : null;
}
function diceOf(screen) {
    const rows = rowsOf(screen);
    return [1, 2, 3, 4, 5].map((die) => {
        const cells = [3, 4, 5].map((row) => text(rows, row, bodyColumn(die), 7)).join(' ');
        return FACES.indexOf(cells);
    });
}
function bonusFor(basic) {
    return basic >= 79 ? 75 : basic >= 72 ? 55 : basic >= 63 ? 35 : 0;
}
function areaCell(letter) {
    const index = letter.charCodeAt(0) - 65;
    return index < 6 ? [10 + index, 18] : [4 + index, 64];
}

// The game screen as it must be: the board, the dice as shown, the roll number, the cursor
// under a die (0: none), the markers of the held dice, the scores so far and their totals.
function expectGameScreen(screen, roll, cursor, held, scores) {
    const dice = diceOf(screen);
    assert.ok(dice.every((face) => face > 0), `a die shows no face: ${dice}`);
    const expected = screens.fixture('board').glyphs.map((row) => [...row]);
    const shown = rowsOf(screen);
    for (let die = 1; die <= 5; ++die) {
        for (const row of [3, 4, 5]) {
            splice(expected, row, bodyColumn(die), text(shown, row, bodyColumn(die), 7));
        }
    }
    splice(expected, 5, 9, ` ${roll} `);
    if (cursor > 0) {
        splice(expected, 7, bodyColumn(cursor) + 3, UP);
    }
    for (const die of held) {
        splice(expected, 1, bodyColumn(die) + 3, DOWN);
    }
    let basic = 0, vorlask = 0;
    for (const [letter, score] of Object.entries(scores)) {
        const [row, column] = areaCell(letter);
        splice(expected, row, column, ` ${score} `);
        if (letter < 'G') { basic += score; } else { vorlask += score; }
    }
    const bonus = bonusFor(basic);
    splice(expected, 17, 30, ` ${basic} `);
    splice(expected, 18, 30, ` ${bonus} `);
    splice(expected, 19, 30, ` ${vorlask} `);
    splice(expected, 21, 30, ` ${basic + bonus + vorlask} `);
    assert.deepEqual(shown.map((r) => r.join('')), expected.map((r) => r.join('')),
        `the game screen (roll ${roll}, cursor ${cursor}, held ${held}) is not as it must be`);
    // The dice in their colours: grey bodies, pips black, red or light green by face.
    for (let die = 1; die <= 5; ++die) {
        for (const row of [3, 4, 5]) {
            for (let column = bodyColumn(die); column < bodyColumn(die) + 7; ++column) {
                const [code, fg, bg] = screen.cells[row - 1][column - 1];
                const pip = String.fromCodePoint(screens.table[code]) === PIP;
                assert.deepEqual([fg, bg], pip ? [PIP_COLOURS[dice[die - 1]], 7] : [7, 0],
                    `die ${die} at (${row}, ${column}) has the wrong colours`);
            }
        }
    }
    return dice;
}

// The final screen's remark and its colour for a grand total.
function remarkFor(grand) {
    return grand < 300 ? ['Oh well. Maybe next time.', 4] : grand < 350 ? ['Nice job!', 2]
        : grand < 400 ? ['Awesome!', 13] : ['Brallenquistmore Vorlask Champion!', 9];
}

// The final screen's fixture holds a total of 299; another total changes rows 9 and 11
// alone, each then the framed blank row 10 with its text from column 27 on black.
function framedText(fixture, row, value, colour) {
    const glyphs = [...fixture.glyphs[9]];
    splice([glyphs], 1, 27, value);
    fixture.glyphs[row - 1] = glyphs.join('');
    fixture.foreground[row - 1] = fixture.foreground[9].map((c, i) =>
        i >= 26 && i < 26 + value.length ? colour : c);
    fixture.background[row - 1] = fixture.background[9].map((c, i) =>
        i >= 26 && i < 26 + value.length ? 0 : c);
}

const holdSelection = (roll) => (screen) => {
    const rows = rowsOf(screen);
    return text(rows, 5, 10, 1) === String(roll) && rows[6].includes(UP);
};

const status = () => page.evaluate(() => document.getElementById('status').textContent);

// The live region's words, as said after each event; a trailing no-break space only marks a
// repeat.
const said = [];
const AGAIN = '\u00A0';
const spoken = () => page.evaluate(() => document.getElementById('speech').textContent);
async function hear(what, ...parts) {
    const words = await spoken();
    said.push(`${what}: ${words}`);
    for (const part of parts) {
        assert.ok(words.replace(/\u00A0$/, '').includes(part),
            `after ${what} the live region says "${words}", not "${part}"`);
    }
    return words;
}
const faceWords = (face) => `${face} ${COLOURS[face]}`;
const rollWords = (roll, dice, held) => `Roll ${roll} of 3: ${dice.map((face, i) =>
    `${faceWords(face)}${held.includes(i + 1) ? ' held' : ''}`).join(', ')}.`;
const cursorRow = (die) => (s) => rowsOf(s)[6][bodyColumn(die) + 2] === UP;
const heldRow = (die) => (s) => rowsOf(s)[0][bodyColumn(die) + 2] === DOWN;

// What a screen reader is handed, from chromium's accessibility tree: the game as one
// application with its name and a text inside, the canvas nowhere, the on-screen keys named by
// what they do, one status region outside the game holding the words last said.
async function expectAccessible(words) {
    const tree = await page.puppeteer.accessibility.snapshot({ interestingOnly: false });
    const all = [];
    const walk = (node, inside) => {
        all.push({ ...node, inside });
        for (const child of node.children || []) {
            walk(child, inside || node.role === 'application');
        }
    };
    walk(tree, false);
    const textOf = (node) => (node.role === 'StaticText' ? node.name : '') +
        (node.children || []).map(textOf).join('');
    const games = all.filter((n) => n.role === 'application');
    assert.equal(games.length, 1, 'not one application element');
    assert.equal(games[0].name, 'Vorlask, a dice game', "the application's name");
    assert.equal(games[0].focused, true, 'the application does not have the focus');
    assert.ok(games[0].description, 'the application has no description of the keys');
    assert.notEqual(textOf(games[0]).trim(), '', 'nothing in the application is in the tree');
    const pictures = all.filter((n) => ['canvas', 'img', 'image'].includes(n.role.toLowerCase()));
    assert.deepEqual(pictures, [], 'the canvas is in the accessibility tree');
    const buttons = all.filter((n) => n.role === 'button').map((n) => n.name);
    for (const name of ['Hold or release', 'Roll', 'Score Ones', 'Score VORLASK', 'Play']) {
        assert.ok(buttons.includes(name), `no on-screen key named "${name}": ${buttons}`);
    }
    const regions = all.filter((n) => n.role === 'status');
    assert.equal(regions.length, 1, 'not one status region');
    assert.equal(regions[0].inside, false, 'the status region is inside the application');
    assert.equal(textOf(regions[0]), words, "the status region's text in the tree");
}

fs.mkdirSync(output, { recursive: true });
browser.runOnSite(site, async (engine, url) => {
    try {
        // The live region is there and empty before the program says anything.
        assert.match(fs.readFileSync(path.join(site, 'index.html'), 'utf8'),
            /<p id="speech"[^>]* role="status" aria-live="polite"><\/p>/,
            'the page has no empty live region');
        page = await engine.open(url);
        palette = await canvas.palette(page);
        await expectFixture('title');
        const titleWords = await hear('the title', 'Brallenquistmore Vorlask', 'Press P to Play');
        // Every text the region is given from here on, in order, however many come at once.
        await page.evaluate(() => {
            window.__said = [];
            new MutationObserver((changes) => changes.forEach((change) => change.addedNodes
                .forEach((node) => window.__said.push(node.textContent))))
                .observe(document.getElementById('speech'), { childList: true });
        });
        if (page.engine === 'chromium') {
            await expectAccessible(titleWords);
        }
        const title = await canvas.sample(page, 2, 9, 24, 40);
        assert.ok(title.includes(palette[10]), 'the title is not drawn in light green');
        await shot('title');

        // Shortcuts with Ctrl or Meta, and F5, F11 and F12, stay the browser's: the page
        // neither takes them from it nor passes them on (Ctrl+P would start a game).
        const taken = await page.evaluate(() => [
            { key: 'p', ctrlKey: true }, { key: 'p', metaKey: true },
            { key: 'F5' }, { key: 'F11' }, { key: 'F12' },
        ].filter((init) => !document.dispatchEvent(
            new KeyboardEvent('keydown', { ...init, bubbles: true, cancelable: true })))
            .map((init) => JSON.stringify(init)));
        assert.deepEqual(taken, [], "the page took the browser's shortcuts");
        await expectFixture('title');

        // The four pages, each turned by a key; Esc on the last goes back at once.
        await key('h');
        await expectFixture('help-page-1');
        await shot('help-page-1');
        await hear('H', 'Instructions, page 1 of 4.');
        for (const pageNumber of [2, 3, 4]) {
            await key('Space');
            await expectFixture(`help-page-${pageNumber}`);
            await hear('Space', `Instructions, page ${pageNumber} of 4.`);
        }
        await key('Escape');
        await expectFixture('title');

        await key('p');
        const scores = {};
        const pipColours = new Set();
        for (const letter of LETTERS) {
            let screen = await waitingScreen('the hold selection after roll 1', holdSelection(1));
            let dice = expectGameScreen(screen, 1, 1, [], scores);
            const rolled = await hear(`roll 1 of turn ${letter}`, rollWords(1, dice, []),
                'Cursor on die 1.');
            if (letter === 'A') {
                assert.match(rolled, /^New game\. /, 'a new game is not said first');
                if (page.engine === 'chromium') {
                    await expectAccessible(rolled);
                }
                // Holds: die 1 and die 3, then a second and a third roll keep them. The keypad's
                // 6 is the Right arrow while NumLock is off (headless chromium starts so), a
                // key without a character that moves nothing; with NumLock on it is a 6, as
                // Firefox and WebKit type it.
                await key('5');
                await waitingScreen('die 1 held', heldRow(1));
                await hear('5', 'Die 1 held.');
                await key('Numpad6');
                if (page.engine === 'chromium') {
                    await numLockedKeypad('6');
                }
                await waitingScreen('the cursor under die 2', cursorRow(2));
                await hear('6', `Die 2: ${faceWords(dice[1])}, not held.`);
                await key('6');
                await waitingScreen('the cursor under die 3', cursorRow(3));
                await hear('6', `Die 3: ${faceWords(dice[2])}, not held.`);
                await key('5');
                screen = await waitingScreen('the holds', (s) => cursorRow(3)(s) && heldRow(3)(s));
                await hear('5', 'Die 3 held.');
                // A review key says the dice again, and again: the same words twice, the second
                // time told apart.
                await key('r');
                await page.until(() => document.getElementById('speech').textContent
                    .startsWith('Roll'), 'R to say the dice');
                const once = await hear('R', rollWords(1, dice, [1, 3]));
                await key('r');
                const twice = await page.until((before) => {
                    const now = document.getElementById('speech').textContent;
                    return now !== before && now;
                }, 'R again to change the live region', 3000, once);
                assert.equal(twice.replace(AGAIN, ''), once.replace(AGAIN, ''),
                    'R said something else the second time');
                said.push(`R: ${twice}`);
                expectGameScreen(await waitingScreen('the holds after R'), 1, 3, [1, 3], scores);
                expectGameScreen(screen, 1, 3, [1, 3], scores);
                await shot('holds');
                const kept = [dice[0], dice[2]];
                await key('Space');
                screen = await waitingScreen('the hold selection after roll 2', holdSelection(2));
                dice = expectGameScreen(screen, 2, 1, [1, 3], scores);
                assert.deepEqual([dice[0], dice[2]], kept, 'a held die changed in roll 2');
                await hear('Space', rollWords(2, dice, [1, 3]));
                await key('Space');
                screen = await waitingScreen('the end of roll 3',
                    (s) => text(rowsOf(s), 5, 10, 1) === '3');
                dice = expectGameScreen(screen, 3, 0, [1, 3], scores);
                assert.deepEqual([dice[0], dice[2]], kept, 'a held die changed in roll 3');
                await hear('Space', rollWords(3, dice, [1, 3]), 'Choose an area.');
            } else if (letter === 'B') {
                // Keys typed during a roll wait in order: 6 then 5 hold die 2.
                await key('Space');
                await key('6');
                await key('5');
                screen = await waitingScreen('roll 2 with die 2 held',
                    (s) => holdSelection(2)(s) && rowsOf(s)[0][bodyColumn(2) + 2] === DOWN);
                dice = expectGameScreen(screen, 2, 2, [2], scores);
                // Typed ahead: each event's words in turn, the last left in the region.
                await hear('Space 6 5', 'Die 2 held.');
                const history = await page.evaluate(() => window.__said.slice(-3));
                assert.deepEqual(history.map((words) => words.replace(/\u00A0$/, '')),
                    [`${rollWords(2, dice, [])} Cursor on die 1.`,
                        `Die 2: ${faceWords(dice[1])}, not held.`, 'Die 2 held.'],
                    'the words of keys typed during a roll');
            }
            await canvas.expectDrawn(page, screen, palette, `turn ${letter}`);
            for (let die = 1; die <= 5; ++die) {
                const pixels = await canvas.sample(page, 3, bodyColumn(die), 7, 80, 3);
                assert.ok(pixels.includes(palette[7]), `die ${die}'s body is not grey`);
                pipColours.add(palette[PIP_COLOURS[dice[die - 1]]]);
                assert.ok(pixels.includes(palette[PIP_COLOURS[dice[die - 1]]]),
                    `die ${die}'s pips are not drawn in their colour`);
            }
            const sum = dice.reduce((a, b) => a + b, 0);
            let wanted = null;
            if (letter <= 'F') {
                const face = letter.charCodeAt(0) - 64;
                wanted = dice.filter((d) => d === face).length * face;
            } else if (letter === 'N') {
                wanted = sum;
            } else if (letter === 'O') {
                wanted = dice.every((d) => d === dice[0]) ? sum + 50 : 0;
            }
            await key(letter.toLowerCase());
            if (letter === 'O') {
                scores.O = wanted;
                break;
            }
            const [row, column] = areaCell(letter);
            screen = await waitingScreen(`the score of ${letter}`,
                (s) => numberAt(rowsOf(s), row, column) !== null && holdSelection(1)(s));
            scores[letter] = numberAt(rowsOf(screen), row, column);
            if (wanted !== null) {
                assert.equal(scores[letter], wanted, `area ${letter} for the dice ${dice}`);
            }
            const basicSoFar = 'ABCDEF'.split('').reduce((a, l) => a + (scores[l] || 0), 0);
            const grandSoFar = Object.values(scores).reduce((a, b) => a + b, 0) +
                bonusFor(basicSoFar);
            const turns = Object.keys(scores).length;
            await hear(letter, `, ${letter}: ${scores[letter]} point`,
                `GRAND TOTAL ${grandSoFar}.`, `${turns} of 15 turns played.`);
            if (letter === 'H') {
                await shot('board');
            }
        }
        // Seventy-five dice and more show every pip colour but for odds of about 1 in 10^13.
        assert.deepEqual([...pipColours].sort(), [0, 4, 10].map((c) => palette[c]).sort(),
            'the pips were not drawn in black, red and light green');

        // The final screen: the total of every area and the bonus, with its band's remark.
        const final = await waitingScreen('the final screen',
            (s) => screens.glyphRows(s)[8].includes('FINAL SCORE:'));
        const basic = 'ABCDEF'.split('').reduce((a, l) => a + scores[l], 0);
        const grand = Object.values(scores).reduce((a, b) => a + b, 0) + bonusFor(basic);
        const wanted = screens.fixture('final');
        framedText(wanted, 9, `FINAL SCORE: ${grand}`, 9);
        framedText(wanted, 11, ...remarkFor(grand));
        const wrong = screens.differences(final, wanted);
        assert.deepEqual(wrong.slice(0, 20), [], 'the final screen is not as it must be');
        assert.equal(numberAt(rowsOf(final), 9, 39), grand, 'the final total');
        await canvas.expectDrawn(page, final, palette, 'the final screen');
        const finalWords = await hear('O', `, O: ${scores.O} point`, '15 of 15 turns played.',
            `FINAL SCORE: ${grand}`, remarkFor(grand)[0]);
        if (page.engine === 'chromium') {
            await expectAccessible(finalWords);
        }
        await shot('final');
        console.log(`grand total ${grand}: ${JSON.stringify(scores)}`);

        // Any key: the title afresh. Q ends the program: a cleared 80x25 screen in grey on
        // black, and the page says that a key starts it again.
        await key('Space');
        await expectFixture('title');
        await key('q');
        await page.until(() => window.vorlask.ended, 'the end of the program');
        const ended = await browser.screen(page);
        assert.equal(ended.columns, 80);
        assert.ok(ended.cells.every((row) => row.every((c) => c.join() === '32,7,0')),
            'the screen is not left cleared in grey on black');
        await canvas.expectDrawn(page, ended, palette, 'the cleared screen');
        assert.match(await status(), /any key/i);
        await shot('ended');
        await key('x');
        await page.until(() => !window.vorlask.ended, 'the program to start again');
        await expectFixture('title');
        assert.equal(await status(), '');

        // The on-screen keys send the same keys: H shows the instructions, Esc leaves them.
        // They are shown where the engine reports no hover or a coarse pointer, as headless
        // chromium does; elsewhere they must not take room.
        const touch = await page.evaluate(() => matchMedia('(hover: none), (pointer: coarse)')
            .matches);
        if (touch) {
            await page.click('#keys button[data-code="72"]');
            await expectFixture('help-page-1');
            await page.click('#keys button[data-code="27"]');
            await expectFixture('title');
        } else {
            assert.equal(await page.evaluate(() =>
                document.getElementById('keys').getBoundingClientRect().height), 0,
            'on-screen keys are shown beside a keyboard and mouse');
        }
        // Esc on the title ends the program too.
        await key('Escape');
        await page.until(() => window.vorlask.ended, 'the end of the program by Esc');

        assert.deepEqual(await page.problems(), [], 'the page had errors');
        console.log(`The live region after each event:\n${said.join('\n')}`);
        console.log(`ok in ${page.engine}: ${shots} screenshots in ${output}`);
    } finally {
        if (page) {
            await page.screenshot(path.join(output, 'last.png')).catch(() => {});
        }
    }
});
