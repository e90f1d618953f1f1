#pragma once

#include "console/Console.h"
#include "dice/DicePanel.h"
#include "game/GameState.h"

namespace vorlask {

// Rolls one die: cycles its faces for a moment, then draws a random face.
class RollAnimator {
public:
    RollAnimator(GameState& state, Console& console, DicePanel& panel)
        : state_(state), console_(console), panel_(panel) {}

    void rollDie(int n);

private:
    void showCycle(int n);
    bool pastEndTime(float start);
    void pause();

    GameState& state_;
    Console& console_;
    DicePanel& panel_;
};

}  // namespace vorlask
