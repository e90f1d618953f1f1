#pragma once

#include "console/Console.h"
#include "game/Destination.h"
#include "game/GameState.h"

namespace vorlask {

// The grand total of a finished game with a remark for its band.
class FinalScreen {
public:
    FinalScreen(GameState& state, Console& console) : state_(state), console_(console) {}

    // Waits for any key; the title screen comes next.
    Destination showFinalScreen();

private:
    void printRemark();

    GameState& state_;
    Console& console_;
};

}  // namespace vorlask
