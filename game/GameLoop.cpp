/*
 * Plays one game as repeated passes over a shared GameState whose flags decide which steps run.
 * While readyToScore is 0 a pass rolls; once it is 1 the same pass goes on to grouping the dice,
 * choosing an area, counting the turn and clearing up. An optional with a value carries the next
 * screen out to startGame; an empty one means another pass.
 */
#include "game/GameLoop.h"

#include <string>

#include "game/Clicks.h"
#include "scoring/BoardMap.h"

namespace vorlask {

Destination GameLoop::startGame() {
    console_.setMode(80, 25);
    console_.clear();
    state_.reset();
    // Dice are numbered from 1 and reset leaves 0, which die() would turn into index -1.
    state_.holdCursor = 1;
    board_.drawBoard();
    declareBoardClicks(console_, state_);
    while (true) {
        if (const auto next = pass()) {
            return *next;
        }
    }
}

std::optional<Destination> GameLoop::pass() {
    selection_.updateTotals();
    if (state_.quitToTitle == 1) {
        return Destination::kTitleScreen;
    }
    if (state_.readyToScore == 0) {
        rollPhase_.runRollPhase();
    }
    if (state_.readyToScore == 1) {
        dice_.assignColourGroups();
    }
    if (state_.readyToScore == 1) {
        selection_.selectCategory();
    }
    if (state_.readyToScore == 1) {
        if (const auto next = endTurn()) {
            return next;
        }
    }
    if (state_.readyToScore == 1) {
        resetTurn();
    }
    state_.categoryScored = 0;
    return std::nullopt;
}

std::optional<Destination> GameLoop::endTurn() {
    ++state_.turnsPlayed;
    // Leaving for the final screen skips the totals at the head of the next pass, so they are
    // brought up to date here.
    selection_.updateTotals();
    if (state_.turnsPlayed == kTurnsPerGame) {
        return Destination::kFinalScreen;
    }
    return std::nullopt;
}

void GameLoop::resetTurn() {
    console_.setColour(7, 0);
    for (Die& die : state_.dice) {
        die.held = 0;
    }
    for (Die& die : state_.dice) {
        die.value = 0;
    }
    for (Die& die : state_.dice) {
        die.colourGroup = kUnassigned;
    }
    state_.readyToScore = 0;
    console_.moveCursor(board::kHoldMarkerRow, 1);
    console_.print(std::string(board::kHoldMarkerWipeLength, ' '));
}

}  // namespace vorlask
