/*
 * Plays one roll of a turn: counts it, rolls the dice, then reads keys until the player ends the
 * roll, names a free area or quits. The outcome is not returned but left in the shared game state,
 * as readyToScore, as keyPending with categoryKey, or as quitToTitle. Once scoring is due
 * rollNumber is back at 0, so it cannot tell the last roll from a turn not yet begun; readyToScore
 * does.
 */
#include "dice/RollPhase.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "console/Key.h"
#include "dice/HoldKeys.h"
#include "scoring/BoardMap.h"

namespace vorlask {

namespace {

constexpr int kLastRoll = kRollsPerTurn;
constexpr int kRollNumberColour = 9;
constexpr int kCursorColour = 7;
constexpr int kCursorBackground = 0;
constexpr const char* kHoldCursor = "↑";
constexpr const char* kHoldMarker = "↓";
constexpr const char* kBlank = " ";
using holdKeys::kEndRoll;
using holdKeys::kHold;
using holdKeys::kLeft;
using holdKeys::kRight;

// The order of the tests matters: the size is checked before key[0] is read, and the range before
// the letter is used to look up a category.
bool isFreeArea(const GameState& state, const std::string& key) {
    return key.size() == 1 && key[0] >= kFirstCategory && key[0] <= kLastCategory &&
           state.category(key[0]).used == 0;
}

}  // namespace

void RollPhase::runRollPhase() {
    if (state_.readyToScore == 1) {
        return;
    }
    advanceRollCounter();
    for (int n = 1; n <= kDiceCount; ++n) {
        animator_.rollDie(n);
    }
    // After the last roll readyToScore is already set, so this returns at once and no holds are
    // asked for.
    selectHolds();
}

void RollPhase::advanceRollCounter() {
    ++state_.rollNumber;
    console_.moveCursor(board::kRollNumber.row, board::kRollNumber.column);
    // Foreground only: the background stays as the totals left it.
    console_.setColour(kRollNumberColour);
    console_.printNumber(state_.rollNumber);
    // Comes after the number is printed, so the last roll still shows its own number and not 0.
    if (state_.rollNumber == kLastRoll) {
        state_.readyToScore = 1;
        state_.rollNumber = 0;
    }
}

void RollPhase::selectHolds() {
    if (state_.readyToScore == 1) {
        return;
    }
    console_.setColour(kCursorColour, kCursorBackground);
    state_.holdCursor = 1;
    for (;;) {
        state_.holdCursorColumn = static_cast<std::int16_t>(board::centreColumn(state_.holdCursor));
        console_.moveCursor(board::kHoldCursorRow, state_.holdCursorColumn);
        console_.print(kHoldCursor);
        state_.holdKey = key::upperCased(console_.readKey());
        const std::string& key = state_.holdKey;

        if (isFreeArea(state_, key)) {
            wipeCursor();
            state_.readyToScore = 1;
            state_.rollNumber = 0;
            state_.keyPending = 1;
            state_.categoryKey = key;
            return;
        }
        if (key == kHold) {
            toggleHold();
        }
        if (key == key::kEsc) {
            console_.setColour(kCursorColour, kCursorBackground);
            console_.clear();
            state_.quitToTitle = 1;
            return;
        }
        // Wipes at the stored column, so it has to run before the next pass stores the new one.
        wipeCursor();
        if (key == kRight) {
            ++state_.holdCursor;
        }
        if (key == kLeft) {
            --state_.holdCursor;
        }
        // The cursor wraps: left from die 1 gives 0, which becomes the last die; right from the
        // last die goes to 1.
        if (state_.holdCursor < 1) {
            state_.holdCursor = kDiceCount;
        }
        if (state_.holdCursor > kDiceCount) {
            state_.holdCursor = 1;
        }
        // Tested after the wipe, so no cursor stays on the board when the roll ends.
        if (key == kEndRoll) {
            return;
        }
    }
}

void RollPhase::toggleHold() {
    console_.setColour(kCursorColour, kCursorBackground);
    if (state_.holdCursor >= 1 && state_.holdCursor <= kDiceCount) {
        ++state_.die(state_.holdCursor).held;
    }
    // A held die counts up from 1 to 2 and is brought back to 0 here, which makes the same key
    // hold and release.
    for (Die& die : state_.dice) {
        if (die.held == 2) {
            die.held = 0;
        }
    }
    for (int n = 1; n <= kDiceCount; ++n) {
        console_.moveCursor(board::kHoldMarkerRow, board::centreColumn(n));
        console_.print(state_.die(n).held == 1 ? kHoldMarker : kBlank);
    }
}

void RollPhase::wipeCursor() {
    console_.moveCursor(board::kHoldCursorRow, state_.holdCursorColumn);
    console_.print(kBlank);
}

}  // namespace vorlask
