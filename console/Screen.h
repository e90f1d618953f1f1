#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vorlask {

// One character cell of the PC text screen: a code page 437 code and its colours.
struct Cell {
    std::uint8_t code = ' ';
    std::uint8_t foreground = 7;  // 0 to 15
    std::uint8_t background = 0;  // 0 to 7

    friend bool operator==(const Cell&, const Cell&) = default;
};

// A blank in grey on black: what a mode switch leaves, and what the screen is left as.
inline constexpr Cell kGreyOnBlack{};

// The in-memory text screen: 25 rows of up to 80 cells in 40- or 80-column mode.
// This is the single truth of what is shown; every host (the terminal, the Windows console,
// the browser page) only mirrors it.
// Rows and columns are 1-based, as the game addresses them.
class Screen {
public:
    static constexpr int kRows = 25;
    static constexpr int kMaxColumns = 80;
    // Line ends scroll rows 1 to kScrollBottom; row 25 sits outside that window.
    static constexpr int kScrollBottom = 24;

    Screen();

    // 40x25 or 80x25, the PC's two text modes; any other is counted and changes nothing.
    void setMode(int columns, int rows);
    void setColour(int foreground);
    void setColour(int foreground, int background);
    void clear();
    void moveCursor(int row, int column);
    // Texts of code page 437 codes, one cell a byte. The console's print takes UTF-8 instead;
    // the names differ so that a UTF-8 text cannot land here and become three cells a glyph.
    void printCodesInline(std::string_view codes);
    void printCodes(std::string_view codes);
    void printNumber(std::int16_t n);

    int columns() const { return columns_; }
    int cursorRow() const { return cursorRow_; }
    int cursorColumn() const { return cursorColumn_; }
    int foreground() const { return foreground_; }
    int background() const { return background_; }
    const Cell& at(int row, int column) const { return cells_[row - 1][column - 1]; }

    // Bumped by every change of a cell or of the mode, so a presenter can skip a frame
    // in which nothing changed.
    std::uint64_t revision() const { return revision_; }
    // Bumped whenever the whole screen is blanked (a mode switch, clear()), so that a host can
    // start again from a blank surface.
    std::uint64_t blankings() const { return blankings_; }

    // What the game must never do; counted so that tests can prove it never happens.
    int scrolls() const { return scrolls_; }
    int overruns() const { return overruns_; }
    int writesBelowPlayArea() const { return writesBelowPlayArea_; }
    int unsupportedModes() const { return unsupportedModes_; }

private:
    void put(std::uint8_t code);
    void lineEnd();
    void blankRow(int row, Cell blank);

    std::array<std::array<Cell, kMaxColumns>, kRows> cells_{};
    int columns_ = 80;
    int cursorRow_ = 1;
    int cursorColumn_ = 1;
    std::uint8_t foreground_ = 7;
    std::uint8_t background_ = 0;
    std::uint64_t revision_ = 0;
    std::uint64_t blankings_ = 0;
    int scrolls_ = 0;
    int overruns_ = 0;
    int writesBelowPlayArea_ = 0;
    int unsupportedModes_ = 0;
};

}  // namespace vorlask
