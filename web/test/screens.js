// The screens as the page presents them, read through window.vorlask.screen(), beside the
// whole-screen fixtures that the unit tests use.
'use strict';

const fs = require('fs');
const path = require('path');

// Code page 437 code -> Unicode, as the build wrote it for the glyphs it drew (cp437.txt of
// the build folder's web/: one character a line, in hex).
function cp437Table(file) {
    const table = fs.readFileSync(file, 'ascii').split('\n').filter(Boolean)
        .map((line) => parseInt(line, 16));
    if (table.length !== 256 || table.some(Number.isNaN)) {
        throw new Error(`${file} is no table of 256 characters`);
    }
    return table;
}

// A fixture: {columns, glyphs: 25 strings, foreground, background: 25 arrays of numbers}.
function readFixture(fixtureDir, name) {
    const lines = fs.readFileSync(path.join(fixtureDir, `${name}.screen`), 'utf8').split('\n');
    const fixture = { columns: 0, glyphs: [], foreground: [], background: [] };
    let section = null;
    for (const line of lines) {
        if (line === '' || line.startsWith('#')) {
            continue;
        }
        if (line.startsWith('columns ')) {
            fixture.columns = Number(line.slice(8));
        } else if (line === 'glyphs:' || line === 'foreground:' || line === 'background:') {
            section = line.slice(0, -1);
        } else if (section && line.length >= 2) {
            const cells = [...line.slice(3)];
            while (cells.length < fixture.columns) {
                cells.push(' ');
            }
            fixture[section === 'glyphs' ? 'glyphs' : section].push(section === 'glyphs'
                ? cells.join('') : cells.map((digit) => parseInt(digit, 16)));
        }
    }
    if (fixture.glyphs.length !== 25 || fixture.foreground.length !== 25 ||
        fixture.background.length !== 25) {
        throw new Error(`fixture ${name} does not have 25 rows of each kind`);
    }
    return fixture;
}

class Screens {
    // The source folder holds the fixtures; table is the build's code page table.
    constructor(sourceRoot, table) {
        this.table = cp437Table(table);
        this.fixtureDir = path.join(sourceRoot, 'tests/fixtures');
    }

    fixture(name) {
        return readFixture(this.fixtureDir, name);
    }

    // The rows of a presented screen as text, one Unicode character a cell.
    glyphRows(screen) {
        return screen.cells.map((row) =>
            row.map((cell) => String.fromCodePoint(this.table[cell[0]])).join(''));
    }

    // The differences between a presented screen and a fixture, cell by cell: glyph and both
    // colours; [] when they match.
    differences(screen, fixture) {
        if (screen.columns !== fixture.columns) {
            return [`the screen has ${screen.columns} columns, the fixture ${fixture.columns}`];
        }
        const found = [];
        for (let row = 0; row < 25; ++row) {
            const glyphs = [...fixture.glyphs[row]];
            for (let column = 0; column < screen.columns; ++column) {
                const [code, fg, bg] = screen.cells[row][column];
                const want = [glyphs[column], fixture.foreground[row][column],
                    fixture.background[row][column]];
                const got = [String.fromCodePoint(this.table[code]), fg, bg];
                if (got.some((value, i) => value !== want[i])) {
                    found.push(`(${row + 1}, ${column + 1}): expected ${JSON.stringify(want)}, ` +
                        `got ${JSON.stringify(got)}`);
                }
            }
        }
        return found;
    }
}

// The colour of each face's pips (1 to 6) in words, as the page says them.
const COLOUR_WORDS = [null, 'black', 'red', 'green', 'green', 'red', 'black'];

module.exports = { Screens, COLOUR_WORDS };
