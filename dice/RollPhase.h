#pragma once

#include "console/Console.h"
#include "dice/RollAnimator.h"
#include "game/GameState.h"

namespace vorlask {

// One roll of a turn, and the hold selection after it.
class RollPhase {
public:
    RollPhase(GameState& state, Console& console, RollAnimator& animator)
        : state_(state), console_(console), animator_(animator) {}

    void runRollPhase();

private:
    void advanceRollCounter();
    void selectHolds();
    void toggleHold();
    void wipeCursor();

    GameState& state_;
    Console& console_;
    RollAnimator& animator_;
};

}  // namespace vorlask
