#pragma once

#include <functional>
#include <string_view>

namespace vorlask {

// How the glyphs of the code page reach the terminal.
enum class GlyphSet {
    kUnicode,      // as UTF-8, in a UTF-8 locale
    kLineDrawing,  // the terminal's line-drawing set, and the closest ASCII where it has none
};

// Whether a character set's name (nl_langinfo(CODESET), a locale's name) is UTF-8.
bool namesUtf8(std::string_view name);

// Takes the player's locale for characters; a locale that cannot be loaded counts as none.
// Where it is not UTF-8, the terminal itself decides (terminalShowsUtf8): a UTF-8 terminal
// gets the glyphs through C.UTF-8, any other its line-drawing set.
GlyphSet chooseTerminalLocale(const std::function<bool()>& terminalShowsUtf8);

}  // namespace vorlask
