/*
 * Checks how the PC's 16 foregrounds and 8 backgrounds are mapped to the colour pairs and
 * attributes of a curses terminal. The depth is chosen from the terminal's counts; the scheme then
 * lists the pairs to set up and gives for each cell a look that refers to one of them. Most tests
 * therefore look up the pair number in that list and compare the colours behind it. With fewer
 * colours the scheme makes do with bold, reverse video and blanks.
 */
#include "console/terminal/ColourScheme.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

namespace vorlask {
namespace {

// The colours a cell shows: what the terminal's pair holds, with bold and reverse applied.
struct Shown {
    int foreground;
    int background;
    bool bold;
    bool blank;
    // Gives the set an order over all four fields, so two looks count as the same only if every
    // field agrees.
    friend bool operator<(const Shown& a, const Shown& b) {
        return std::tie(a.foreground, a.background, a.bold, a.blank) <
               std::tie(b.foreground, b.background, b.bold, b.blank);
    }
};

// Indexes the pairs by number. A number listed twice fails the test, because the second setting
// would replace the first on the terminal.
std::map<short, PairColours> pairsByNumber(const ColourScheme& scheme) {
    std::map<short, PairColours> pairs;
    for (const PairColours& pair : scheme.pairs()) {
        EXPECT_TRUE(pairs.emplace(pair.pair, pair).second) << "pair " << pair.pair << " twice";
    }
    return pairs;
}

TEST(ColourScheme, ChoosesTheDepthFromTheTerminalsCounts) {
    EXPECT_EQ(ColourScheme::depthFor(true, 256, 65536), ColourDepth::kSixteen);
    EXPECT_EQ(ColourScheme::depthFor(true, 16, 256), ColourDepth::kSixteen);
    EXPECT_EQ(ColourScheme::depthFor(true, 8, 64), ColourDepth::kEight);
    // Sixteen colours are no use with 64 pairs, since 16 foregrounds on 8 backgrounds need 128;
    // the scheme falls back to eight.
    EXPECT_EQ(ColourScheme::depthFor(true, 16, 64), ColourDepth::kEight);
    EXPECT_EQ(ColourScheme::depthFor(true, 8, 32), ColourDepth::kNone);
    EXPECT_EQ(ColourScheme::depthFor(false, 0, 0), ColourDepth::kNone);
}

TEST(ColourScheme, SixteenColoursGiveEveryCombinationItsOwnPair) {
    const ColourScheme scheme(ColourDepth::kSixteen);
    const auto pairs = pairsByNumber(scheme);
    // PC colour order against curses': blue 1, cyan 3, red 4, brown 6; the bright ones 8 up.
    const short expectedCurses[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int bg = 0; bg < 8; ++bg) {
        for (int fg = 0; fg < 16; ++fg) {
            const CellLook look = scheme.look(fg, bg);
            // Pair 0 is the terminal's own default in curses and cannot be relied on for chosen
            // colours.
            ASSERT_GT(look.pair, 0);
            ASSERT_TRUE(pairs.count(look.pair)) << fg << " on " << bg;
            EXPECT_EQ(pairs.at(look.pair).foreground, expectedCurses[fg]) << fg << " on " << bg;
            EXPECT_EQ(pairs.at(look.pair).background, expectedCurses[bg]) << fg << " on " << bg;
            EXPECT_FALSE(look.bold);
            EXPECT_FALSE(look.blank);
        }
    }
    EXPECT_EQ(pairs.size(), 128u);
}

TEST(ColourScheme, EightColoursFitIn63PairsWithBoldForBrightForegrounds) {
    const ColourScheme scheme(ColourDepth::kEight);
    const auto pairs = pairsByNumber(scheme);
    // A terminal with 64 pairs has 63 to give away, as pair 0 is taken. Eight by eight colours
    // would need 64, so one combination has to do without a pair of its own.
    EXPECT_LE(pairs.rbegin()->first, 63);
    EXPECT_GE(pairs.begin()->first, 1);

    std::set<Shown> distinct;
    for (int bg = 0; bg < 8; ++bg) {
        for (int fg = 0; fg < 16; ++fg) {
            const CellLook look = scheme.look(fg, bg);
            ASSERT_TRUE(pairs.count(look.pair)) << fg << " on " << bg;
            const PairColours& pair = pairs.at(look.pair);
            EXPECT_EQ(pair.background, ColourScheme::cursesColour(bg)) << fg << " on " << bg;
            EXPECT_EQ(look.bold, fg >= 8) << fg << " on " << bg;
            // A blank look draws no glyph, so the foreground of its pair does not matter and is
            // left unchecked.
            if (!look.blank) {
                EXPECT_TRUE(pair.foreground == ColourScheme::cursesColour(fg % 8) ||
                            (fg == 15 && bg == 7))
                    << fg << " on " << bg;
            }
            // White on grey comes out as bold black on grey, the same entry as dark grey on grey,
            // so the 128 combinations leave 127 looks.
            distinct.insert({pair.foreground, pair.background, look.bold, look.blank});
        }
    }
    // Only white on grey gives up its look (it shows as dark grey on grey); grey on grey is a
    // grey blank, and every other combination looks different from all the rest.
    EXPECT_EQ(distinct.size(), 127u);
    // Grey text on grey cannot be seen anyway, which makes it the combination that can share
    // another's pair.
    EXPECT_TRUE(scheme.look(7, 7).blank);
    // The colours the game relies on: dark grey on black is bold black, not black.
    EXPECT_EQ(pairs.at(scheme.look(8, 0).pair).foreground, 0);
    EXPECT_TRUE(scheme.look(8, 0).bold);
}

TEST(ColourScheme, WithoutColoursBrightIsBoldAndABackgroundIsReverse) {
    const ColourScheme scheme(ColourDepth::kNone);
    EXPECT_TRUE(scheme.pairs().empty());
    // The four values are pair, bold, reverse and blank; without colours the pair stays 0.
    EXPECT_EQ(scheme.look(7, 0), (CellLook{0, false, false, false}));
    EXPECT_EQ(scheme.look(15, 0), (CellLook{0, true, false, false}));
    EXPECT_EQ(scheme.look(0, 7), (CellLook{0, false, true, false}));
}

TEST(ColourScheme, ASolidColourIsABlankOnThatBackgroundWhereTheTerminalHasIt) {
    // Bright backgrounds need 16 foregrounds on 16 backgrounds, which is 256 pairs. At a depth of
    // eight no number of pairs is enough.
    EXPECT_TRUE(ColourScheme::brightBackgroundsFor(ColourDepth::kSixteen, 256));
    EXPECT_FALSE(ColourScheme::brightBackgroundsFor(ColourDepth::kSixteen, 136));
    EXPECT_FALSE(ColourScheme::brightBackgroundsFor(ColourDepth::kEight, 65536));
    for (const bool bright : {false, true}) {
        for (const ColourDepth depth : {ColourDepth::kEight, ColourDepth::kSixteen}) {
            const ColourScheme scheme(depth, bright);
            const auto pairs = pairsByNumber(scheme);
            // Asking for bright backgrounds has no effect at a depth of eight, so colours 8 to 15
            // must still come back empty there.
            const bool brightShown = bright && depth == ColourDepth::kSixteen;
            for (int colour = 0; colour < 16; ++colour) {
                SCOPED_TRACE(std::to_string(colour) + (bright ? ", bright backgrounds" : ""));
                const auto solid = scheme.solid(colour);
                ASSERT_EQ(solid.has_value(), colour < 8 || brightShown);
                if (!solid) {
                    continue;
                }
                EXPECT_TRUE(solid->blank);
                EXPECT_FALSE(solid->reverse);
                ASSERT_TRUE(pairs.count(solid->pair));
                // The lower eight are reordered for curses and the bright ones lie 8 higher:
                // colour 9 gives 4 for blue plus 8, which is 12.
                const short expected =
                    static_cast<short>(ColourScheme::cursesColour(colour % 8) + (colour / 8) * 8);
                EXPECT_EQ(pairs.at(solid->pair).background, expected);
            }
        }
    }
    // Without colours only grey can be shown, by reverse video.
    const ColourScheme none(ColourDepth::kNone, true);
    // Reverse video on a blank fills the cell with the terminal's own foreground, the nearest
    // thing to solid grey.
    EXPECT_EQ(none.solid(7), (CellLook{0, false, true, true}));
    EXPECT_FALSE(none.solid(9).has_value());
    EXPECT_FALSE(none.solid(0).has_value());
}

TEST(ColourScheme, ColoursThatATerminalTakesAsRgbAreItsVgaValues) {
    // The first three are spellings of a direct RGB colour, with colons or semicolons. The last
    // two, which pick a numbered colour, must not be taken for one.
    EXPECT_TRUE(ColourScheme::asksForRgb("\x1b[38:2::0:0:8m"));
    EXPECT_TRUE(ColourScheme::asksForRgb("\x1b[38:2:0:0:8m"));
    EXPECT_TRUE(ColourScheme::asksForRgb("\x1b[38;2;0;0;8m"));
    EXPECT_FALSE(ColourScheme::asksForRgb("\x1b[38;5;8m"));
    EXPECT_FALSE(ColourScheme::asksForRgb("\x1b[90m"));

    // As on a terminal whose numbers from 8 on are RGB: 0 to 7 stay, 8 to 15 are the VGA's.
    const auto numbers = ColourScheme::numbersFor([](int number) { return number >= 8; });
    const auto standard = ColourScheme::standardNumbers();
    for (std::size_t colour = 0; colour < 16; ++colour) {
        EXPECT_EQ(numbers[colour], colour < 8 ? standard[colour] : int(kVgaPalette[colour]))
            << colour;
    }
    EXPECT_EQ(numbers[9], 0x5555FF);
    const ColourScheme scheme(ColourDepth::kSixteen, true, numbers);
    const auto pairs = pairsByNumber(scheme);
    // One pair can mix both kinds: the foreground 9 is an RGB value, while the background 1 keeps
    // its curses number 4.
    EXPECT_EQ(pairs.at(scheme.look(9, 1).pair).foreground, 0x5555FF);
    EXPECT_EQ(pairs.at(scheme.look(9, 1).pair).background, 4);
    // A solid bright colour uses the same table for its background, so it matches text in that
    // colour.
    EXPECT_EQ(pairs.at(scheme.solid(14)->pair).background, 0xFFFF55);
}

}  // namespace
}  // namespace vorlask
