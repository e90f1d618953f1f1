#pragma once

#include "console/Console.h"
#include "game/GameState.h"

namespace vorlask {

// Four pages of instructions; any key turns the page, Esc goes back at once.
class HelpPages {
public:
    HelpPages(GameState& state, Console& console) : state_(state), console_(console) {}

    static constexpr int kPageCount = 4;

    void showInstructions();

private:
    GameState& state_;
    Console& console_;
};

}  // namespace vorlask
