// WebKit for the browser tests: WebKitGTK's MiniBrowser, driven by WebKitWebDriver over plain
// W3C WebDriver, on an Xvfb display that this starts and stops itself (with an xauth cookie,
// so that no other program draws on it). The page has the interface of browser.js.
'use strict';

const { spawn, execFileSync } = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { range, freePort } = require('./server');
const { until, inPage } = require('./until');

function which(name) {
    const folders = name.includes('/') ? [''] : (process.env.PATH || '').split(path.delimiter);
    return folders.map((folder) => path.join(folder, name)).find(fs.existsSync) || null;
}

function programs() {
    const libraries = fs.existsSync('/usr/lib') ? fs.readdirSync('/usr/lib') : [];
    const miniBrowser = [process.env.MINIBROWSER, ...libraries.map((folder) =>
        `/usr/lib/${folder}/webkit2gtk-4.1/MiniBrowser`)].find((p) => p && fs.existsSync(p));
    return {
        WebKitWebDriver: which('WebKitWebDriver'), MiniBrowser: miniBrowser || null,
        Xvfb: which('Xvfb'), xauth: which('xauth'),
    };
}

// Resolves once the process writes a line to the stream, or fails when it ends first.
function firstLine(child, stream) {
    return new Promise((resolve, reject) => {
        let text = '';
        stream.on('data', (chunk) => {
            text += chunk;
            if (text.includes('\n')) {
                resolve(text.trim());
            }
        });
        child.once('exit', (status) => reject(new Error(`exited with ${status}`)));
    });
}

// An Xvfb on the first free display of $VORLASK_DISPLAYS ("91-96"), else of 99-199; the
// server says on its file descriptor 3 when it takes connections.
async function startXvfb(found, folder) {
    const authority = path.join(folder, 'Xauthority');
    fs.writeFileSync(authority, '');
    const { first, last } = range('VORLASK_DISPLAYS', '99-199');
    for (let display = first; display <= last; ++display) {
        execFileSync(found.xauth, ['-q', '-f', authority, 'add', `:${display}`, '.',
            crypto.randomBytes(16).toString('hex')]);
        const child = spawn(found.Xvfb, [`:${display}`, '-displayfd', '3', '-auth', authority,
            '-nolisten', 'tcp', '-screen', '0', '1600x1200x24'],
        { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
        try {
            await firstLine(child, child.stdio[3]);
            return { child, display: `:${display}`, authority };
        } catch {
            // taken: the next one
        }
    }
    throw new Error(`no free X display in ${first}-${last}`);
}

// One WebDriver command; resolves to its value, fails with the driver's error.
async function command(base, method, route, body) {
    const response = await fetch(`${base}${route}`, {
        method, headers: { 'Content-Type': 'application/json' },
        body: body === undefined ? undefined : JSON.stringify(body),
    });
    const { value } = await response.json();
    if (value && value.error) {
        throw new Error(`WebDriver ${method} ${route}: ${value.error}: ${value.message}`);
    }
    return value;
}

// The W3C codes of the keys that are no characters, by puppeteer's names.
const KEYS = {
    Backspace: '\uE003', Tab: '\uE004', Enter: '\uE007', Shift: '\uE008', Control: '\uE009',
    Alt: '\uE00A', Escape: '\uE00C', Space: ' ', PageUp: '\uE00E', PageDown: '\uE00F',
    End: '\uE010', Home: '\uE011', ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014',
    ArrowDown: '\uE015', Insert: '\uE016', Delete: '\uE017', Meta: '\uE03D',
};
function keyValue(name) {
    if ([...name].length === 1) {
        return name;
    }
    if (KEYS[name]) {
        return KEYS[name];
    }
    const numbered = /^(F|Numpad|Key)(\w+)$/.exec(name);
    if (numbered && numbered[1] === 'F') {
        return String.fromCharCode(0xE031 + Number(numbered[2]) - 1);
    }
    if (numbered && numbered[1] === 'Numpad') {
        return String.fromCharCode(0xE01A + Number(numbered[2]));
    }
    if (numbered && numbered[1] === 'Key') {
        return numbered[2].toLowerCase();
    }
    throw new Error(`no WebDriver key for ${name}`);
}

// A script that runs fn(...args) in the page and hands back its result or its error.
const script = (fn) => `const done = arguments[arguments.length - 1];
Promise.resolve().then(() => (${fn})(...arguments[0]))
    .then((value) => done({ value: value === undefined ? null : value }),
        (error) => done({ error: String((error && error.stack) || error) }));`;

// The pointer's move to a point of the window, in whole CSS px as WebDriver takes them.
const moveStep = (x, y) => ({ type: 'pointerMove', origin: 'viewport', x: Math.round(x),
    y: Math.round(y) });

class WebDriverPage {
    constructor(base) {
        this.base = base;
        this.engine = 'webkit';
        this.puppeteer = null;
    }

    async evaluate(fn, ...args) {
        const result = await command(this.base, 'POST', '/execute/async',
            { script: script(fn), args: [args] });
        if (result.error) {
            throw new Error(`in the page: ${result.error}`);
        }
        return result.value;
    }

    until(condition, what, timeout, ...args) {
        return inPage(this, condition, what, timeout, ...args);
    }

    keys(...steps) {
        return command(this.base, 'POST', '/actions', { actions: [{ type: 'key', id: 'keyboard',
            actions: steps.map(([type, name]) => ({ type, value: keyValue(name) })) }] });
    }

    press(key) { return this.keys(['keyDown', key], ['keyUp', key]); }
    down(key) { return this.keys(['keyDown', key]); }
    up(key) { return this.keys(['keyUp', key]); }

    async click(selector) {
        const element = await command(this.base, 'POST', '/element',
            { using: 'css selector', value: selector });
        await command(this.base, 'POST', `/element/${Object.values(element)[0]}/click`, {});
    }

    pointer(...steps) {
        return command(this.base, 'POST', '/actions', { actions: [{ type: 'pointer', id: 'mouse',
            parameters: { pointerType: 'mouse' }, actions: steps }] });
    }

    moveTo(x, y) {
        return this.pointer(moveStep(x, y));
    }

    clickAt(x, y) {
        return this.pointer(moveStep(x, y), { type: 'pointerDown', button: 0 },
            { type: 'pointerUp', button: 0 });
    }

    async screenshot(file) {
        fs.writeFileSync(file, Buffer.from(await command(this.base, 'GET', '/screenshot'),
            'base64'));
    }

    // Errors the page met since it was opened, as far as a script added after the load sees.
    problems() {
        return this.evaluate(() => window.__vorlaskProblems || []);
    }

    async close() {
        await command(this.base, 'POST', '/url', { url: 'about:blank' });
    }
}

class WebDriverBrowser {
    constructor(processes, base, folder) {
        this.processes = processes;
        this.base = base;
        this.folder = folder;
        this.engine = 'webkit';
        this.puppeteer = null;
        this.pid = processes[0]?.pid;
    }

    // One session has one window: a page opened replaces the one before. The session waits
    // for no load (a page whose font is held back takes no script until the load otherwise):
    // the new document is told from the old by a mark the old one carries.
    async open(url, { loaded = true } = {}) {
        const page = new WebDriverPage(this.base);
        await page.evaluate(() => { window.__vorlaskOld = true; });
        await command(this.base, 'POST', '/url', { url });
        const wanted = loaded ? ['complete'] : ['interactive', 'complete'];
        await until(() => page.evaluate(() => !window.__vorlaskOld && document.readyState)
            .catch(() => false), `${url} to open`, { timeout: 30000,
            holds: (state) => wanted.includes(state) });
        await page.evaluate(() => {
            window.__vorlaskProblems = [];
            window.addEventListener('error', (event) =>
                window.__vorlaskProblems.push(`page error: ${event.message}`));
            window.addEventListener('unhandledrejection', (event) =>
                window.__vorlaskProblems.push(`page error: ${event.reason}`));
        });
        return page;
    }

    async close() {
        await command(this.base, 'DELETE', '').catch(() => {});
        for (const child of this.processes) {
            const ended = new Promise((resolve) => child.once('exit', resolve));
            if (child.exitCode === null && child.signalCode === null) {
                child.kill();
                await ended;
            }
        }
        fs.rmSync(this.folder, { recursive: true, force: true });
    }
}

// MiniBrowser in a window whose page is viewport.width x viewport.height CSS px.
async function launch(found, viewport) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vorlask-webkit-'));
    const processes = [];
    // However the test ends, the display and the driver end with it.
    process.once('exit', () => {
        processes.forEach((child) => child.kill());
        fs.rmSync(folder, { recursive: true, force: true });
    });
    for (const [signal, number] of [['SIGINT', 2], ['SIGTERM', 15], ['SIGHUP', 1]]) {
        process.once(signal, () => process.exit(128 + number));
    }
    try {
        const x = await startXvfb(found, folder);
        processes.push(x.child);
        // The browser's caches and settings in the test's folder, apart from every other's.
        const env = { ...process.env, DISPLAY: x.display, XAUTHORITY: x.authority,
            ...Object.fromEntries(['XDG_CACHE_HOME', 'XDG_CONFIG_HOME', 'XDG_DATA_HOME']
                .map((variable) => [variable, path.join(folder, variable)])) };
        let base = null;
        while (!base) {
            const port = await freePort();
            const driver = spawn(found.WebKitWebDriver, [`--port=${port}`],
                { env, stdio: ['ignore', 'ignore', 'inherit'] });
            processes.unshift(driver);
            const session = { capabilities: { alwaysMatch: { pageLoadStrategy: 'none',
                'webkitgtk:browserOptions': { binary: found.MiniBrowser, args: ['--automation'] },
            } } };
            // The driver takes connections once it listens; until then a connection is
            // refused. One that has ended meanwhile could not listen there: another port.
            const started = await until(() => command(`http://127.0.0.1:${port}`, 'POST',
                '/session', session).catch((error) => {
                if (error.cause?.code !== 'ECONNREFUSED') {
                    throw error;
                }
                return driver.exitCode !== null || driver.signalCode !== null ? 'ended' : null;
            }), 'WebKitWebDriver to listen', { timeout: 30000, polling: 20 });
            if (started !== 'ended') {
                base = `http://127.0.0.1:${port}/session/${started.sessionId}`;
            }
        }
        await command(base, 'POST', '/timeouts', { script: 120000 });
        // The window's frame and toolbar take some of its size: grow it by their size.
        const inner = await new WebDriverPage(base).evaluate(() => [innerWidth, innerHeight]);
        const outer = await command(base, 'GET', '/window/rect');
        await command(base, 'POST', '/window/rect', {
            x: 0, y: 0, width: outer.width + viewport.width - inner[0],
            height: outer.height + viewport.height - inner[1],
        });
        return new WebDriverBrowser(processes, base, folder);
    } catch (error) {
        await new WebDriverBrowser(processes, null, folder).close();
        throw error;
    }
}

module.exports = { which, programs, launch };
