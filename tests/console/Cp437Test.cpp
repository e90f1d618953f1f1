/*
 * Checks the mapping between CP437 codes and Unicode in both directions, and the walk over UTF-8
 * text that yields codes. Fixed pairs pin the values themselves, a sweep then shows that codes and
 * characters pair off one to one, and the last test covers text with no counterpart. The UTF-8
 * checks gather their codes through one helper.
 */
#include "console/Cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace vorlask {
namespace {

std::string codesOf(std::string_view utf8) {
    std::string codes;
    cp437::forEachCode(utf8, [&](std::uint8_t code) { codes += static_cast<char>(code); });
    return codes;
}

TEST(Cp437, GlyphsOfTheGame) {
    struct Case {
        std::uint8_t code;
        char32_t unicode;
    };
    for (const Case& c :
         {Case{0x18, U'↑'}, Case{0x19, U'↓'}, Case{0xB3, U'│'},     Case{0xC4, U'─'},
          Case{0xDA, U'┌'}, Case{0xBF, U'┐'}, Case{0xC0, U'└'},     Case{0xD9, U'┘'},
          Case{0xC3, U'├'}, Case{0xB4, U'┤'}, Case{0xBA, U'║'},     Case{0xCD, U'═'},
          Case{0xC9, U'╔'}, Case{0xBB, U'╗'}, Case{0xC8, U'╚'},     Case{0xBC, U'╝'},
          Case{0xC7, U'╟'}, Case{0xB6, U'╢'}, Case{0xDB, U'█'},     Case{0xDF, U'▀'},
          Case{0xDC, U'▄'}, Case{0xFE, U'■'}, Case{'A', U'A'},      Case{' ', U' '},
          Case{0x80, U'Ç'}, Case{0xE1, U'ß'}, Case{0xFF, U'\u00A0'}}) {
        SCOPED_TRACE(int{c.code});
        EXPECT_EQ(cp437::toUnicode(c.code), c.unicode);
        EXPECT_EQ(cp437::fromUnicode(c.unicode), c.code);
    }
}

TEST(Cp437, EveryShownCodeHasItsOwnPrintableCharacterAndRoundTrips) {
    std::set<char32_t> seen;
    for (int code = 24; code < 256; ++code) {
        // Leaves out 26 to 31, so 24 and 25, the two arrows, are the sole codes below the space in
        // the sweep.
        if (code > 25 && code < 32) {
            continue;
        }
        const char32_t c = cp437::toUnicode(static_cast<std::uint8_t>(code));
        EXPECT_GE(c, U' ') << code;
        EXPECT_TRUE(seen.insert(c).second) << "code " << code << " repeats a character";
        EXPECT_EQ(cp437::fromUnicode(c), code);
        EXPECT_EQ(codesOf(cp437::toUtf8(static_cast<std::uint8_t>(code))),
                  std::string(1, static_cast<char>(code)));
    }
}

TEST(Cp437, Utf8TextBecomesCodesAndUnknownCharactersAQuestionMark) {
    EXPECT_EQ(codesOf("║ Dice: █"), "\xBA Dice: \xDB");
    EXPECT_EQ(codesOf("€"), "?");
    EXPECT_EQ(codesOf(""), "");
    // Two bytes of a three-byte sequence give one question mark, not one for each byte.
    EXPECT_EQ(codesOf("\xE2\x95"), "?") << "a cut-off sequence";
    // Cut to 16 bits, 0x12591 would be 0x2591, the light shade, and wrongly find a code.
    EXPECT_EQ(cp437::fromUnicode(U'\U00012591'), std::nullopt)
        << "beyond the first plane, though its low 16 bits are those of a shade";
}

}  // namespace
}  // namespace vorlask
