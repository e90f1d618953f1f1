// Says under the screen why the game cannot start, and what to do; the first reason stays.
// The page's first script, so that it hears of vorlask.js failing to load.
const vorlaskFail = (() => {
    'use strict';
    const REASONS = {
        missing: 'The game could not be loaded: vorlask.js is missing. Keep it beside ' +
            'index.html (unpack the whole folder), or serve the folder over http, and reload.',
        damaged: 'The game could not start: vorlask.js is damaged. Download the game again, ' +
            'or serve the folder over http, and reload.',
        browser: 'This browser cannot run the game: it has no WebAssembly. Please open the ' +
            'page in a current browser.',
    };
    let said = false;
    const fail = (reason) => {
        const status = document.getElementById('status');
        if (said || !status) {
            return;
        }
        said = true;
        status.className = 'failed';
        status.textContent = REASONS[reason];
        const speech = document.getElementById('speech');
        if (speech) {
            speech.textContent = REASONS[reason];
        }
    };
    // A script that cannot be fetched, or that does not parse or run before the title.
    window.addEventListener('error', (event) => {
        if (event.target && event.target.tagName === 'SCRIPT') {
            fail('missing');
        } else if (/vorlask\.js/.test(event.filename || '') &&
            performance.getEntriesByName('vorlask-first-draw').length === 0) {
            fail('damaged');
        }
    }, true);
    return fail;
})();
