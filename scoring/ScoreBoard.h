#pragma once

#include <array>

#include "console/Console.h"

namespace vorlask {

// The fixed picture of the game screen: frame, dice box, headings and labels.
class ScoreBoard {
public:
    explicit ScoreBoard(Console& console) : console_(console) {}

    void drawBoard();

    // The dice box's words: "Dice:", and "Roll" with the roll number, where the board draws them.
    static std::array<CellArea, 2> rollLabelAreas();

private:
    Console& console_;
};

}  // namespace vorlask
