#include "console/terminal/CursesGlyphs.h"

#include <array>
#include <climits>
#include <cwchar>
#include <string>

#include "console/Cp437.h"
#include "console/Utf8.h"
#include "console/terminal/LineDrawing.h"
#include "console/terminal/TerminalCapabilities.h"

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

// The terminal's own character for each letter of the line-drawing set it has (acsc pairs a
// letter with its character), 0 for those it lacks.
std::array<char, 128> lineDrawingCharacters() {
    std::array<char, 128> characters{};
    const std::string pairs = capability("acsc");
    for (std::size_t at = 0; at + 1 < pairs.size(); at += 2) {
        const auto letter = static_cast<unsigned char>(pairs[at]);
        if (letter < characters.size()) {
            characters[letter] = pairs[at + 1];
        }
    }
    return characters;
}

// The bytes that draw the glyph in the locale's character set.
std::string bytesOf(wchar_t character) {
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    const std::size_t length = std::wcrtomb(bytes, character, &state);
    if (character == L'\0' || length == std::size_t(-1) || length == 0) {
        return " ";
    }
    return std::string(bytes, length);
}

// The glyph's character, and whether it is a letter of the line-drawing set; its bytes are
// left to the caller but for such a letter's.
void chooseGlyph(CursesGlyph& glyph, std::uint8_t code, GlyphSet glyphs,
                 const std::array<char, 128>& lines) {
    const auto character = static_cast<wchar_t>(cp437::toUnicode(code));
    if (glyphs == GlyphSet::kUnicode) {
        // A glyph that the locale cannot show in one cell would shift the rest of its row.
        glyph.character = wcwidth(character) == 1 ? character : L'?';
        return;
    }
    const LineDrawingGlyph fallback = lineDrawingGlyph(code);
    if (code >= 0x20 && code < 0x7F) {
        glyph.character = static_cast<wchar_t>(code);
        return;
    }
    // The locale's own character set may have it (a Latin-1 letter on a Latin-1 terminal).
    if (code >= 0x80 && localeShows(character)) {
        glyph.character = character;
        return;
    }
    const auto letter = static_cast<unsigned char>(fallback.lineDrawing);
    if (letter != 0 && letter < lines.size() && lines[letter] != 0) {
        glyph.character = static_cast<wchar_t>(letter);
        glyph.lineDrawing = true;
        glyph.bytes.assign(1, lines[letter]);
        return;
    }
    glyph.character = static_cast<wchar_t>(static_cast<unsigned char>(fallback.ascii));
}

}  // namespace

CursesGlyphs cursesGlyphs(GlyphSet glyphs) {
    const std::array<char, 128> lines = lineDrawingCharacters();
    // Filled in place: the table is made at every start.
    CursesGlyphs table{};
    for (int code = 0; code < 256; ++code) {
        CursesGlyph& glyph = table[code];
        chooseGlyph(glyph, static_cast<std::uint8_t>(code), glyphs, lines);
        if (glyphs == GlyphSet::kUnicode) {
            // Chosen only in a UTF-8 locale: the bytes are the character's own.
            glyph.bytes.clear();
            utf8::append(glyph.bytes, static_cast<char32_t>(glyph.character));
        } else if (!glyph.lineDrawing) {
            glyph.bytes = bytesOf(glyph.character);
        }
    }
    return table;
}

}  // namespace vorlask
