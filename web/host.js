// The calls the C++ host makes into the page (page_*.js). Every size comes from the program,
// every table as plain numbers. The waits hand control back to the browser until a key
// arrives. Each entry is a function expression: the linker names it by its keyword.
mergeInto(LibraryManager.library, {
    // Cells as the program hands them, a field a plane of `count` bytes.
    $vorlaskCells: function (rows, columns, codes, foregrounds, backgrounds, count) {
        const plane = (at) => HEAPU8.subarray(at, at + count);
        return { count, rows: plane(rows), columns: plane(columns), codes: plane(codes),
            foregrounds: plane(foregrounds), backgrounds: plane(backgrounds) };
    },
    vorlask_js_start: function (host, rows, columns, unicode, codes, palette, colours,
        pressFlag) {
        const words = (at, count) => HEAPU32.subarray(at >> 2, (at >> 2) + count);
        vorlaskLoading.start(rows, columns, words(unicode, codes), words(palette, colours),
            () => _vorlask_snapshot(host), pressFlag,
            (row, column) => _vorlask_press_types(host, row, column));
    },
    vorlask_js_name_key: function (name, packed) {
        // Key names are ASCII.
        let text = '';
        for (let at = name; HEAPU8[at] !== 0; ++at) {
            text += String.fromCharCode(HEAPU8[at]);
        }
        vorlaskKeys.name(text, packed);
    },
    vorlask_js_await_key: function () {
        return Asyncify.handleSleep((wakeUp) => vorlaskKeys.await(wakeUp));
    },
    vorlask_js_has_key: function () {
        return vorlaskKeys.has();
    },
    vorlask_js_take_key: function () {
        return vorlaskKeys.take();
    },
    vorlask_js_seconds_since_midnight: function () {
        const now = new Date();
        return now.getHours() * 3600 + now.getMinutes() * 60 + now.getSeconds() +
            now.getMilliseconds() / 1000;
    },
    vorlask_js_draw__deps: ['$vorlaskCells'],
    vorlask_js_draw: function (rows, columns, codes, foregrounds, backgrounds, count,
        screenColumns, whole) {
        vorlaskDrawing.draw(vorlaskCells(rows, columns, codes, foregrounds, backgrounds, count),
            screenColumns, whole !== 0);
        vorlaskPointer.drawn(screenColumns);
    },
    vorlask_js_snapshot__deps: ['$vorlaskCells'],
    vorlask_js_snapshot: function (rows, columns, codes, foregrounds, backgrounds, count,
        screenColumns) {
        vorlaskInterface.receive(
            vorlaskCells(rows, columns, codes, foregrounds, backgrounds, count), screenColumns);
    },
    vorlask_js_say: function (words, keys) {
        // Words are UTF-8, each ended by a zero.
        const text = (at) => {
            let end = at;
            while (HEAPU8[end] !== 0) {
                ++end;
            }
            return new TextDecoder().decode(HEAPU8.subarray(at, end));
        };
        vorlaskSpeech.say(text(words), text(keys));
    },
    vorlask_js_set_ended: function (ended) {
        vorlaskLoading.ended(ended !== 0);
    },
});
