#pragma once

#include <vector>

#include "console/terminal/ColourScheme.h"

namespace vorlask {

// Starts curses' colours on the terminal curses has opened and tells how the PC's colours
// are shown on it.
ColourScheme startColours();

// Gives curses grey on black, in the scheme's colours, as the background it clears in; `pairs`
// are the scheme's.
void defineBlankColours(const ColourScheme& scheme, const std::vector<PairColours>& pairs);

}  // namespace vorlask
