#include "console/terminal/CursesColours.h"

#include <array>
#include <string>

#include "console/Screen.h"
#include "console/terminal/TerminalCapabilities.h"

// Last: curses' macros would clash with the names of the headers above.
#include "console/terminal/Curses.h"

namespace vorlask {

ColourScheme startColours() {
    ColourDepth depth = ColourDepth::kNone;
    bool brightBackgrounds = false;
    std::array<int, 16> numbers = ColourScheme::standardNumbers();
    if (has_colors() && start_color() == OK) {
        depth = ColourScheme::depthFor(true, COLORS, COLOR_PAIRS);
        brightBackgrounds = ColourScheme::brightBackgroundsFor(depth, COLOR_PAIRS);
        // A direct-colour terminal takes colour numbers from some number on as RGB.
        const std::string setaf = capability("setaf");
        if (depth == ColourDepth::kSixteen && !setaf.empty()) {
            numbers = ColourScheme::numbersFor(
                [&](int number) { return ColourScheme::asksForRgb(parameterised(setaf, number)); });
        }
        // Curses falls back to pair 0 at the end of every update. With pair 0 left as the
        // terminal's own colours that costs only a reset, not a reset and two colours.
        use_default_colors();
    }
    return ColourScheme(depth, brightBackgrounds, numbers);
}

void defineBlankColours(const ColourScheme& scheme, const std::vector<PairColours>& pairs) {
    // The cells are written with the scheme's colours directly: curses needs only the pair
    // that it clears the terminal in.
    const CellLook blank = scheme.look(kGreyOnBlack.foreground, kGreyOnBlack.background);
    for (const PairColours& pair : pairs) {
        if (pair.pair == blank.pair) {
            init_extended_pair(pair.pair, pair.foreground, pair.background);
        }
    }
    cchar_t background;
    const wchar_t space[] = {L' ', L'\0'};
    setcchar(&background, space, A_NORMAL, blank.pair, nullptr);
    wbkgrndset(stdscr, &background);
}

}  // namespace vorlask
