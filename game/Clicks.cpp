#include "game/Clicks.h"

#include <string_view>

#include "dice/HoldKeys.h"
#include "scoring/BoardMap.h"
#include "scoring/ScoreBoard.h"

namespace vorlask {

namespace {

// Holds can change only while the hold selection waits: after roll 1 or 2.
bool holdingPossible(const GameState& state) {
    return state.readyToScore == 0 && (state.rollNumber == 1 || state.rollNumber == 2) &&
           state.holdCursor >= 1 && state.holdCursor <= kDiceCount;
}

std::string repeated(std::string_view key, int times) {
    std::string keys;
    for (int i = 0; i < times; ++i) {
        keys += key;
    }
    return keys;
}

}  // namespace

std::string keysForDie(const GameState& state, int die) {
    if (!holdingPossible(state) || die < 1 || die > kDiceCount) {
        return {};
    }
    // The cursor wraps round at either end: go the shorter way.
    const int right = (die - state.holdCursor + kDiceCount) % kDiceCount;
    const std::string moves = right <= kDiceCount / 2
                                  ? repeated(holdKeys::kRight, right)
                                  : repeated(holdKeys::kLeft, kDiceCount - right);
    return moves + std::string(holdKeys::kHold);
}

std::string keysForRollLabel(const GameState& state) {
    return holdingPossible(state) ? std::string(holdKeys::kEndRoll) : std::string();
}

std::string keysForArea(const GameState& state, char letter) {
    // The hold selection and the category selection both score a free area by its letter.
    if (letter < kFirstCategory || letter > kLastCategory || state.category(letter).used != 0) {
        return {};
    }
    return std::string(1, letter);
}

void declareBoardClicks(Console& console, const GameState& state) {
    using namespace board;
    for (int die = 1; die <= kDiceCount; ++die) {
        // From the hold marker above the die to the cursor below it.
        const CellArea column{kHoldMarkerRow, bodyColumn(die), kHoldCursorRow, lastBodyColumn(die)};
        console.onClick(column, [&state, die] { return keysForDie(state, die); });
    }
    for (const CellArea label : ScoreBoard::rollLabelAreas()) {
        console.onClick(label, [&state] { return keysForRollLabel(state); });
    }
    for (char letter = kFirstCategory; letter <= kLastCategory; ++letter) {
        const CellPosition value = categoryCell(letter);
        const CellArea line{value.row, labelColumn(letter), value.row,
                            value.column + kAreaScoreDigits};
        console.onClick(line, [&state, letter] { return keysForArea(state, letter); });
    }
}

}  // namespace vorlask
