// Each event's words for a screen reader: the live region's whole text replaced, and the
// keys that apply now as the game's description.
const vorlaskSpeech = (() => {
    'use strict';
    // The same text again changes nothing that a screen reader hears: a trailing no-break
    // space, on or off, makes a repeated event a change.
    const AGAIN = '\u00A0';

    return {
        // words: what changed; keys: the keys that apply now (none: as they were).
        say: (words, keys) => {
            const region = document.getElementById('speech');
            if (region && words !== '') {
                const shown = region.textContent;
                const same = shown === words || shown === words + AGAIN;
                region.textContent = same && !shown.endsWith(AGAIN) ? words + AGAIN : words;
            }
            const described = document.getElementById('game-keys');
            if (described && keys !== '') {
                described.textContent = keys;
            }
        },
    };
})();
