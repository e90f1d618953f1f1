// The program's life on the page: its WebAssembly unpacked and started, what it needs set up
// as it starts, the icon and the site kept once the title is drawn, and under the screen why
// it cannot start or that it has ended.
const vorlaskLoading = (() => {
    'use strict';
    const fail = vorlaskFail;

    // Once the title is drawn, what the game needs no sooner: the page's icon, and served over
    // http(s), the manifest that says how a phone keeps the site on its home screen and the
    // worker that keeps it for use offline. From disk there is nothing to keep, and the
    // browser refuses to read the manifest.
    const link = (rel, href) => document.head.appendChild(
        Object.assign(document.createElement('link'), { rel, href }));
    const afterTitle = () => {
        link('icon', 'icon-192.png');
        link('apple-touch-icon', 'icon-192.png');
        if (!/^https?:$/.test(location.protocol)) {
            return;
        }
        link('manifest', 'manifest.webmanifest');
        if ('serviceWorker' in navigator) {
            navigator.serviceWorker.register('sw.js').catch(() => {});
        }
    };

    // The program comes gzipped, in base64, in vorlask.js, which calls vorlaskRun with it: a
    // script, so that a page opened from disk needs no fetch, which it may not make. Its
    // glyphs are a section of it.
    let glyphs = null;
    window.vorlaskRun = (inlined) => {
        if (typeof WebAssembly !== 'object' || typeof DecompressionStream !== 'function') {
            fail('browser');
            return;
        }
        const packed = Uint8Array.from(atob(inlined), (c) => c.charCodeAt(0));
        const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'));
        new Response(stream).arrayBuffer()
            .then((wasm) => vorlaskProgram.run(wasm, (module) => {
                glyphs = new Uint8Array(WebAssembly.Module.customSections(module, 'glyphs')[0]);
            }, () => fail('damaged')))
            .catch(() => fail('damaged'));
    };
    vorlaskKeys.listen();

    return {
        // rows, columns: the screen's size at its widest; unicode: the character of each code
        // page 437 code; palette: the colours, 0xRRGGBB; take: asks the program for a
        // snapshot; pressFlag, pressTypes: as vorlaskPointer takes them.
        start: (rows, columns, unicode, palette, take, pressFlag, pressTypes) => {
            vorlaskInterface.start(take, palette);
            const canvas = vorlaskDrawing.start(rows, columns, glyphs, palette, afterTitle);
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
