// The page around the game: the canvas that shows the screen in the PC's font and colours,
// the keys, and window.vorlask for tests.
var vorlaskPage = (function () {
    'use strict';
    var ROWS = 25, COLUMNS = 80, GLYPH_WIDTH = 9, GLYPH_HEIGHT = 16, BASELINE = 12;
    var WIDTH = COLUMNS * GLYPH_WIDTH, HEIGHT = ROWS * GLYPH_HEIGHT;
    var FONT_FILE = 'Px_IBM_VGA9.ttf';

    var fontLoad = typeof FontFace === 'undefined'
        ? Promise.reject(new Error('this browser cannot load fonts'))
        : new FontFace('VorlaskVGA', 'url(' + FONT_FILE + ')').load();
    fontLoad.catch(function () {});

    var canvas, context, image, pixels, glyphs, colours = new Uint32Array(16);
    var queue = [], wakeUp = null, shown = null, shownColumns = 80, firstDraw = true;
    var toCode = {}, namedKeys = {};

    var api = {
        waiting: false,
        ended: false,
        // The screen as last presented: {columns, cells: 25 rows of [code, fg, bg]}.
        screen: function () {
            var cells = [];
            for (var row = 0; row < ROWS; ++row) {
                var line = [];
                for (var column = 0; column < shownColumns; ++column) {
                    var at = (row * COLUMNS + column) * 3;
                    line.push(shown ? [shown[at], shown[at + 1], shown[at + 2]] : [32, 7, 0]);
                }
                cells.push(line);
            }
            return { columns: shownColumns, cells: cells };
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

    // The PC's key for a key event, packed as character | scan code << 8; -1 for a key that
    // stays the browser's or that the PC has no key for.
    function pcKey(event) {
        var key = event.key;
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
        var packed = pcKey(event);
        if (packed < 0) {
            return;
        }
        event.preventDefault();
        push(packed);
    }

    function setUpOnScreenKeys() {
        var keys = document.getElementById('keys');
        if (!keys) {
            return;
        }
        keys.addEventListener('click', function (event) {
            var code = event.target.getAttribute('data-code');
            if (code !== null) {
                event.preventDefault();
                push(Number(code));
            }
        });
    }

    // The largest whole number of device pixels per screen pixel that fits the window.
    function fit() {
        var ratio = window.devicePixelRatio || 1;
        var room = canvas.parentElement.getBoundingClientRect();
        var reserved = document.body.scrollHeight - canvas.getBoundingClientRect().height;
        var width = Math.max(room.width, 1) * ratio;
        var height = Math.max(window.innerHeight - reserved, 1) * ratio;
        var scale = Math.floor(Math.min(width / WIDTH, height / HEIGHT));
        if (scale >= 1) {
            canvas.style.width = (WIDTH * scale / ratio) + 'px';
            canvas.style.height = (HEIGHT * scale / ratio) + 'px';
        } else {
            canvas.style.width = '100%';
            canvas.style.height = 'auto';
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

    // Each glyph once, as 16 rows of 9 bits: a pixel is set where the font covers it.
    function rasterise(unicode) {
        var cell = document.createElement('canvas');
        cell.width = GLYPH_WIDTH;
        cell.height = GLYPH_HEIGHT;
        var pen = cell.getContext('2d', { willReadFrequently: true });
        pen.font = GLYPH_HEIGHT + 'px VorlaskVGA';
        pen.textBaseline = 'alphabetic';
        pen.fillStyle = '#fff';
        glyphs = new Uint16Array(256 * GLYPH_HEIGHT);
        for (var code = 0; code < 256; ++code) {
            pen.clearRect(0, 0, GLYPH_WIDTH, GLYPH_HEIGHT);
            pen.fillText(String.fromCodePoint(unicode[code]), 0, BASELINE);
            var alpha = pen.getImageData(0, 0, GLYPH_WIDTH, GLYPH_HEIGHT).data;
            for (var y = 0; y < GLYPH_HEIGHT; ++y) {
                var bits = 0;
                for (var x = 0; x < GLYPH_WIDTH; ++x) {
                    if (alpha[(y * GLYPH_WIDTH + x) * 4 + 3] >= 128) {
                        bits |= 1 << x;
                    }
                }
                glyphs[code * GLYPH_HEIGHT + y] = bits;
            }
        }
    }

    // The code of each character a key can type; the glyphs of the control codes are no keys.
    function mapCharacters(unicode) {
        for (var code = 32; code < 256; ++code) {
            toCode[String.fromCodePoint(unicode[code])] = code;
        }
    }

    // unicode: the character of each code page 437 code; palette: the 16 colours, 0xRRGGBB;
    // keys: the packed key of each key name that the page takes.
    function start(unicode, palette, keys) {
        namedKeys = keys;
        canvas = document.getElementById('screen');
        context = canvas.getContext('2d', { alpha: false });
        canvas.width = WIDTH;
        canvas.height = HEIGHT;
        image = context.createImageData(WIDTH, HEIGHT);
        pixels = new Uint32Array(image.data.buffer);
        var littleEndian = new Uint8Array(new Uint32Array([1]).buffer)[0] === 1;
        for (var i = 0; i < 16; ++i) {
            var rgb = palette[i];
            var r = rgb >> 16, g = (rgb >> 8) & 255, b = rgb & 255;
            colours[i] = littleEndian ? (0xFF000000 | (b << 16) | (g << 8) | r) >>> 0
                : ((r << 24) | (g << 16) | (b << 8) | 0xFF) >>> 0;
        }
        pixels.fill(colours[0]);
        // Keys typed while the font loads are taken as they will be once it is there.
        mapCharacters(unicode);
        fit();
        window.addEventListener('resize', fit);
        watchRatio();
        document.addEventListener('keydown', onKeyDown);
        setUpOnScreenKeys();
        return fontLoad.then(function (face) {
            document.fonts.add(face);
            rasterise(unicode);
        }, function (error) {
            showStatus('The font ' + FONT_FILE + ' could not be loaded.');
            throw error;
        });
    }

    function draw(cells, columns, whole, screen) {
        var cellWidth = COLUMNS / columns * GLYPH_WIDTH, step = cellWidth / GLYPH_WIDTH;
        if (whole) {
            pixels.fill(colours[0]);
        }
        var left = WIDTH, top = HEIGHT, right = 0, bottom = 0;
        for (var i = 0; i < cells.length; i += 5) {
            var x0 = cells[i + 1] * cellWidth, y0 = cells[i] * GLYPH_HEIGHT;
            var glyph = cells[i + 2] * GLYPH_HEIGHT;
            var fg = colours[cells[i + 3]], bg = colours[cells[i + 4]];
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
        shown = screen;
        shownColumns = columns;
        if (firstDraw) {
            firstDraw = false;
            performance.mark('vorlask-first-draw');
        }
    }

    function showStatus(text) {
        var status = document.getElementById('status');
        if (status) {
            status.textContent = text;
        }
    }

    return {
        start: start,
        draw: draw,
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
