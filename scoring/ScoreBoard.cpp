/*
 * Prints the unchanging part of the 80-column board and tells which cells hold the dice box's
 * words. drawBoard lays down the frame first, then puts headings and labels over its blank rows at
 * cells taken from BoardMap, so that values printed elsewhere line up with them. rollLabelAreas
 * searches the same row strings that drawBoard prints, so a word moved within its string takes its
 * area along.
 */
#include "scoring/ScoreBoard.h"

#include <array>
#include <string>
#include <string_view>

#include "console/FrameLine.h"
#include "scoring/BoardMap.h"

namespace vorlask {

namespace {

constexpr int kFrameColour = 9;    // light blue
constexpr int kHeadingColour = 7;  // grey
constexpr int kAreaColour = 9;
constexpr int kBackground = 0;

// Every frame line is 74 cells wide: a corner or side, 72 cells, a corner or side.
constexpr int kFrameInnerWidth = 72;

std::string boardLine(std::string_view left, std::string_view fill, std::string_view right) {
    return frameLine(left, fill, kFrameInnerWidth, right);
}

// The blocks must start where bodyColumn puts the dice: with the side in column 3, the first block
// starts in column 17 and the next ones 11 further each, up to 61. The closing side then lands in
// column 76, under the corner of the 74-cell border.
constexpr std::string_view kDiceRowWithLabel =
    "│ Dice:       ███████    ███████    ███████    ███████    ███████        │";
constexpr std::string_view kDiceMiddleRow =
    "│             ███████    ███████    ███████    ███████    ███████        │";
constexpr std::string_view kDiceRowWithRollLabel =
    "│ Roll        ███████    ███████    ███████    ███████    ███████        │";

struct AreaLabel {
    char letter;
    std::string_view text;
};

constexpr AreaLabel kBasicAreaLabels[] = {
    {'A', "A. Ones:"},  {'B', "B. Twos:"},  {'C', "C. Threes:"},
    {'D', "D. Fours:"}, {'E', "E. Fives:"}, {'F', "F. Sixes:"},
};

constexpr AreaLabel kVorlaskAreaLabels[] = {
    {'G', "G. 2 Pair Same Color:"}, {'H', "H. 3 of a Kind:"},
    {'I', "I. Straight:"},          {'J', "J. Flush:"},
    {'K', "K. Full House:"},        {'L', "L. Full House Same Color:"},
    {'M', "M. 4 of a Kind:"},       {'N', "N. Yarborough:"},
    {'O', "O. VORLASK:"},
};

struct TotalLabel {
    board::CellPosition value;
    std::string_view text;
};

// Each total's label shares the row of the value printed right of it.
constexpr TotalLabel kTotalLabels[] = {
    {board::kBasicTotal, "Basic Section Total:"},
    {board::kBonus, "Bonus:"},
    {board::kVorlaskTotal, "VORLASK Section Total:"},
    {board::kGrandTotal, "GRAND TOTAL:"},
};

constexpr std::string_view kBasicHeading = "BASIC SECTION";
constexpr std::string_view kVorlaskHeading = "VORLASK SECTION";

}  // namespace

void ScoreBoard::drawBoard() {
    using namespace board;
    const std::string topBorder = boardLine("┌", "─", "┐");
    const std::string separator = boardLine("├", "─", "┤");
    const std::string blankRow = boardLine("│", " ", "│");
    const std::string bottomBorder = boardLine("└", "─", "┘");

    auto printAt = [this](int row, int column, std::string_view text) {
        console_.moveCursor(row, column);
        console_.print(text);
    };

    console_.setColour(kFrameColour, kBackground);
    printAt(kFrameTopRow, kFrameColumn, topBorder);
    printAt(kDieTopRow, kFrameColumn, kDiceRowWithLabel);
    printAt(kDieMiddleRow, kFrameColumn, kDiceMiddleRow);
    printAt(kDieBottomRow, kFrameColumn, kDiceRowWithRollLabel);
    printAt(kFrameSeparatorRow, kFrameColumn, separator);
    // Fills rows 7 to 22 at full width, which would wipe any label already there, so the text has
    // to come after this loop.
    for (int row = kFirstBlankFrameRow; row < kFrameBottomRow; ++row) {
        printAt(row, kFrameColumn, blankRow);
    }
    printAt(kFrameBottomRow, kFrameColumn, bottomBorder);

    console_.setColour(kHeadingColour, kBackground);
    printAt(kHeadingRow, kBasicColumn, kBasicHeading);

    console_.setColour(kAreaColour, kBackground);
    for (const auto& label : kBasicAreaLabels) {
        // Only the row comes from the value's cell, as the label has its own column: C gives row
        // 12, and H, the second area of the right-hand section, gives row 11.
        printAt(categoryCell(label.letter).row, kBasicColumn, label.text);
    }

    console_.setColour(kHeadingColour, kBackground);
    for (const auto& label : kTotalLabels) {
        printAt(label.value.row, kBasicColumn, label.text);
    }
    printAt(kHeadingRow, kVorlaskColumn, kVorlaskHeading);

    console_.setColour(kAreaColour, kBackground);
    for (const auto& label : kVorlaskAreaLabels) {
        printAt(categoryCell(label.letter).row, kVorlaskColumn, label.text);
    }

    console_.setColour(kHeadingColour, kBackground);
}

std::array<CellArea, 2> ScoreBoard::rollLabelAreas() {
    using namespace board;
    // Counts cells, not bytes: the side glyph takes three bytes in UTF-8 but one cell, so the two
    // cells before "Dice:" put it in column 5, where the byte offset would give 7.
    const auto word = [](int row, std::string_view line, std::string_view text) {
        return CellArea::ofText(row, kFrameColumn + textCells(line.substr(0, line.find(text))),
                                text);
    };
    // The word itself covers columns 5 to 8 of row 5; the right edge then moves out to column 10.
    CellArea roll = word(kDieBottomRow, kDiceRowWithRollLabel, "Roll");
    // Up to the number's digit, right of its sign position.
    roll.right = kRollNumber.column + 1;
    return {word(kDieTopRow, kDiceRowWithLabel, "Dice:"), roll};
}

}  // namespace vorlask
