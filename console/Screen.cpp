/*
 * Keeps a text screen in memory the way the PC's own text mode behaves: writing goes through put,
 * which stores a cell in the current colours and advances the cursor, and lineEnd, which moves
 * down or scrolls. Cells and cursor are changed together with the revision count where a cell
 * changes, so a host comparing counts misses nothing. Requests out of range are clamped or
 * counted, not refused with an error.
 */
#include "console/Screen.h"

#include <algorithm>
#include <string>

#include "console/Decimal.h"

namespace vorlask {

namespace {
constexpr int kLastPlayRow = 23;

std::uint8_t clampColour(int colour, int highest) {
    return static_cast<std::uint8_t>(std::clamp(colour, 0, highest));
}
}  // namespace

Screen::Screen() {
    for (int row = 1; row <= kRows; ++row) {
        blankRow(row, kGreyOnBlack);
    }
}

void Screen::setMode(int columns, int rows) {
    if (rows != kRows || (columns != 40 && columns != kMaxColumns)) {
        ++unsupportedModes_;
        return;
    }
    // Asking for the mode already set keeps the cells, the cursor and both counts.
    if (columns == columns_) {
        return;
    }
    columns_ = columns;
    for (int row = 1; row <= kRows; ++row) {
        blankRow(row, kGreyOnBlack);
    }
    cursorRow_ = 1;
    cursorColumn_ = 1;
    ++revision_;
    ++blankings_;
}

void Screen::setColour(int foreground) { foreground_ = clampColour(foreground, 15); }

void Screen::setColour(int foreground, int background) {
    foreground_ = clampColour(foreground, 15);
    background_ = clampColour(background, 7);
}

void Screen::clear() {
    for (int row = 1; row <= kScrollBottom; ++row) {
        blankRow(row, Cell{' ', foreground_, background_});
    }
    cursorRow_ = 1;
    cursorColumn_ = 1;
    ++revision_;
    ++blankings_;
}

void Screen::moveCursor(int row, int column) {
    cursorRow_ = std::clamp(row, 1, kRows);
    cursorColumn_ = std::clamp(column, 1, columns_);
}

void Screen::printCodesInline(std::string_view codes) {
    for (const char code : codes) {
        put(static_cast<std::uint8_t>(code));
    }
}

void Screen::printCodes(std::string_view codes) {
    printCodesInline(codes);
    lineEnd();
}

void Screen::printNumber(std::int16_t n) {
    // As an int, -32768 can be negated without overflow.
    const int value = n;
    std::string text = value < 0 ? "-" : " ";
    text += decimal(value < 0 ? -value : value);
    text += ' ';
    printCodes(text);
}

void Screen::put(std::uint8_t code) {
    // The wrap waits for the next code: after a cell in column 80 the cursor stands at 81, so a
    // line end there moves down one row, not two.
    if (cursorColumn_ > columns_) {
        // The PC wraps a text that runs past the last column; the game never does that.
        ++overruns_;
        lineEnd();
    }
    if (cursorRow_ > kLastPlayRow) {
        ++writesBelowPlayArea_;
    }
    cells_[cursorRow_ - 1][cursorColumn_ - 1] = Cell{code, foreground_, background_};
    ++cursorColumn_;
    ++revision_;
}

void Screen::lineEnd() {
    cursorColumn_ = 1;
    if (cursorRow_ < kScrollBottom) {
        ++cursorRow_;
        return;
    }
    if (cursorRow_ > kScrollBottom) {
        return;  // row 25 has no row below it inside the scroll window
    }
    ++scrolls_;
    // Rows 2 to 24 move to rows 1 to 23; copying forwards is right because the target starts
    // before the source.
    std::copy(cells_.begin() + 1, cells_.begin() + kScrollBottom, cells_.begin());
    blankRow(kScrollBottom, Cell{' ', foreground_, background_});
    ++revision_;
}

void Screen::blankRow(int row, Cell blank) { cells_[row - 1].fill(blank); }

}  // namespace vorlask
