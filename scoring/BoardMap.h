#pragma once

// Where everything sits on the 80-column game screen. Every component that prints on the
// board takes its cells from here.

namespace vorlask::board {

struct CellPosition {
    int row;
    int column;
};

// Hold markers "↓" above the frame; the turn reset wipes this row from column 1.
constexpr int kHoldMarkerRow = 1;
constexpr int kHoldMarkerWipeLength = 68;

// The frame, printed from column 3 on rows 2 to 23.
constexpr int kFrameColumn = 3;
constexpr int kFrameTopRow = 2;
constexpr int kFrameBottomRow = 23;
// The line under the dice box, and the first of the blank framed rows below it.
constexpr int kFrameSeparatorRow = 6;
constexpr int kFirstBlankFrameRow = 7;

// Die bodies are 7 by 3 cells; pips sit in three of those columns.
constexpr int kDieTopRow = 3;
constexpr int kDieMiddleRow = 4;
constexpr int kDieBottomRow = 5;
constexpr int kDieWidth = 7;
constexpr int bodyColumn(int die) { return 17 + 11 * (die - 1); }
constexpr int lastBodyColumn(int die) { return bodyColumn(die) + kDieWidth - 1; }
constexpr int centreColumn(int die) { return bodyColumn(die) + 3; }
constexpr int leftPipColumn(int die) { return bodyColumn(die) + 1; }
constexpr int rightPipColumn(int die) { return bodyColumn(die) + 5; }

// The roll number's sign position, just right of the "Roll" label.
constexpr CellPosition kRollNumber{5, 9};

// The hold cursor "↑" under the die it points at.
constexpr int kHoldCursorRow = 7;

// Section headings and labels.
constexpr int kBasicColumn = 7;
constexpr int kVorlaskColumn = 38;
constexpr int kHeadingRow = 8;
constexpr int kFirstAreaRow = 10;

// Value cells of the areas: the sign position of the printed number.
constexpr int kBasicValueColumn = 18;
constexpr int kVorlaskValueColumn = 64;
constexpr int kBasicAreas = 6;  // A to F
constexpr CellPosition categoryCell(char letter) {
    const int index = letter - 'A';
    return index < kBasicAreas
               ? CellPosition{kFirstAreaRow + index, kBasicValueColumn}
               : CellPosition{kFirstAreaRow + index - kBasicAreas, kVorlaskValueColumn};
}

// Where an area's label starts, and how far its score can reach: no area scores more than 80.
constexpr int labelColumn(char letter) {
    return letter - 'A' < kBasicAreas ? kBasicColumn : kVorlaskColumn;
}
constexpr int kAreaScoreDigits = 2;

// Totals, right of their labels.
constexpr int kTotalColumn = 30;
constexpr CellPosition kBasicTotal{17, kTotalColumn};
constexpr CellPosition kBonus{18, kTotalColumn};
constexpr CellPosition kVorlaskTotal{19, kTotalColumn};
constexpr CellPosition kGrandTotal{21, kTotalColumn};

}  // namespace vorlask::board
