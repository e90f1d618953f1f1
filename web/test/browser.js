// A real browser on the built site: a loopback web server of the site folder and one of three
// engines, each headless: chromium through puppeteer-core, Firefox through puppeteer-core's
// WebDriver BiDi, WebKit (MiniBrowser) through WebKitWebDriver under an Xvfb of its own. The
// tests see one small interface whatever the engine:
//   const b = await launch();  const page = await b.open(url, { loaded: true });
//   page.evaluate(fn, ...args), page.until(fn, what, timeout, ...args), page.press(key),
//   page.down(key), page.up(key), page.click(selector), page.clickAt(x, y), page.moveTo(x, y),
//   page.screenshot(file),
//   page.problems(), page.close();  b.close()
// until() resolves to fn's first truthy value in the page, a promise counted by its value.
// open() resolves once the page has loaded, or with loaded false once its document is parsed
// (a test may hold the program back). page.puppeteer and b.puppeteer are the engine's own
// objects, in chromium and Firefox only: a test that needs them says so by only().
// Points are CSS pixels of the window; a click is the mouse's left button, pressed and let go.
// Keys are named as puppeteer names them ('Space', 'Escape', 'h', 'F1', 'KeyX'). The engine is
// $VORLASK_ENGINE (chromium, firefox or webkit), chromium when unset. Nothing here downloads a
// browser.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { freePort, serve } = require('./server');
const { inPage } = require('./until');
const webdriver = require('./webdriver');

const ENGINES = ['chromium', 'firefox', 'webkit'];
const engine = () => process.env.VORLASK_ENGINE || 'chromium';

// The first of the names that is a file, each either a path or looked up on PATH.
const which = (...names) => names.filter(Boolean).map(webdriver.which).find(Boolean) || null;

// The programs an engine needs, by role; null for one that is missing.
function programs(name = engine()) {
    if (name === 'chromium') {
        return { chromium: which(process.env.CHROMIUM, 'chromium', 'chromium-browser') };
    }
    if (name === 'firefox') {
        return { firefox: which(process.env.FIREFOX, 'firefox-esr', 'firefox') };
    }
    if (name === 'webkit') {
        return webdriver.programs();
    }
    throw new Error(`no engine ${name}: ${ENGINES.join(', ')}`);
}

// What the engine lacks to run, in words; null when it has everything.
function missing(name = engine()) {
    const lacking = Object.entries(programs(name)).filter(([, found]) => !found);
    return lacking.length === 0 ? null
        : `no ${lacking.map(([role]) => role).join(', ')} for ${name} (see web/test/browser.js)`;
}

// Keys as each puppeteer protocol takes them: WebDriver BiDi has no 'Space'.
const firefoxKey = (key) => (key === 'Space' ? ' ' : key);

// A page of chromium or Firefox, through puppeteer.
class PuppeteerPage {
    constructor(page, name) {
        this.puppeteer = page;
        this.engine = name;
        this.found = [];
        page.on('console', (message) => {
            if (message.type() === 'error') {
                this.found.push(`console error: ${message.text()}`);
            }
        });
        page.on('pageerror', (error) => this.found.push(`page error: ${error.message}`));
        page.on('requestfailed', (request) =>
            this.found.push(`request failed: ${request.url()} ${request.failure()?.errorText}`));
        page.on('response', (response) => {
            if (response.status() >= 400) {
                this.found.push(`request failed: ${response.url()} ${response.status()}`);
            }
        });
    }

    key(key) {
        return this.engine === 'firefox' ? firefoxKey(key) : key;
    }

    evaluate(fn, ...args) { return this.puppeteer.evaluate(fn, ...args); }
    press(key) { return this.puppeteer.keyboard.press(this.key(key)); }
    down(key) { return this.puppeteer.keyboard.down(this.key(key)); }
    up(key) { return this.puppeteer.keyboard.up(this.key(key)); }
    click(selector) { return this.puppeteer.click(selector); }
    clickAt(x, y) { return this.puppeteer.mouse.click(x, y); }
    moveTo(x, y) { return this.puppeteer.mouse.move(x, y); }
    screenshot(file) { return this.puppeteer.screenshot({ path: file }); }
    async problems() { return this.found; }
    close() { return this.puppeteer.close(); }

    until(condition, what, timeout, ...args) {
        return inPage(this, condition, what, timeout, ...args);
    }
}

class PuppeteerBrowser {
    constructor(browser, name, profile) {
        this.puppeteer = browser;
        this.engine = name;
        this.profile = profile;
        this.pid = browser.process().pid;
        this.closing = false;
        // Chromium over its pipe: puppeteer may still write to it as the browser closes (seen
        // closing one just after its page's title, with other tests beside), and a write to
        // a browser that has closed fails.
        const pipe = browser.process().stdio[3];
        if (pipe) {
            pipe.on('error', (error) => {
                if (!this.closing || error.code !== 'EPIPE') {
                    throw error;
                }
            });
        }
    }

    // A blank page, for a test that sets it up through puppeteer before it goes anywhere.
    async blank() {
        return new PuppeteerPage(await this.puppeteer.newPage(), this.engine);
    }

    async open(url, { loaded = true } = {}) {
        const page = await this.blank();
        await page.puppeteer.goto(url, { waitUntil: loaded ? 'load' : 'domcontentloaded' });
        return page;
    }

    async close() {
        this.closing = true;
        await this.puppeteer.close();
        if (this.profile) {
            fs.rmSync(this.profile, { recursive: true, force: true });
        }
    }
}

const VIEWPORT = { width: 1280, height: 900 };

async function launchChromium(executablePath) {
    const puppeteer = require('puppeteer-core');
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vorlask-chromium-'));
    const args = [
        '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
        '--disable-background-networking', '--disable-component-update', '--disable-sync',
        `--user-data-dir=${profile}`,
    ];
    // Chromium's sandbox refuses to run as root.
    if (process.getuid?.() === 0) {
        args.push('--no-sandbox');
    }
    // Over a pipe: no port to collide with.
    const browser = await puppeteer.launch({
        executablePath, args, headless: true, defaultViewport: VIEWPORT, pipe: true,
    });
    return new PuppeteerBrowser(browser, 'chromium', profile);
}

// Puppeteer makes Firefox a profile of its own and removes it on close. Firefox runs as root
// as it is.
async function launchFirefox(executablePath) {
    const puppeteer = require('puppeteer-core');
    const browser = await puppeteer.launch({
        product: 'firefox', protocol: 'webDriverBiDi', executablePath, headless: true,
        defaultViewport: VIEWPORT, args: [`--remote-debugging-port=${await freePort()}`],
    });
    return new PuppeteerBrowser(browser, 'firefox', null);
}

async function launch(name = engine()) {
    const lacking = missing(name);
    if (lacking) {
        throw new Error(lacking);
    }
    const found = programs(name);
    if (name === 'chromium') {
        return launchChromium(found.chromium);
    }
    if (name === 'firefox') {
        return launchFirefox(found.firefox);
    }
    return webdriver.launch(found, VIEWPORT);
}

// For a test that needs what only one engine does (acting as a phone, a service worker kept
// offline), through that engine's own puppeteer objects: it fails plainly in any other.
function only(name, why) {
    if (engine() !== name) {
        throw new Error(`${why} is tested in ${name} alone, not in ${engine()}`);
    }
}

function screen(page) {
    return page.evaluate(() => window.vorlask.screen());
}

// A test on the site: serves it (answer as for serve), starts a browser, runs body(browser,
// url) and closes both; a request the server could not answer fails the test. A failure is
// printed and ends the process with status 1.
function runOnSite(site, body, answer) {
    (async () => {
        const { server, url, failures } = await serve(site, answer);
        const browser = await launch();
        try {
            await body(browser, url);
        } finally {
            await browser.close();
            server.close();
        }
        if (failures.length > 0) {
            throw new Error(`the site was asked for what it has not: ${failures.join('; ')}`);
        }
    })().catch((error) => {
        console.error(error.stack || error);
        process.exit(1);
    });
}

module.exports = { launch, missing, only, screen, runOnSite };
