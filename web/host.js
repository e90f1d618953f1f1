// The calls the C++ host makes into the page (page_*.js), by the names the program imports
// them under. Every size comes from the program, every table as plain numbers. The waits
// hand control back to the browser until a key arrives, or the pause is over.
const vorlaskHost = (program) => {
    'use strict';
    const bytes = (at, count) => program.bytes().subarray(at, at + count);
    // A text ended by a zero; key names are ASCII, words UTF-8.
    const text = (at) => {
        const memory = program.bytes();
        return new TextDecoder().decode(memory.subarray(at, memory.indexOf(0, at)));
    };
    // Cells as the program hands them, a field a plane of `count` bytes.
    const cells = (rows, columns, codes, foregrounds, backgrounds, count) => ({ count,
        rows: bytes(rows, count), columns: bytes(columns, count), codes: bytes(codes, count),
        foregrounds: bytes(foregrounds, count), backgrounds: bytes(backgrounds, count) });
    const words = (at, count) => new Uint32Array(program.bytes().buffer, at, count);
    const seconds = () => {
        const now = new Date();
        return now.getHours() * 3600 + now.getMinutes() * 60 + now.getSeconds() +
            now.getMilliseconds() / 1000;
    };

    return {
        vorlask_js_start: (host, rows, columns, unicode, codes, palette, colours, pressFlag) =>
            vorlaskLoading.start(rows, columns, words(unicode, codes), words(palette, colours),
                () => program.calls().vorlask_snapshot(host), pressFlag,
                (row, column) => program.calls().vorlask_press_types(host, row, column)),
        vorlask_js_name_key: (name, packed) => vorlaskKeys.name(text(name), packed),
        vorlask_js_await_key: () => program.wait((wakeUp) => vorlaskKeys.await(wakeUp)),
        vorlask_js_has_key: () => vorlaskKeys.has(),
        vorlask_js_take_key: () => vorlaskKeys.take(),
        vorlask_js_seconds_since_midnight: seconds,
        vorlask_js_draw: (rows, columns, codes, foregrounds, backgrounds, count, screenColumns,
            whole) => {
            vorlaskDrawing.draw(cells(rows, columns, codes, foregrounds, backgrounds, count),
                screenColumns, whole !== 0);
            vorlaskPointer.drawn(screenColumns);
        },
        vorlask_js_snapshot: (rows, columns, codes, foregrounds, backgrounds, count,
            screenColumns) => vorlaskInterface.receive(
            cells(rows, columns, codes, foregrounds, backgrounds, count), screenColumns),
        vorlask_js_say: (spoken, keys) => vorlaskSpeech.say(text(spoken), text(keys)),
        vorlask_js_set_ended: (ended) => vorlaskLoading.ended(ended !== 0),
        // What the C and C++ libraries ask of the page: a pause, the time, and a stop when
        // the program fails.
        emscripten_sleep: (ms) => program.wait((wakeUp) => setTimeout(wakeUp, ms)),
        time: (at) => {
            const now = Math.floor(Date.now() / 1000);
            if (at) {
                words(at, 1)[0] = now;
            }
            return now;
        },
        abort: () => program.abort(),
    };
};
