// window.vorlask, the page as tests see it: whether the program waits for a key, whether it
// has ended, the screen as last presented, the colours the program draws it in and the glyphs
// as the page draws them.
const vorlaskInterface = (() => {
    'use strict';
    let takeSnapshot = null, snapshot = null, colours = [];

    const api = {
        waiting: false,
        ended: false,
        // {columns, cells: its rows of [code, fg, bg]}, taken from the program when asked;
        // before the program runs, no columns and no rows.
        screen: () => {
            if (!takeSnapshot) {
                return { columns: 0, cells: [] };
            }
            takeSnapshot();
            const taken = snapshot;
            snapshot = null;
            return taken;
        },
        // The colours as the program gave them, 0xRRGGBB.
        get palette() {
            return [...colours];
        },
        // Each glyph's 16 rows of 9 bits, bit x set for a pixel x drawn in the foreground.
        get glyphs() {
            return [...vorlaskDrawing.glyphs()];
        },
    };
    window.vorlask = api;

    return {
        api,
        // take: asks the program for a snapshot; palette: its colours.
        start: (take, palette) => {
            takeSnapshot = take;
            colours = [...palette];
        },
        // Every cell of the screen, as the program hands it over for screen().
        receive: (cells, columns) => {
            const rows = [];
            for (let i = 0; i < cells.count; ++i) {
                const row = rows[cells.rows[i]] || (rows[cells.rows[i]] = []);
                row[cells.columns[i]] = [cells.codes[i], cells.foregrounds[i],
                    cells.backgrounds[i]];
            }
            snapshot = { columns, cells: rows };
        },
    };
})();
