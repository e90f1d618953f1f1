#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "console/terminal/TerminalLocale.h"

namespace vorlask {

// A glyph as curses draws it: a character, or a letter of the line-drawing set; and the bytes
// that draw it (in the line-drawing set, the terminal's own character for the letter).
struct CursesGlyph {
    wchar_t character = L'?';
    bool lineDrawing = false;
    std::string bytes = "?";
};

using CursesGlyphs = std::array<CursesGlyph, 256>;

// What curses draws for each code of the code page, in the glyph set chosen, once curses has
// loaded the terminal type.
CursesGlyphs cursesGlyphs(GlyphSet glyphs);

}  // namespace vorlask
