/*
 * Builds the bytes that put the terminal back from the capabilities of the type curses has loaded,
 * so curses must have started first; rmcup decides whether a clearing is among them.
 */
#include "console/terminal/ScreenLeaving.h"

#include <string_view>

#include "console/Screen.h"
#include "console/terminal/TerminalCapabilities.h"

namespace vorlask {

namespace {

// Whether leaving the cursor-addressing mode goes back to another screen, the player's own,
// so that nothing of the game's stays to be seen.
bool switchesScreens(std::string_view rmcup) {
    // The question mark keeps "?47l" from matching inside "?1047l", so each mode is listed.
    for (const char* mode : {"?1049l", "?1047l", "?47l"}) {
        if (rmcup.find(mode) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

ScreenLeaving screenLeaving(const ColourScheme& scheme) {
    ScreenLeaving leaving;
    const std::string rmcup = capability("rmcup");
    if (!switchesScreens(rmcup)) {
        std::string greyOnBlack;
        const std::string setaf = capability("setaf");
        const std::string setab = capability("setab");
        // Without colours, or with either capability empty, the screen is still cleared, just not
        // set to grey on black.
        if (scheme.depth() != ColourDepth::kNone && !setaf.empty() && !setab.empty()) {
            greyOnBlack += parameterised(setaf, scheme.number(kGreyOnBlack.foreground));
            greyOnBlack += parameterised(setab, scheme.number(kGreyOnBlack.background));
        }
        const std::string clear = capability("clear");
        if (!clear.empty()) {
            // The colours precede the clear because many terminals fill erased cells with the
            // current background; op then drops them.
            leaving.clearing = capability("sgr0") + greyOnBlack + clear + capability("op");
        }
    }
    leaving.reset =
        capability("sgr0") + capability("op") + leaving.clearing + capability("cnorm") + rmcup;
    return leaving;
}

}  // namespace vorlask
