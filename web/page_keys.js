// The keys: the PC's key for each key event and each on-screen key, queued in order for the
// program, with the pointer's presses among them.
const vorlaskKeys = (() => {
    'use strict';
    let toCode = null, wakeUp = null;
    const queue = [], namedKeys = new Map(), early = [];

    // What each on-screen key does, as a screen reader names it: by its group, then its code.
    const AREAS = ['Ones', 'Twos', 'Threes', 'Fours', 'Fives', 'Sixes', '2 Pair Same Color',
        '3 of a Kind', 'Straight', 'Flush', 'Full House', 'Full House Same Color', '4 of a Kind',
        'Yarborough', 'VORLASK'];
    const ON_SCREEN_NAMES = {
        hold: { 52: 'Cursor left', 53: 'Hold or release', 54: 'Cursor right', 32: 'Roll' },
        menu: { 80: 'Play', 72: 'Help', 81: 'Quit', 27: 'Escape, back to the title' },
        areas: Object.fromEntries(AREAS.map((name, i) => [65 + i, `Score ${name}`])),
    };

    // What stays the browser's: shortcuts with Ctrl or Meta, F5 (reload), F11 (full screen)
    // and F12 (its tools). The page neither takes these from it nor passes them on.
    const BROWSER_KEYS = new Set(['F5', 'F11', 'F12']);
    const theBrowsers = (event) => event.ctrlKey || event.metaKey || BROWSER_KEYS.has(event.key);

    const push = (packed) => {
        queue.push(packed);
        vorlaskInterface.api.waiting = false;
        if (wakeUp) {
            const wake = wakeUp;
            wakeUp = null;
            wake();
        }
    };

    // The PC's key for a key event, packed as character | scan code << 8; -1 for a key that
    // stays the browser's or that the PC has no key for.
    const pcKey = (event) => {
        if (theBrowsers(event)) {
            return -1;
        }
        // WebKitGTK names Shift+Tab's key "Unidentified"; its code still says Tab.
        const key = event.key === 'Unidentified' && event.code === 'Tab' ? 'Tab' : event.key;
        const named = namedKeys.get(key === 'Tab' && event.shiftKey ? 'Shift+Tab' : key);
        if (named !== undefined) {
            return named;
        }
        if ([...key].length === 1) {
            if (event.altKey && !event.getModifierState('AltGraph')) {
                return 0;  // an Alt combination: a key without a character
            }
            return toCode.has(key) ? toCode.get(key) : -1;
        }
        return -1;
    };

    const onKeyDown = (event) => {
        if (!toCode) {
            // Taken as it will be once the program runs.
            early.push(event);
            if (event.key.length === 1 && !theBrowsers(event)) {
                event.preventDefault();
            }
            return;
        }
        const packed = pcKey(event);
        if (packed >= 0) {
            event.preventDefault();
            push(packed);
        }
    };

    // An on-screen key sends its key as the finger lands, not when it lifts; a click without
    // a pointer (a screen reader, the keyboard) sends it too. The game has the focus from the
    // start, so that a screen reader hands it every key.
    const listenOnScreen = () => {
        const game = document.getElementById('game');
        if (game) {
            game.focus();
        }
        const keys = document.getElementById('keys');
        if (!keys) {
            return;
        }
        for (const group of keys.querySelectorAll('.group')) {
            for (const button of group.querySelectorAll('button')) {
                const name = (ON_SCREEN_NAMES[group.id] || {})[button.getAttribute('data-code')];
                if (name) {
                    button.setAttribute('aria-label', name);
                }
            }
        }
        const codeOf = (event) => {
            const button = event.target.closest('button');
            return button && button.getAttribute('data-code');
        };
        keys.addEventListener('pointerdown', (event) => {
            const code = codeOf(event);
            if (code && event.isPrimary && event.button === 0) {
                event.preventDefault();
                push(Number(code));
            }
        });
        keys.addEventListener('click', (event) => {
            const code = codeOf(event);
            if (code) {
                event.preventDefault();
                if (event.detail === 0) {
                    push(Number(code));
                }
            }
        });
    };

    return {
        listen: () => {
            document.addEventListener('keydown', onKeyDown);
            if (document.readyState === 'loading') {
                document.addEventListener('DOMContentLoaded', listenOnScreen);
            } else {
                listenOnScreen();
            }
        },
        // unicode: the character of each code page 437 code; those of the control codes are
        // no keys. Keys typed while the program started are taken as they would be now.
        start: (unicode) => {
            toCode = new Map();
            for (let code = 32; code < unicode.length; ++code) {
                toCode.set(String.fromCodePoint(unicode[code]), code);
            }
            for (const event of early.splice(0)) {
                const packed = pcKey(event);
                if (packed >= 0) {
                    push(packed);
                }
            }
        },
        name: (name, packed) => namedKeys.set(name, packed),
        // A press of the pointer, packed as the program reads it, in order with the keys.
        send: push,
        has: () => (queue.length > 0 ? 1 : 0),
        take: () => (queue.length > 0 ? queue.shift() : -1),
        await: (wake) => {
            vorlaskInterface.api.waiting = true;
            wakeUp = wake;
        },
    };
})();
