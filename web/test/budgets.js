// The browser edition's budgets in one engine ($VORLASK_ENGINE, as browser.js takes it), each
// figure printed beside its budget:
//   node budgets.js <site folder> <output folder> <source folder> [--smoke]
// --smoke measures each figure once, briefly, and fails only when a figure cannot be taken;
// the full run fails when any figure is over its budget.
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { execFileSync } = require('child_process');
const { pathToFileURL } = require('url');
const browser = require('./browser');
const { serve } = require('./server');
const { sleep } = require('./until');

const args = process.argv.slice(2);
const smoke = args.includes('--smoke');
const [site, output = '.'] = args.filter((a) => !a.startsWith('--')).map((p) => path.resolve(p));

const rows = [];
function figure(name, value, budget, ok) {
    rows.push({ name, value, budget, ok });
}


// Processor time (seconds) of a process and all its descendants, from /proc.
function treeCpuSeconds(rootPid) {
    const ticks = Number(execFileSync('getconf', ['CLK_TCK']).toString());
    const parents = new Map(), times = new Map();
    for (const entry of fs.readdirSync('/proc')) {
        if (!/^\d+$/.test(entry)) {
            continue;
        }
        try {
            const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
            const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
            parents.set(Number(entry), Number(fields[1]));
            times.set(Number(entry), Number(fields[11]) + Number(fields[12]));
        } catch {
            // gone meanwhile
        }
    }
    const inTree = (pid) => {
        for (let p = pid; p > 1; p = parents.get(p)) {
            if (p === rootPid) {
                return true;
            }
            if (!parents.has(p)) {
                return false;
            }
        }
        return false;
    };
    let total = 0;
    for (const [pid, t] of times) {
        if (inTree(pid)) {
            total += t;
        }
    }
    return total / ticks;
}

async function idleShare(engine, seconds) {
    const pid = engine.pid;
    const before = treeCpuSeconds(pid), start = Date.now();
    await sleep(seconds * 1000);
    const used = treeCpuSeconds(pid) - before;
    return (100 * used) / ((Date.now() - start) / 1000);
}

// Records the time of every canvas update, and the moments when the page starts to wait for
// a key.
function instrument() {
    window.__draws = [];
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...a) {
        window.__draws.push(performance.now());
        return put.apply(this, a);
    };
    window.__waits = [];
    let waiting = window.vorlask.waiting;
    Object.defineProperty(window.vorlask, 'waiting', {
        get: () => waiting,
        set: (value) => {
            if (value && !waiting) {
                window.__waits.push(performance.now());
            }
            waiting = value;
        },
    });
}

// Closes the page, its errors added to problems.
async function closePage(page, problems) {
    problems.push(...await page.problems());
    await page.close();
}

// A page of the site, on the title screen. Nothing of the benchmark runs in it meanwhile.
async function openPage(engine, url) {
    const page = await engine.open(url);
    await page.until(() => window.vorlask && window.vorlask.waiting &&
        window.vorlask.screen().columns === 40, 'the title screen');
    return page;
}

const faceOf = (screen, die) => {
    const column = 17 + 11 * (die - 1) - 1;
    const pips = [2, 3, 4].map((row) => [1, 3, 5].map((dx) =>
        screen.cells[row][column + dx][0] === 0xFE ? 1 : 0).join('')).join('');
    return { '000010000': 1, '100000001': 2, '100010001': 3, '101000101': 4, '101010101': 5,
        '101101101': 6 }[pips] || 0;
};

async function holdSelection(page, roll) {
    await page.until((roll) => {
        const s = window.vorlask.screen();
        return window.vorlask.waiting && s.columns === 80 && s.cells[4][9][0] === 48 + roll &&
            s.cells[6].some((c) => c[0] === 24);
    }, `the hold selection after roll ${roll}`, 10000, roll, { polling: 100 });
}

// One roll of five dice: from the key to the wait for the next key, and the faces that the
// frames showed on the way.
async function roll(page, rollNumber) {
    await page.evaluate(() => {
        window.__frames = [];
        const each = () => {
            const s = window.vorlask.screen();
            window.__frames.push(s);
            if (window.__recording) {
                requestAnimationFrame(each);
            }
        };
        window.__recording = true;
        requestAnimationFrame(each);
        window.__keyAt = null;
        document.addEventListener('keydown', (e) => { window.__keyAt = e.timeStamp; },
            { once: true, capture: true });
    });
    const waitsBefore = await page.evaluate(() => window.__waits.length);
    await page.press('Space');
    await holdSelection(page, rollNumber);
    const result = await page.evaluate((waitsBefore) => {
        window.__recording = false;
        return { seconds: (window.__waits[waitsBefore] - window.__keyAt) / 1000,
            frames: window.__frames };
    }, waitsBefore);
    // Each die shows its old face, then cycles through its faces (a six only on dice 4 and
    // 5, where it stays up), then its new face. Every face of the cycle must reach a frame.
    // (An old face of 1 hides the cycle's first 1, and a new face may repeat the last.)
    let complete = true;
    for (let die = 1; die <= 5; ++die) {
        const old = faceOf(result.frames[0], die);
        const seen = [];
        for (const frame of result.frames) {
            const face = faceOf(frame, die);
            if (face && face !== seen[seen.length - 1]) {
                seen.push(face);
            }
        }
        const cycle = seen.slice(1, -1), length = die >= 4 ? 6 : 5;
        const first = old === 1 ? 2 : 1;
        const inOrder = cycle.every((face, i) => i === 0 ? face === first
            : face === (cycle[i - 1] % length) + 1);
        if (!inOrder || cycle.length < length) {
            complete = false;
            console.log(`die ${die} showed the faces ${seen.join(' ')}`);
        }
    }
    return { seconds: result.seconds, complete };
}

// From a key to the canvas update that shows it: the hold cursor moved by 6 or 4.
async function keyLatencies(page, count) {
    const found = [];
    for (let i = 0; i < count; ++i) {
        await page.evaluate(() => {
            window.__keyAt = null;
            document.addEventListener('keydown', (e) => { window.__keyAt = e.timeStamp; },
                { once: true, capture: true });
        });
        const drawsBefore = await page.evaluate(() => window.__draws.length);
        await page.press(i % 2 === 0 ? '6' : '4');
        await page.until((n) => window.__draws.length > n, 'the key drawn', 2000,
            drawsBefore);
        found.push(await page.evaluate((n) => window.__draws[n] - window.__keyAt, drawsBefore));
        await sleep(20);
    }
    return found;
}

// Every file of the site that a first visit fetches before the title is drawn, each gzipped
// as a server would send it. A browser of its own: nothing kept from an earlier visit.
async function firstLoad(url, problems) {
    const engine = await browser.launch();
    let fetched;
    try {
        const page = await openPage(engine, url);
        fetched = await page.evaluate(() => {
            const drawn = performance.getEntriesByName('vorlask-first-draw')[0].startTime;
            return [...performance.getEntriesByType('navigation'),
                ...performance.getEntriesByType('resource')]
                .filter((entry) => entry.responseEnd <= drawn).map((entry) => entry.name);
        });
        await closePage(page, problems);
    } finally {
        await engine.close();
    }
    return fetched.map((address) => {
        const name = new URL(address).pathname.replace(/^\/$/, '/index.html').slice(1);
        return { name, bytes: zlib.gzipSync(fs.readFileSync(path.join(site, name)),
            { level: 9 }).length };
    });
}

// From navigation to the title drawn, the worst of a few loads of the address.
async function titleTimes(engine, address, what, budget, problems) {
    const loads = [];
    for (let i = 0; i < (smoke ? 1 : 5); ++i) {
        const page = await openPage(engine, address);
        loads.push(await page.evaluate(() =>
            performance.getEntriesByName('vorlask-first-draw')[0].startTime));
        await closePage(page, problems);
    }
    const worst = Math.max(...loads);
    figure(what, `${worst.toFixed(0)} ms (worst of ${loads.length}: ` +
        `${loads.map((t) => t.toFixed(0)).join(', ')})`, `< ${budget} ms`, worst < budget);
}

async function main() {
    const { server, url } = await serve(site);
    const loading = await browser.launch();
    const engineName = loading.engine;
    const problems = [];
    let reuse = false;
    try {
        // Size: all that a first visit downloads before the title is there.
        const files = await firstLoad(url, problems);
        const size = files.reduce((sum, file) => sum + file.bytes, 0);
        figure('first load up to the title, gzipped', `${(size / 1024).toFixed(1)} KB (` +
            `${files.map((file) => `${file.name} ${file.bytes} B`).join(', ')})`, '<= 24 KB',
        size <= 24 * 1024);

        await titleTimes(loading, url, 'title drawn after navigation, served', 100, problems);
        await titleTimes(loading, pathToFileURL(path.join(site, 'index.html')).href,
            'title drawn after navigation, from disk', 200, problems);
        reuse = smoke;
    } finally {
        if (!reuse) {
            await loading.close();
        }
    }
    // A browser of its own for the rest, so that nothing of the pages above still runs; the
    // smoke run, which judges no figure, keeps the one it has.
    const fresh = reuse ? loading : await browser.launch();
    try {
        const engine = fresh;
        const seconds = smoke ? 1 : 60;
        const page = await openPage(engine, url);
        // A browser just started does work of its own for about its first 40 s, in every
        // renderer, blank pages' too; the page is measured once that is over.
        await sleep(smoke ? 200 : 45000);
        const onTitle = await idleShare(engine, seconds);
        figure('processor, waiting on the title screen', `${onTitle.toFixed(2)} % of a core ` +
            `(${seconds} s, all browser processes)`, '< 0.5 %', onTitle < 0.5);

        await page.press('p');
        await holdSelection(page, 1);
        // The roll leaves the browser some work (collecting, compiling the hot code further).
        await sleep(smoke ? 200 : 8000);
        const inHolds = await idleShare(engine, seconds);
        figure('processor, waiting in the hold selection', `${inHolds.toFixed(2)} % of a core ` +
            `(${seconds} s, all browser processes)`, '< 0.5 %', inHolds < 0.5);

        await page.evaluate(instrument);
        const latencies = await keyLatencies(page, smoke ? 4 : 20);
        const worstKey = Math.max(...latencies);
        figure('key to its change drawn', `${worstKey.toFixed(1)} ms (worst of ` +
            `${latencies.length}, median ${latencies.sort((a, b) => a - b)[latencies.length >> 1]
                .toFixed(1)})`, '< 16 ms', worstKey < 16);

        // Rolls of five dice: the second of each turn (the third would end the roll phase),
        // an area scored after it, and the next turn's first roll comes before the next.
        const rolls = [await roll(page, 2)];
        for (let turn = 0; turn < (smoke ? 0 : 4); ++turn) {
            await page.press('ABCD'[turn]);
            await holdSelection(page, 1);
            rolls.push(await roll(page, 2));
        }
        const lengths = rolls.map((r) => r.seconds);
        const everyFace = rolls.every((r) => r.complete);
        const inRange = lengths.every((s) => s >= 0.75 && s <= 1.2);
        figure('roll of five dice', `${Math.min(...lengths).toFixed(3)} to ` +
            `${Math.max(...lengths).toFixed(3)} s over ${lengths.length}, every face ` +
            `${everyFace ? 'in a frame' : 'NOT in a frame'}`, '0.75 to 1.2 s, every face',
            inRange && everyFace);
        fs.mkdirSync(output, { recursive: true });
        await page.screenshot(path.join(output, 'budgets.png'));

        // A browser does work of its own (chromium every half a minute or so), whatever the
        // page: its figure with the game's page closed for a blank one shows how much is the
        // browser's.
        await closePage(page, problems);
        await engine.open('about:blank');
        await sleep(smoke ? 200 : 2000);
        const onBlank = await idleShare(engine, seconds);
        figure('processor, the same browser on a blank page', `${onBlank.toFixed(2)} % of a ` +
            `core (${seconds} s, all browser processes)`, 'for comparison', true);
    } finally {
        await fresh.close();
        server.close();
    }

    const width = Math.max(...rows.map((r) => r.name.length));
    const valueWidth = Math.max(...rows.map((r) => r.value.length));
    console.log(`in ${engineName}:`);
    console.log(`${'figure'.padEnd(width)}  ${'measured'.padEnd(valueWidth)}  budget`);
    for (const r of rows) {
        console.log(`${r.name.padEnd(width)}  ${r.value.padEnd(valueWidth)}  ${r.budget}` +
            `${r.ok ? '' : '  OVER'}`);
    }
    if (problems.length > 0) {
        console.log(`page errors: ${problems.join('; ')}`);
        process.exit(1);
    }
    const over = rows.filter((r) => !r.ok);
    if (over.length > 0 && !smoke) {
        process.exit(1);
    }
}

main().catch((error) => {
    console.error(error.stack || error);
    process.exit(1);
});
