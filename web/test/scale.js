// The screen's size on the page, the largest that fits the window without scrolling: a whole
// number of device pixels per screen pixel at any device pixel ratio, each screen pixel a
// crisp square; in a window too small for one device pixel per screen pixel, a fraction,
// sampled smoothly so that no line of the screen is lost, with the on-screen keys (where they
// are shown) beside it in landscape whatever the pointer.
//   node scale.js <site folder> <output folder> <source folder> <cp437.txt>
'use strict';

const assert = require('assert/strict');
const path = require('path');
const browser = require('./browser');
const canvas = require('./canvas');
const { sleep } = require('./until');

const [site] = process.argv.slice(2).map((p) => path.resolve(p));

// Window sizes in CSS pixels, device pixel ratios, touch, and whether the screen must be a
// whole scale. Each row changes the size: headless chromium tells a page of a new ratio alone
// neither by a resize nor by a media query. Puppeteer gives Firefox no touch.
const CASES = [
    [1280, 900, 1], [1001, 777, 1], [1919, 1079, 1], [1001, 777, 1.25], [1366, 768, 1.25],
    [1365, 768, 1.5], [1280, 900, 1.75], [1281, 900, 1.1], [1280, 900, 2], [799, 601, 2.25],
    [800, 601, 3], [1366, 768, 1.333],
].map(([width, height, ratio]) => ({ width, height, ratio, touch: false, whole: true }));
const SMALL = [[600, 400, false], [600, 400, true], [700, 500, false], [700, 500, true]]
    .map(([width, height, touch]) => ({ width, height, ratio: 1, touch, whole: false }));

// The canvas as it lies in the window, its sampling, the keys shown, and whether the page
// scrolls as it is and with the screen grown by `grow` device pixels per screen pixel.
function layout(grow) {
    const screen = document.getElementById('screen');
    const ratio = window.devicePixelRatio;
    const root = document.documentElement;
    // (A phone may widen its layout to what overflows it: the window's size as it was.)
    const [across, down] = [window.innerWidth, window.innerHeight];
    const scrolls = () => root.scrollHeight > down || root.scrollWidth > across;
    const box = screen.getBoundingClientRect();
    const facts = {
        scale: box.width * ratio / 720, heightScale: box.height * ratio / 400,
        box: { left: box.left, right: box.right },
        sampling: getComputedStyle(screen).imageRendering,
        keys: [...document.querySelectorAll('#keys button')].map((b) => b.getBoundingClientRect())
            .filter((b) => b.width > 0).map((b) => ({ left: b.left, right: b.right })),
        scrolls: scrolls(),
    };
    const [width, height] = [screen.style.width, screen.style.height];
    screen.style.width = `${(facts.scale + grow) * 720 / ratio}px`;
    screen.style.height = `${(facts.scale + grow) * 400 / ratio}px`;
    facts.grownScrolls = scrolls();
    [screen.style.width, screen.style.height] = [width, height];
    return facts;
}

// Each device pixel beside the average of the screen pixels it covers, as smooth sampling
// comes near it: the share of device pixels further than 96 of 255 from it in a colour.
// Nearest-neighbour sampling below one device pixel per screen pixel shows some screen pixels
// whole and drops their neighbours, lines and strokes of letters among them.
function farFromAverage({ shown, drawn }) {
    const fx = drawn.width / shown.width, fy = drawn.height / shown.height;
    let far = 0;
    for (let y = 0; y < shown.height; ++y) {
        for (let x = 0; x < shown.width; ++x) {
            const sum = [0, 0, 0];
            for (let sy = Math.floor(y * fy); sy < Math.ceil((y + 1) * fy); ++sy) {
                const wy = Math.min((y + 1) * fy, sy + 1) - Math.max(y * fy, sy);
                for (let sx = Math.floor(x * fx); sx < Math.ceil((x + 1) * fx); ++sx) {
                    const w = wy * (Math.min((x + 1) * fx, sx + 1) - Math.max(x * fx, sx));
                    const at = (sy * drawn.width + sx) * 4;
                    sum.forEach((_, c) => { sum[c] += drawn.data[at + c] * w; });
                }
            }
            const at = (y * shown.width + x) * 4;
            far += sum.some((v, c) => Math.abs(v / (fx * fy) - shown.data[at + c]) > 96) ? 1 : 0;
        }
    }
    return far / (shown.width * shown.height);
}

browser.runOnSite(site, async (engine, url) => {
    const page = await engine.blank();
    await page.puppeteer.goto(url);
    await page.until(() => window.vorlask.waiting, 'the title screen');
    const cases = [...CASES, ...SMALL].filter((c) => !c.touch || page.engine === 'chromium');
    for (const { width, height, ratio, touch, whole } of cases) {
        const what = `${width}x${height} at ${ratio}${touch ? ' with touch' : ''}`;
        // A change of touch reloads the page.
        await page.puppeteer.setViewport({ width, height, deviceScaleFactor: ratio,
            hasTouch: touch, isMobile: touch });
        await page.until((width, ratio) => window.vorlask && window.vorlask.waiting &&
            innerWidth === width && Math.abs(devicePixelRatio - ratio) < 1e-3,
        `the title at ${what}`, 5000, width, ratio);
        // (The first layout may come before the keys' styles are applied.)
        await sleep(50);
        // Grown by a whole scale, or by 2 CSS px across. Layout sizes come in 1/64 of a CSS
        // pixel: a twentieth of a device pixel is near enough.
        const shown = await page.evaluate(layout, whole ? 1 : 2 * ratio / 720);
        const scale = whole ? Math.round(shown.scale) : shown.scale;
        assert.ok(Math.abs(shown.scale - scale) * 720 < 0.05 &&
            Math.abs(shown.heightScale - scale) * 400 < 1, `${what}: the screen is shown at ` +
            `${shown.scale} x ${shown.heightScale}, not at a ${whole ? 'whole ' : ''}scale`);
        assert.ok(scale >= (whole ? 1 : 0.25) && (whole || scale < 1),
            `${what}: the screen is shown at ${scale}`);
        assert.equal(shown.scrolls, false, `${what}: the page scrolls`);
        assert.equal(shown.grownScrolls, true, `${what}: ${scale} is not the largest that fits`);
        assert.equal(shown.sampling === 'auto', !whole,
            `${what}: the screen at ${scale} is sampled ${shown.sampling}`);
        const inline = shown.keys.filter((k) => k.right > shown.box.left &&
            k.left < shown.box.right);
        assert.equal(inline.length, 0, `${what}: keys stand above or below the screen`);
        if (!whole) {
            // Sampled smoothly, 0.2 % at the most (nearest-neighbour: 1 to 2 %).
            const far = farFromAverage(await canvas.shown(page));
            assert.ok(far < 0.005, `${what}: at ${scale}, ${(100 * far).toFixed(2)} % of the ` +
                'device pixels are far from what they cover: screen pixels are lost');
        }
    }
    console.log(`ok in ${page.engine}: ${cases.length} window sizes, ratios and touch`);
});
