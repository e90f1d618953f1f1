#include "console/terminal/CursesGlyphs.h"

#include <climits>
#include <cwchar>

#include "console/Cp437.h"
#include "console/terminal/LineDrawing.h"

// Last: curses' macros would clash with the names of the headers above.
#include "console/terminal/Curses.h"

namespace vorlask {

namespace {

// Whether the locale turns the character into one cell of the terminal's character set.
bool localeShows(wchar_t character) {
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    return wcwidth(character) == 1 && std::wcrtomb(bytes, character, &state) != std::size_t(-1);
}

CursesGlyph glyphFor(std::uint8_t code, GlyphSet glyphs) {
    const auto character = static_cast<wchar_t>(cp437::toUnicode(code));
    if (glyphs == GlyphSet::kUnicode) {
        // A glyph that the locale cannot show in one cell would shift the rest of its row.
        return {wcwidth(character) == 1 ? character : L'?', false};
    }
    const LineDrawingGlyph fallback = lineDrawingGlyph(code);
    if (code >= 0x20 && code < 0x7F) {
        return {static_cast<wchar_t>(code), false};
    }
    // The locale's own character set may have it (a Latin-1 letter on a Latin-1 terminal).
    if (code >= 0x80 && localeShows(character)) {
        return {character, false};
    }
    if (fallback.lineDrawing != 0 && (NCURSES_ACS(fallback.lineDrawing) & A_ALTCHARSET) != 0) {
        return {static_cast<wchar_t>(fallback.lineDrawing), true};
    }
    return {static_cast<wchar_t>(static_cast<unsigned char>(fallback.ascii)), false};
}

}  // namespace

CursesGlyphs cursesGlyphs(GlyphSet glyphs) {
    CursesGlyphs table{};
    for (int code = 0; code < 256; ++code) {
        table[code] = glyphFor(static_cast<std::uint8_t>(code), glyphs);
    }
    return table;
}

}  // namespace vorlask
