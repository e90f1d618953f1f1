// The program's life on the page: its WebAssembly unpacked and started, what it needs set up
// as it starts, the site kept for use offline once the title is drawn, and under the screen
// why it cannot start or that it has ended.
const vorlaskLoading = (() => {
    'use strict';
    const fail = typeof vorlaskFail === 'function' ? vorlaskFail : () => {};

    // Served over http(s), the site is kept by the browser for use offline; from disk there
    // is nothing to keep.
    const keepForOffline = () => {
        if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol)) {
            navigator.serviceWorker.register('sw.js').catch(() => {});
        }
    };

    // The program, gzipped, comes inlined (vorlaskWasm, base64) so that the page needs no
    // fetch, which a page opened from disk may not make. Its glyphs are a section of it.
    let glyphs = null;
    const run = () => {
        const packed = Uint8Array.from(atob(vorlaskWasm), (c) => c.charCodeAt(0));
        const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'));
        new Response(stream).arrayBuffer()
            .then((wasm) => vorlaskProgram.run(wasm, (module) => {
                glyphs = new Uint8Array(WebAssembly.Module.customSections(module, 'glyphs')[0]);
            }, () => fail('damaged')))
            .catch(() => fail('damaged'));
    };

    vorlaskKeys.listen();
    if (typeof WebAssembly !== 'object' || typeof DecompressionStream !== 'function') {
        fail('browser');
    } else {
        run();
    }

    return {
        // rows, columns: the screen's size at its widest; unicode: the character of each code
        // page 437 code; palette: the colours, 0xRRGGBB; take: asks the program for a
        // snapshot; pressFlag, pressTypes: as vorlaskPointer takes them.
        start: (rows, columns, unicode, palette, take, pressFlag, pressTypes) => {
            vorlaskInterface.start(take, palette);
            const canvas = vorlaskDrawing.start(rows, columns, glyphs, palette, keepForOffline);
            vorlaskKeys.start(unicode);
            vorlaskLayout.start(canvas, canvas.width, canvas.height);
            vorlaskPointer.start(canvas, rows, pressFlag, pressTypes);
        },
        ended: (ended) => {
            vorlaskInterface.api.ended = ended;
            const status = document.getElementById('status');
            const words = ended ? 'The game has ended. Press any key to play again.' : '';
            if (status) {
                status.textContent = words;
            }
            vorlaskSpeech.say(words, '');
        },
    };
})();
