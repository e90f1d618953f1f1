#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vorlask {

// The sequences of a terminal type that place the cursor and set how text is drawn, as
// terminfo gives them (parameters unformatted); empty where the terminal has none.
struct DrawingSequences {
    std::string cursorAddress;   // cup: row and column
    std::string column;          // hpa
    std::string row;             // vpa
    std::string right;           // cuf: n columns
    std::string left;            // cub: n columns
    std::string up;              // cuu: n rows
    std::string down;            // cud: n rows
    std::string rightOne;        // cuf1
    std::string leftOne;         // cub1
    std::string carriageReturn;  // cr
    std::string normal;          // sgr0
    std::string ownColours;      // op: the terminal's own colours
    std::string bold;
    std::string reverse;              // rev
    std::string lineDrawingOn;        // smacs
    std::string lineDrawingOff;       // rmacs
    std::string foreground;           // setaf
    std::string background;           // setab
    std::string clearScreen;          // clear: the whole screen, the cursor to the top left
    bool movesInStandout = true;      // msgr: the cursor may move while bold or reverse is on
    bool erasesInBackground = false;  // bce: a clear takes the background in force

    // Those of the terminal type curses has loaded.
    static DrawingSequences ofTerminal();
};

// How a cell is drawn: colours in the terminal's own numbers (none: leave its own), bold,
// reverse, and whether the glyph is a letter of the line-drawing set.
struct CellRendition {
    std::optional<int> foreground;
    std::optional<int> background;
    bool bold = false;
    bool reverse = false;
    bool lineDrawing = false;
};

// Turns cells into the bytes that draw them, sending only what differs from what the
// terminal has in force: the half of a colour that changed, an attribute, and the shortest way
// to the cell, none at all for the cell after the last one written. The terminal's state is
// kept from one frame to the next.
class CellEncoder {
public:
    explicit CellEncoder(DrawingSequences sequences) : sequences_(std::move(sequences)) {}

    // One glyph of one cell, rows and columns from 0. After the terminal's last column the
    // cursor is where the terminal puts it, which terminals do not agree on.
    void put(int row, int column, const CellRendition& rendition, std::string_view glyph,
             bool lastColumn) {
        // Most cells follow the one before, in its rendition: no call for either.
        if (!cursorKnown_ || row != row_ || column != column_) {
            moveTo(row, column);
        }
        if (!inForce(rendition)) {
            render(rendition);
        }
        bytes_ += glyph;
        ++column_;
        if (lastColumn) {
            cursorKnown_ = false;
        }
    }
    // Clears the whole terminal in the rendition's colours. False, with nothing sent, where the
    // terminal cannot: it has no clear, or would clear in its own colours instead.
    bool clear(const CellRendition& rendition);
    // Back to the terminal's normal rendition, where anything is in force.
    void endRendition();
    // Something else wrote to the terminal: neither its rendition nor its cursor is known.
    void forget();
    // The bytes so far, taken out.
    std::string take();

private:
    // The sequences that take one count.
    enum class Counted { kColumn, kRow, kRight, kLeft, kUp, kDown, kForeground, kBackground };
    static constexpr std::size_t kCountedKinds = 8;

    // The sequence with its count, empty where the terminal has none. Formatted once for each
    // count: a frame asks for the same few moves and colours over and over.
    std::string withCount(Counted which, int count);
    void moveTo(int row, int column);
    std::string horizontalMove(int column);
    bool inForce(const CellRendition& rendition) const {
        return renditionKnown_ && lineDrawing_ == rendition.lineDrawing &&
               bold_ == rendition.bold && reverse_ == rendition.reverse &&
               foreground_ == rendition.foreground && background_ == rendition.background;
    }
    void render(const CellRendition& rendition);
    void normalRendition();

    DrawingSequences sequences_;
    // Of each kind, the counts asked for so far, formatted; a few.
    std::array<std::vector<std::pair<int, std::string>>, kCountedKinds> formatted_;
    std::string bytes_;
    bool cursorKnown_ = false;
    int row_ = 0;
    int column_ = 0;
    bool renditionKnown_ = false;
    std::optional<int> foreground_;
    std::optional<int> background_;
    bool bold_ = false;
    bool reverse_ = false;
    std::optional<bool> lineDrawing_;
};

}  // namespace vorlask
