#include "console/windows/ConsoleCells.h"

#include <gtest/gtest.h>

namespace vorlask {
namespace {

TEST(ConsoleCells, TheGlyphAsUtf16AndThePcAttributeByte) {
    struct Case {
        Cell cell;
        ConsoleCell expected;
    };
    const Case cases[] = {
        {{'A', 7, 0}, {u'A', 0x07}},
        {{0xC9, 8, 0}, {u'\u2554', 0x08}},  // the title's frame
        {{'P', 9, 0}, {u'P', 0x09}},        // its menu
        {{0xFE, 0, 7}, {u'\u25A0', 0x70}},  // a black pip on a grey die
        {{0xDB, 15, 1}, {u'\u2588', 0x1F}},
        {{0x18, 14, 4}, {u'\u2191', 0x4E}},  // a code below 32 shows its glyph
        {{0x01, 7, 0}, {u'\u263A', 0x07}},
        {{0x7F, 7, 0}, {u'\u2302', 0x07}},  // and 127, not the delete code
        {{0x00, 7, 0}, {u' ', 0x07}},
        {{0xFF, 12, 2}, {u'\u00A0', 0x2C}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(consoleCellOf(c.cell), c.expected) << int{c.cell.code};
    }
}

TEST(ConsoleCells, TheColourTableHoldsTheVgaColoursAsBlueGreenRed) {
    const auto table = vgaColourTable();
    EXPECT_EQ(table[0], 0x000000u);
    EXPECT_EQ(table[1], 0xAA0000u);   // blue
    EXPECT_EQ(table[4], 0x0000AAu);   // red
    EXPECT_EQ(table[6], 0x0055AAu);   // brown: red AA, green 55
    EXPECT_EQ(table[9], 0xFF5555u);   // light blue
    EXPECT_EQ(table[14], 0x55FFFFu);  // yellow
    EXPECT_EQ(table[15], 0xFFFFFFu);
}

}  // namespace
}  // namespace vorlask
