// The browser tests' one wait: what it reads, read again and again until it holds.
'use strict';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const LATE = Symbol('late');

// Resolves to the first value of read() (awaited, so a promise counts by its value) for which
// holds(value) is true, read every `polling` ms; fails after `timeout` ms, saying what it
// waited for and, by told(value), what it read last.
async function until(read, what, { timeout = 5000, polling = 10, holds = Boolean,
    told = () => '' } = {}) {
    const deadline = Date.now() + timeout;
    let last = LATE;
    for (;;) {
        let timer;
        const late = new Promise((resolve) => {
            timer = setTimeout(resolve, Math.max(deadline - Date.now(), 0), LATE);
        });
        const value = await Promise.race([read(), late]);
        clearTimeout(timer);
        if (value !== LATE) {
            if (holds(value)) {
                return value;
            }
            last = value;
        }
        if (Date.now() >= deadline) {
            throw new Error(`timed out after ${timeout} ms waiting for ${what}` +
                `${last === LATE ? '' : told(last)}`);
        }
        await sleep(polling);
    }
}

// A page's until(condition, what, timeout, ...args, { polling }): condition(...args) run in
// the page until its value is truthy; resolves to that value.
function inPage(page, condition, what, timeout = 5000, ...args) {
    const options = args[args.length - 1];
    const polling = options && typeof options === 'object' && 'polling' in options
        ? args.pop().polling : 10;
    return until(() => page.evaluate(condition, ...args), what, { timeout, polling });
}

module.exports = { until, inPage, sleep };
