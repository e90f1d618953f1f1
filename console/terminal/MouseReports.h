#pragma once

#include <string_view>

namespace vorlask {

// Mouse reports while the game has the terminal: one at each press and release of a button
// (1000) and none as the mouse moves, so that a drag with Shift still selects text, in the SGR
// encoding (1006), which holds every column of a wide terminal.
namespace mouse_reports {

inline constexpr std::string_view kOn = "\x1b[?1000h\x1b[?1006h";
inline constexpr std::string_view kOff = "\x1b[?1006l\x1b[?1000l";

// Whether the terminal type curses has loaded has a mouse at all; one without plays by keys as
// before, and is sent nothing it might show.
bool reportedByTerminal();

}  // namespace mouse_reports

}  // namespace vorlask
