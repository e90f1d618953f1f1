// Presses of the pointer (mouse, pen, finger) on the screen: each sent as it lands, as the
// cell under it, in order with the keys; over a cell where a press does something the
// pointer shows a hand.
const vorlaskPointer = (() => {
    'use strict';
    let canvas = null, rows = 0, columns = 0, pressFlag = 0, pressTypes = null;
    let over = null, refreshing = false;

    // The cell (1-based) of the screen under a point of the window, from where the canvas
    // stands and how large it is shown; null off the screen.
    const cellAt = (x, y) => {
        const box = canvas.getBoundingClientRect();
        const row = Math.floor((y - box.top) / box.height * rows) + 1;
        const column = Math.floor((x - box.left) / box.width * columns) + 1;
        return row >= 1 && row <= rows && column >= 1 && column <= columns
            ? { row, column } : null;
    };

    const showHand = () => {
        refreshing = false;
        const hand = over && pressTypes(over.row, over.column) !== 0;
        canvas.style.cursor = hand ? 'pointer' : '';
    };

    // Asked once the program has handed control back, never while it draws.
    const refresh = () => {
        if (!refreshing) {
            refreshing = true;
            setTimeout(showHand, 0);
        }
    };

    const sameCell = (a, b) => a === b || (a !== null && b !== null && a.row === b.row &&
        a.column === b.column);

    const onMove = (event) => {
        const cell = cellAt(event.clientX, event.clientY);
        if (!sameCell(cell, over)) {
            over = cell;
            refresh();
        }
    };

    const onDown = (event) => {
        if (!event.isPrimary || event.button !== 0 || columns === 0) {
            return;
        }
        const cell = cellAt(event.clientX, event.clientY);
        if (cell) {
            event.preventDefault();
            canvas.parentElement.focus({ preventScroll: true });
            vorlaskKeys.send(pressFlag | cell.row << 8 | cell.column);
        }
    };

    return {
        // The screen's canvas and its rows; flag: what marks a press among the keys; types:
        // whether a press on (row, column) does something now.
        start: (screen, screenRows, flag, types) => {
            canvas = screen;
            rows = screenRows;
            pressFlag = flag;
            pressTypes = types;
            canvas.addEventListener('pointerdown', onDown);
            canvas.addEventListener('pointermove', onMove);
            canvas.addEventListener('pointerleave', () => {
                over = null;
                refresh();
            });
        },
        // A screen of this many columns was drawn: what a press does may have changed.
        drawn: (screenColumns) => {
            columns = screenColumns;
            if (over) {
                refresh();
            }
        },
    };
})();
