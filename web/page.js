// The page around the game: the canvas that shows the screen in the PC's font and colours,
// the keys, and window.vorlask for tests.
var vorlaskPage = (function () {
    'use strict';
    var GLYPH_WIDTH = 9, GLYPH_HEIGHT = 16;
    // The screen's size at its widest, in cells and in pixels, as the program gives it.
    var WIDTH, HEIGHT;
    // A whole number of device pixels per screen pixel, unless it leaves more than this share
    // of the room empty on a phone.
    var MOST_UNUSED = 0.25;

    var canvas, context, image, pixels, glyphs, colours;
    var queue = [], wakeUp = null, firstDraw = true, takeSnapshot = null, snapshot = null;
    var toCode = {}, namedKeys = {}, early = [];
    var fail = typeof vorlaskFail === 'function' ? vorlaskFail : function () {};

    var api = {
        waiting: false,
        ended: false,
        // The screen as last presented, taken from the program when asked: {columns, cells:
        // its rows of [code, fg, bg]}; before the program runs, no columns and no rows.
        screen: function () {
            if (!takeSnapshot) {
                return { columns: 0, cells: [] };
            }
            takeSnapshot();
            var taken = snapshot;
            snapshot = null;
            return taken;
        },
    };
    window.vorlask = api;

    function push(packed) {
        queue.push(packed);
        api.waiting = false;
        if (wakeUp) {
            var wake = wakeUp;
            wakeUp = null;
            wake();
        }
    }

    // The PC's key for a key event, packed as character | scan code << 8; -1 for a key that stays the browser's or that the
    // PC has no key for.
    function pcKey(event) {
        // WebKitGTK names Shift+Tab's key "Unidentified"; its code still says Tab.
        var key = event.key === 'Unidentified' && event.code === 'Tab' ? 'Tab' : event.key;
        if (event.ctrlKey || event.metaKey || key === 'F5' || key === 'F11' || key === 'F12') {
            return -1;
        }
        var name = key === 'Tab' && event.shiftKey ? 'Shift+Tab' : key;
        if (namedKeys.hasOwnProperty(name)) {
            return namedKeys[name];
        }
        if (key.length === 1 || (key.length === 2 && key.codePointAt(0) > 0xFFFF)) {
            if (event.altKey && !event.getModifierState('AltGraph')) {
                return 0;  // an Alt combination: a key without a character
            }
            var code = toCode[key];
            return code === undefined ? -1 : code;
        }
        return -1;
    }

    function onKeyDown(event) {
        if (!takeSnapshot) {
            // Taken as it will be once the program runs.
            early.push(event);
            if (event.key.length === 1 && !event.ctrlKey && !event.metaKey) {
                event.preventDefault();
            }
            return;
        }
        var packed = pcKey(event);
        if (packed < 0) {
            return;
        }
        event.preventDefault();
        push(packed);
    }

    // An on-screen key sends its key as the finger lands, not when it lifts; a click without
    // a pointer (a screen reader, the keyboard) sends it too.
    function setUpOnScreenKeys() {
        var keys = document.getElementById('keys');
        if (!keys) {
            return;
        }
        var codeOf = function (event) {
            var button = event.target.closest ? event.target.closest('button') : event.target;
            return button && button.getAttribute('data-code');
        };
        keys.addEventListener('pointerdown', function (event) {
            var code = codeOf(event);
            if (code && event.isPrimary && event.button === 0) {
                event.preventDefault();
                push(Number(code));
            }
        });
        keys.addEventListener('click', function (event) {
            var code = codeOf(event);
            if (code) {
                event.preventDefault();
                if (event.detail === 0) {
                    push(Number(code));
                }
            }
        });
    }

    var phone = window.matchMedia('(pointer: coarse)');

    // The room the screen has: the window less what stands above, below and beside it.
    function room() {
        var main = canvas.parentElement, keys = document.getElementById('keys');
        var beside = keys && getComputedStyle(keys).display === 'contents';
        var width = main.getBoundingClientRect().width, height = window.innerHeight;
        for (var part = main.firstElementChild; part; part = part.nextElementSibling) {
            if (part !== canvas && !(beside && part === keys)) {
                var style = getComputedStyle(part);
                height -= part.getBoundingClientRect().height + parseFloat(style.marginTop) +
                    parseFloat(style.marginBottom);
            }
        }
        if (beside) {
            var sides = main.querySelectorAll('.side');
            width = document.documentElement.clientWidth -
                2 * (parseFloat(getComputedStyle(main).columnGap) || 0);
            for (var i = 0; i < sides.length; ++i) {
                width -= sides[i].getBoundingClientRect().width;
            }
        }
        return { width: Math.max(width, 1), height: Math.max(height, 1) };
    }

    // The largest size that fits: a whole number of device pixels per screen pixel, unless
    // on a phone that leaves much of the room empty; then a fraction, each device pixel still
    // one screen pixel's colour.
    function fitOnce() {
        var ratio = window.devicePixelRatio || 1;
        var space = room();
        var scale = Math.min(space.width * ratio / WIDTH, space.height * ratio / HEIGHT);
        var whole = Math.floor(scale);
        if (whole < 1 || (phone.matches && whole * whole < (1 - MOST_UNUSED) * scale * scale)) {
            // Whole device pixels, so that the edges of the screen stay sharp.
            canvas.style.width = (Math.floor(WIDTH * scale) / ratio) + 'px';
            canvas.style.height = (Math.floor(HEIGHT * scale) / ratio) + 'px';
        } else {
            canvas.style.width = (WIDTH * whole / ratio) + 'px';
            canvas.style.height = (HEIGHT * whole / ratio) + 'px';
        }
    }

    // The text beside the screen may wrap anew at its new width: fitted again until it stays.
    function fit() {
        for (var i = 0; i < 3; ++i) {
            var before = canvas.style.width;
            fitOnce();
            if (canvas.style.width === before) {
                return;
            }
        }
    }

    // A window moved to a display of another pixel density has a new ratio but often no
    // resize.
    function watchRatio() {
        var query = window.matchMedia('(resolution: ' + window.devicePixelRatio + 'dppx)');
        query.addEventListener('change', function () {
            fit();
            watchRatio();
        }, { once: true });
    }

    // Each glyph as 16 rows of 9 bits, bit x set where the font covers pixel x. The build
    // packs each glyph as its 16 rows of the first 8 pixels, a byte a row, then the ninth
    // pixel of each row as 16 bits.
    function unpackGlyphs(packed, codes) {
        var bytes = atob(packed);
        glyphs = new Uint16Array(codes * GLYPH_HEIGHT);
        for (var code = 0; code < codes; ++code) {
            var at = code * (GLYPH_HEIGHT + 2);
            var ninth = bytes.charCodeAt(at + GLYPH_HEIGHT) |
                bytes.charCodeAt(at + GLYPH_HEIGHT + 1) << 8;
            for (var y = 0; y < GLYPH_HEIGHT; ++y) {
                glyphs[code * GLYPH_HEIGHT + y] = bytes.charCodeAt(at + y) |
                    ((ninth >> y) & 1) << 8;
            }
        }
    }

    // The code of each character a key can type; the glyphs of the control codes are no keys.
    function mapCharacters(unicode) {
        for (var code = 32; code < unicode.length; ++code) {
            toCode[String.fromCodePoint(unicode[code])] = code;
        }
    }

    // rows, columns: the screen's size at its widest; unicode: the character of each code
    // page 437 code; palette: the colours, 0xRRGGBB; take: asks the program for a snapshot.
    function start(rows, columns, unicode, palette, take) {
        WIDTH = columns * GLYPH_WIDTH;
        HEIGHT = rows * GLYPH_HEIGHT;
        takeSnapshot = take;
        canvas = document.getElementById('screen');
        context = canvas.getContext('2d', { alpha: false });
        canvas.width = WIDTH;
        canvas.height = HEIGHT;
        image = context.createImageData(WIDTH, HEIGHT);
        pixels = new Uint32Array(image.data.buffer);
        var littleEndian = new Uint8Array(new Uint32Array([1]).buffer)[0] === 1;
        colours = new Uint32Array(palette.length);
        for (var i = 0; i < palette.length; ++i) {
            var rgb = palette[i];
            var r = rgb >> 16, g = (rgb >> 8) & 255, b = rgb & 255;
            colours[i] = littleEndian ? (0xFF000000 | (b << 16) | (g << 8) | r) >>> 0
                : ((r << 24) | (g << 16) | (b << 8) | 0xFF) >>> 0;
        }
        pixels.fill(colours[0]);
        unpackGlyphs(vorlaskGlyphs, unicode.length);
        mapCharacters(unicode);
        // Keys typed while the program started are taken as they would be now.
        early.splice(0).forEach(function (event) {
            var packed = pcKey(event);
            if (packed >= 0) {
                push(packed);
            }
        });
        fit();
        window.addEventListener('resize', fit);
        watchRatio();
    }

    // cells: the cells to draw, each field a plane (see host.js).
    function draw(cells, columns, whole) {
        var cellWidth = WIDTH / columns, step = cellWidth / GLYPH_WIDTH;
        if (whole) {
            pixels.fill(colours[0]);
        }
        var left = WIDTH, top = HEIGHT, right = 0, bottom = 0;
        for (var i = 0; i < cells.count; ++i) {
            var x0 = cells.columns[i] * cellWidth, y0 = cells.rows[i] * GLYPH_HEIGHT;
            var glyph = cells.codes[i] * GLYPH_HEIGHT;
            var fg = colours[cells.foregrounds[i]], bg = colours[cells.backgrounds[i]];
            for (var y = 0; y < GLYPH_HEIGHT; ++y) {
                var bits = glyphs[glyph + y], at = (y0 + y) * WIDTH + x0;
                for (var x = 0; x < cellWidth; ++x) {
                    pixels[at + x] = (bits >> ((x / step) | 0)) & 1 ? fg : bg;
                }
            }
            left = Math.min(left, x0);
            top = Math.min(top, y0);
            right = Math.max(right, x0 + cellWidth);
            bottom = Math.max(bottom, y0 + GLYPH_HEIGHT);
        }
        if (whole) {
            left = 0; top = 0; right = WIDTH; bottom = HEIGHT;
        }
        context.putImageData(image, 0, 0, left, top, right - left, bottom - top);
        if (firstDraw) {
            firstDraw = false;
            performance.mark('vorlask-first-draw');
            keepForOffline();
        }
    }

    // Served over http(s), the site is kept by the browser for use offline; from disk there
    // is nothing to keep.
    function keepForOffline() {
        if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol)) {
            navigator.serviceWorker.register('sw.js').catch(function () {});
        }
    }

    // The program, gzipped, comes inlined (vorlaskWasm, base64) so that the page needs no
    // fetch, which a page opened from disk may not make.
    function instantiate(imports, receive) {
        var bytes = atob(vorlaskWasm), packed = new Uint8Array(bytes.length);
        for (var i = 0; i < bytes.length; ++i) {
            packed[i] = bytes.charCodeAt(i);
        }
        var stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'));
        new Response(stream).arrayBuffer().then(function (wasm) {
            return WebAssembly.instantiate(wasm, imports);
        }).then(function (result) {
            receive(result.instance, result.module);
        }, function () {
            fail('damaged');
        });
        return {};
    }

    if (typeof WebAssembly !== 'object' || typeof DecompressionStream !== 'function') {
        fail('browser');
    }
    Module['instantiateWasm'] = instantiate;
    Module['onAbort'] = function () {
        fail('damaged');
    };
    document.addEventListener('keydown', onKeyDown);
    if (document.readyState === 'loading') {
        document.addEventListener('DOMContentLoaded', setUpOnScreenKeys);
    } else {
        setUpOnScreenKeys();
    }

    // Every cell of the screen, as the program hands it over for screen().
    function receiveSnapshot(cells, columns) {
        var rows = [];
        for (var i = 0; i < cells.count; ++i) {
            var row = rows[cells.rows[i]] || (rows[cells.rows[i]] = []);
            row[cells.columns[i]] = [cells.codes[i], cells.foregrounds[i], cells.backgrounds[i]];
        }
        snapshot = { columns: columns, cells: rows };
    }

    function showStatus(text) {
        var status = document.getElementById('status');
        if (status) {
            status.textContent = text;
        }
    }

    return {
        start: start,
        nameKey: function (name, packed) { namedKeys[name] = packed; },
        draw: draw,
        snapshot: receiveSnapshot,
        hasKey: function () { return queue.length > 0 ? 1 : 0; },
        takeKey: function () { return queue.length > 0 ? queue.shift() : -1; },
        awaitKey: function (wake) {
            api.waiting = true;
            wakeUp = wake;
        },
        setEnded: function (ended) {
            api.ended = ended;
            showStatus(ended ? 'The game has ended. Press any key to play again.' : '');
        },
    };
})();
