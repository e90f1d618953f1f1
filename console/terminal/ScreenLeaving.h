#pragma once

#include <string>

#include "console/terminal/ColourScheme.h"

namespace vorlask {

// How the game's screen is left on the terminal curses has opened.
struct ScreenLeaving {
    // Without an alternate screen the game's screen would stay on the terminal: it is left
    // cleared in grey on black, the cursor at the top, as the PC leaves its screen. Empty where
    // another screen, the player's own, comes back.
    std::string clearing;
    // What puts the terminal back as curses found it: attributes, colours, the clearing above,
    // cursor, screen.
    std::string reset;
};

ScreenLeaving screenLeaving(const ColourScheme& scheme);

}  // namespace vorlask
