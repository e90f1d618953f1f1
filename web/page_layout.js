// The screen's size on the page: the largest that fits the room the rest of the page leaves
// it, refitted as the window changes.
const vorlaskLayout = (() => {
    'use strict';
    // A whole number of device pixels per screen pixel, unless it leaves more than this share
    // of the room empty on a phone.
    const MOST_UNUSED = 0.25;
    const phone = window.matchMedia('(pointer: coarse)');
    let canvas, width, height;

    // The room the screen has: the window less what stands above, below and beside it.
    const room = () => {
        const main = canvas.closest('main'), keys = document.getElementById('keys');
        const beside = keys && getComputedStyle(keys).display === 'contents';
        let across = main.getBoundingClientRect().width, down = window.innerHeight;
        for (const part of main.children) {
            if (!part.contains(canvas) && !(beside && part === keys)) {
                const style = getComputedStyle(part);
                down -= part.getBoundingClientRect().height + parseFloat(style.marginTop) +
                    parseFloat(style.marginBottom);
            }
        }
        if (beside) {
            across = document.documentElement.clientWidth -
                2 * (parseFloat(getComputedStyle(main).columnGap) || 0);
            for (const side of main.querySelectorAll('.side')) {
                across -= side.getBoundingClientRect().width;
            }
        }
        return { width: Math.max(across, 1), height: Math.max(down, 1) };
    };

    // Device pixels per screen pixel: a whole number, so that every screen pixel is a square
    // of them, unless on a phone that leaves much of the room empty; then a fraction, each
    // device pixel still one screen pixel's colour. Below one device pixel per screen pixel
    // that colour would drop whole rows and columns of a glyph (a B read as a U): there the
    // browser samples smoothly, every screen pixel blended into the device pixels it covers.
    const fitOnce = () => {
        const ratio = window.devicePixelRatio || 1;
        const space = room();
        const fitting = Math.min(space.width * ratio / width, space.height * ratio / height);
        const whole = Math.floor(fitting);
        const fraction = whole < 1 ||
            (phone.matches && whole * whole < (1 - MOST_UNUSED) * fitting * fitting);
        const scale = fraction ? fitting : whole;
        canvas.style.width = `${Math.floor(width * scale) / ratio}px`;
        canvas.style.height = `${Math.floor(height * scale) / ratio}px`;
        canvas.style.imageRendering = scale < 1 ? 'auto' : '';
    };

    // The text beside the screen may wrap anew at its new width: fitted again until it stays.
    const fit = () => {
        for (let i = 0; i < 3; ++i) {
            const before = canvas.style.width;
            fitOnce();
            if (canvas.style.width === before) {
                return;
            }
        }
    };

    // A window moved to a display of another pixel density has a new ratio but often no
    // resize.
    const watchRatio = () => {
        window.matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`)
            .addEventListener('change', () => {
                fit();
                watchRatio();
            }, { once: true });
    };

    return {
        // The screen's canvas, its size in screen pixels at its widest.
        start: (screen, screenWidth, screenHeight) => {
            canvas = screen;
            width = screenWidth;
            height = screenHeight;
            fit();
            window.addEventListener('resize', fit);
            watchRatio();
        },
    };
})();
