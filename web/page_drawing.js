// The screen drawn into the canvas, cell by cell, in the PC's font and colours.
const vorlaskDrawing = (() => {
    'use strict';
    const GLYPH_WIDTH = 9, GLYPH_HEIGHT = 16;
    let width, height, context, image, pixels, glyphs, colours, firstDrawn;

    // The line-drawing characters, whose ninth column repeats their eighth; elsewhere it is
    // blank.
    const LINE_DRAWING_FIRST = 0xC0, LINE_DRAWING_LAST = 0xDF;

    // Each glyph as 16 rows of 9 bits, bit x set where the font covers pixel x, from the
    // build's 16 rows of the first 8 pixels, a byte a row.
    const unpackGlyphs = (packed) => {
        glyphs = Uint16Array.from(packed, (bits, at) => {
            const code = at / GLYPH_HEIGHT | 0;
            const lines = code >= LINE_DRAWING_FIRST && code <= LINE_DRAWING_LAST;
            return bits | (lines ? (bits & 0x80) << 1 : 0);
        });
    };

    // Each colour, 0xRRGGBB, as the canvas's pixels hold it.
    const toPixels = (palette) => {
        const littleEndian = new Uint8Array(new Uint32Array([1]).buffer)[0] === 1;
        return Uint32Array.from(palette, (rgb) => {
            const r = rgb >> 16, g = (rgb >> 8) & 255, b = rgb & 255;
            return littleEndian ? (0xFF000000 | (b << 16) | (g << 8) | r) >>> 0
                : ((r << 24) | (g << 16) | (b << 8) | 0xFF) >>> 0;
        });
    };

    return {
        glyphs: () => glyphs,

        // rows, columns: the screen's size at its widest; packed: the glyphs the build drew,
        // 16 bytes each; palette: the colours, 0xRRGGBB; drawn: called after the first draw.
        // Returns the canvas.
        start: (rows, columns, packed, palette, drawn) => {
            width = columns * GLYPH_WIDTH;
            height = rows * GLYPH_HEIGHT;
            firstDrawn = drawn;
            const canvas = document.getElementById('screen');
            // Kept in memory, as a canvas that is read: the page only ever puts whole pixels,
            // and WebKit would otherwise start its GPU process for the first of them, which
            // takes longer than the rest of the start.
            context = canvas.getContext('2d', { alpha: false, willReadFrequently: true });
            canvas.width = width;
            canvas.height = height;
            image = context.createImageData(width, height);
            pixels = new Uint32Array(image.data.buffer);
            colours = toPixels(palette);
            pixels.fill(colours[0]);
            unpackGlyphs(packed);
            return canvas;
        },

        // cells: the cells to draw, each field a plane (see host.js); whole: every cell of
        // the screen, which may have changed its width.
        draw: (cells, columns, whole) => {
            const cellWidth = width / columns, step = cellWidth / GLYPH_WIDTH;
            if (whole) {
                pixels.fill(colours[0]);
            }
            let left = width, top = height, right = 0, bottom = 0;
            for (let i = 0; i < cells.count; ++i) {
                const x0 = cells.columns[i] * cellWidth, y0 = cells.rows[i] * GLYPH_HEIGHT;
                const glyph = cells.codes[i] * GLYPH_HEIGHT;
                const fg = colours[cells.foregrounds[i]], bg = colours[cells.backgrounds[i]];
                // A row in the background's colour, then the font's pixels over it, each
                // `step` pixels wide: most rows of most cells are blank, and the first screen
                // is drawn before the browser has compiled this loop.
                for (let y = 0; y < GLYPH_HEIGHT; ++y) {
                    const bits = glyphs[glyph + y], at = (y0 + y) * width + x0;
                    pixels.fill(bg, at, at + cellWidth);
                    for (let x = 0; bits >> x; ++x) {
                        if ((bits >> x) & 1) {
                            pixels.fill(fg, at + Math.ceil(x * step),
                                at + Math.ceil((x + 1) * step));
                        }
                    }
                }
                left = Math.min(left, x0);
                top = Math.min(top, y0);
                right = Math.max(right, x0 + cellWidth);
                bottom = Math.max(bottom, y0 + GLYPH_HEIGHT);
            }
            if (whole) {
                [left, top, right, bottom] = [0, 0, width, height];
            }
            context.putImageData(image, 0, 0, left, top, right - left, bottom - top);
            if (firstDrawn) {
                performance.mark('vorlask-first-draw');
                firstDrawn();
                firstDrawn = null;
            }
        },
    };
})();
