#pragma once

#include "console/Console.h"
#include "game/Destination.h"
#include "game/GameState.h"
#include "game/HelpPages.h"

namespace vorlask {

// The program's home in 40 columns: title, menu, and the only way out of the program.
class TitleScreen {
public:
    TitleScreen(GameState& state, Console& console, HelpPages& help)
        : state_(state), console_(console), help_(help) {}

    // Shows the title screen until a key leads elsewhere: kGame or kExit.
    Destination showTitleScreen();

private:
    void draw();

    GameState& state_;
    Console& console_;
    HelpPages& help_;
};

}  // namespace vorlask
