// The calls the C++ host makes into the page (page.js). The waits hand control back to the
// browser until a key arrives.
mergeInto(LibraryManager.library, {
    vorlask_js_start: function (unicode, palette, named, namedCount) {
        // Each named key: a pointer to its ASCII name, then its packed key.
        var keys = {};
        for (var i = 0; i < namedCount; ++i) {
            var name = '';
            for (var at = HEAPU32[(named >> 2) + 2 * i]; HEAPU8[at] !== 0; ++at) {
                name += String.fromCharCode(HEAPU8[at]);
            }
            keys[name] = HEAP32[(named >> 2) + 2 * i + 1];
        }
        vorlaskPage.start(HEAPU32.subarray(unicode >> 2, (unicode >> 2) + 256),
            HEAPU32.subarray(palette >> 2, (palette >> 2) + 16), keys);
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
    vorlask_js_draw: function (cells, count, columns, whole, shown) {
        vorlaskPage.draw(HEAPU8.subarray(cells, cells + count * 5), columns, whole,
            HEAPU8.subarray(shown, shown + 25 * 80 * 3));
    },
    vorlask_js_set_ended: function (ended) {
        vorlaskPage.setEnded(ended !== 0);
    },
});
