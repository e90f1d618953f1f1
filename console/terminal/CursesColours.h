#pragma once

#include "console/terminal/ColourScheme.h"

namespace vorlask {

// Starts curses' colours on the terminal curses has opened and tells how the PC's colours
// are shown on it.
ColourScheme startColours();

// Gives curses the scheme's colour pairs, and grey on black as the screen's background.
void defineColourPairs(const ColourScheme& scheme);

}  // namespace vorlask
