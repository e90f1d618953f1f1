// The screen's size on the page: a whole number of device pixels per screen pixel, the
// largest that fits the window without scrolling, at any device pixel ratio.
//   node scale.js <site folder> <output folder> <source folder> <cp437.txt>
'use strict';

const assert = require('assert/strict');
const path = require('path');
const browser = require('./browser');

const [site] = process.argv.slice(2).map((p) => path.resolve(p));

// Window sizes in CSS pixels and device pixel ratios. Each row changes the size: headless
// chromium tells a page of a new ratio alone neither by a resize nor by a media query.
const CASES = [
    [1280, 900, 1], [1001, 777, 1], [1919, 1079, 1], [1001, 777, 1.25], [1366, 768, 1.25],
    [1365, 768, 1.5], [1280, 900, 1.75], [1281, 900, 1.1], [1280, 900, 2], [799, 601, 2.25],
    [800, 601, 3], [1366, 768, 1.333],
];

// The canvas as it lies in the window, in device pixels, and what stops it growing.
function layout() {
    const canvas = document.getElementById('screen');
    const box = canvas.getBoundingClientRect();
    const ratio = window.devicePixelRatio;
    const others = document.documentElement.scrollHeight - box.height;
    return {
        width: box.width * ratio, height: box.height * ratio,
        roomWidth: document.documentElement.clientWidth * ratio,
        roomHeight: (window.innerHeight - others) * ratio,
        scrolls: document.documentElement.scrollHeight > window.innerHeight ||
            document.documentElement.scrollWidth > window.innerWidth,
    };
}

browser.runOnSite(site, async (engine, url) => {
    const page = await engine.open(url);
    await page.until(() => window.vorlask.waiting, 'the title screen');
    for (const [width, height, ratio] of CASES) {
        const what = `${width}x${height} at ${ratio}`;
        await page.puppeteer.setViewport({ width, height, deviceScaleFactor: ratio });
        // Layout sizes come in 1/64 of a CSS pixel: a twentieth of a device pixel is near
        // enough.
        await page.until((ratio) => {
            const box = document.getElementById('screen').getBoundingClientRect();
            const scale = box.width * ratio / 720;
            return Math.abs(devicePixelRatio - ratio) < 1e-3 && scale >= 0.5 &&
                Math.abs(box.width * ratio - 720 * Math.round(scale)) < 0.05 &&
                Math.abs(box.height * ratio - 400 * Math.round(scale)) < 0.05;
        }, `a whole scale at ${what}`, 2000, ratio);
        const shown = await page.evaluate(layout);
        const scale = Math.round(shown.width / 720);
        assert.ok(scale >= 1, `${what}: the screen is not shown`);
        assert.equal(shown.scrolls, false, `${what}: the page scrolls`);
        assert.ok(720 * (scale + 1) > shown.roomWidth + 0.5 ||
            400 * (scale + 1) > shown.roomHeight + 0.5,
        `${what}: ${scale} is not the largest scale that fits`);
    }
    console.log(`ok: ${CASES.length} window sizes and ratios`);
});
