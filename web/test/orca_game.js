// The page as the Orca screen reader speaks it in chromium (tests/a11y/orca_listen.sh, headless):
// the title, then P, 6, 5 and A typed as a player would, each heard in words that agree with
// each other and with the rules: the roll's five dice with their colours, the die the cursor
// moved to, the hold, and the points of Ones with the grand total. Skipped (77) where Orca or
// what it needs is missing, except in CI.
//   node orca_game.js <site folder> <source folder>
'use strict';

const assert = require('assert/strict');
const path = require('path');
const { spawnSync } = require('child_process');
const { COLOUR_WORDS: COLOURS } = require('./screens');

const [site, source] = process.argv.slice(2).map((p) => path.resolve(p));

const run = spawnSync('bash', [path.join(source, 'tests/a11y/orca_listen.sh'),
    '-w', '2', '-k', 'p', '-w', '2.5', '-k', '6', '-w', '1.5', '-k', '5', '-w', '1.5', '-k', 'a',
    '-e', '2.5', 'chromium', `file://${path.join(site, 'index.html')}`],
{ encoding: 'utf8', timeout: 55000 });
if (run.status === 77) {
    console.log(`skipped: ${run.stderr.trim()}`);
    process.exit(process.env.CI ? 1 : 77);
}
const lines = run.stdout.split('\n').map((line) => line.trim()).filter(Boolean);
console.log(`Orca said:\n${lines.join('\n')}`);
assert.equal(run.status, 0, `orca_listen.sh ended with ${run.status}: ${run.stderr}`);

const heard = (pattern, what) => {
    const found = lines.map((line) => pattern.exec(line)).find(Boolean);
    assert.ok(found, `Orca did not say ${what}`);
    return found;
};
heard(/^Brallenquistmore Vorlask Press P to Play Press H for Help Press Q to Quit/, 'the title');
const die = '(\\d) (black|red|green)';
const roll = heard(new RegExp(`^New game\\. Roll 1 of 3: ${Array(5).fill(die).join(', ')}\\. ` +
    'Cursor on die 1\\.$'), 'the first roll with five dice');
const faces = [1, 3, 5, 7, 9].map((i) => Number(roll[i]));
faces.forEach((face, i) => assert.equal(roll[2 * i + 2], COLOURS[face],
    `die ${i + 1} is said in the wrong colour`));
heard(new RegExp(`^Die 2: ${faces[1]} ${COLOURS[faces[1]]}, not held\\.$`),
    'the die under the cursor');
heard(/^Die 2 held\.$/, 'the hold');
const ones = faces.filter((face) => face === 1).length;
heard(new RegExp(`^Ones, A: ${ones} points?\\. Basic Section Total ${ones}, Bonus 0, ` +
    `VORLASK Section Total 0, GRAND TOTAL ${ones}\\. 1 of 15 turns played\\. Roll 1 of 3: `),
'the score of Ones and the totals');
console.log('ok: Orca said the title, a roll, a cursor move, a hold and a score');
