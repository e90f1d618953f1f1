// The calls the C++ host makes into the page (page.js). Every size comes from the program,
// every table as plain numbers. The waits hand control back to the browser until a key
// arrives.
mergeInto(LibraryManager.library, {
    // Cells as the program hands them, a field a plane of `count` bytes.
    $vorlaskCells: function (rows, columns, codes, foregrounds, backgrounds, count) {
        var plane = function (at) { return HEAPU8.subarray(at, at + count); };
        return { count: count, rows: plane(rows), columns: plane(columns), codes: plane(codes),
            foregrounds: plane(foregrounds), backgrounds: plane(backgrounds) };
    },
    vorlask_js_start: function (host, rows, columns, unicode, codes, palette, colours) {
        vorlaskPage.start(rows, columns, HEAPU32.subarray(unicode >> 2, (unicode >> 2) + codes),
            HEAPU32.subarray(palette >> 2, (palette >> 2) + colours), function () {
                _vorlask_snapshot(host);
            });
    },
    vorlask_js_name_key: function (name, packed) {
        // Key names are ASCII.
        var text = '';
        for (var at = name; HEAPU8[at] !== 0; ++at) {
            text += String.fromCharCode(HEAPU8[at]);
        }
        vorlaskPage.nameKey(text, packed);
    },
    vorlask_js_await_key: function () {
        return Asyncify.handleSleep(function (wakeUp) {
            vorlaskPage.awaitKey(wakeUp);
        });
    },
    vorlask_js_has_key: function () {
        return vorlaskPage.hasKey();
    },
    vorlask_js_take_key: function () {
        return vorlaskPage.takeKey();
    },
    vorlask_js_seconds_since_midnight: function () {
        var now = new Date();
        return now.getHours() * 3600 + now.getMinutes() * 60 + now.getSeconds() +
            now.getMilliseconds() / 1000;
    },
    vorlask_js_draw__deps: ['$vorlaskCells'],
    vorlask_js_draw: function (rows, columns, codes, foregrounds, backgrounds, count,
        screenColumns, whole) {
        vorlaskPage.draw(vorlaskCells(rows, columns, codes, foregrounds, backgrounds, count),
            screenColumns, whole !== 0);
    },
    vorlask_js_snapshot__deps: ['$vorlaskCells'],
    vorlask_js_snapshot: function (rows, columns, codes, foregrounds, backgrounds, count,
        screenColumns) {
        vorlaskPage.snapshot(vorlaskCells(rows, columns, codes, foregrounds, backgrounds, count),
            screenColumns);
    },
    vorlask_js_set_ended: function (ended) {
        vorlaskPage.setEnded(ended !== 0);
    },
});
