/*
 * Checks how a press on a screen cell turns into typed keys, first on ClickZones alone and then
 * through Console. The zone tests ask keysAt directly which keys a cell gives, while the console
 * tests queue presses among typed keys and read the result back one character at a time.
 */
#include "console/ClickZones.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/Console.h"
#include "tests/support/TestConsole.h"

namespace vorlask {
namespace {

// Each box-drawing glyph is several bytes long, so a width taken from the string's size would
// reach past column 4.
TEST(CellArea, ATextTakesOneCellAGlyph) {
    EXPECT_EQ(CellArea::ofText(6, 13, "Press P to Play"), (CellArea{6, 13, 6, 27}));
    EXPECT_EQ(CellArea::ofText(1, 1, "╔══╗"), (CellArea{1, 1, 1, 4}));
}

// The screen is declared before the zones because members are built in that order and the zones
// are built from it.
struct ClickZonesTest : ::testing::Test {
    Screen screen;
    ClickZones zones{screen};
};

TEST_F(ClickZonesTest, APressTypesTheKeysOfTheZoneOnTopAsTheyAreWhenItIsRead) {
    std::string letter = "A";
    zones.add({3, 5, 4, 9}, [] { return std::string("under"); });
    zones.add({4, 9, 4, 12}, [&letter] { return letter; });
    struct Case {
        PointerPress press;
        std::string keys;
    };
    // The two zones overlap only at row 4, column 9, where the later one wins. The other cells try
    // corners and the cells just outside, as both edges of an area belong to it.
    const std::vector<Case> cases = {
        {{3, 5}, "under"}, {{4, 8}, "under"}, {{4, 9}, "A"}, {{4, 12}, "A"}, {{3, 10}, ""},
        {{5, 5}, ""},      {{2, 9}, ""},      {{4, 13}, ""}, {{3, 4}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zones.keysAt(c.press), c.keys) << c.press.row << ", " << c.press.column;
    }
    letter = "B";
    EXPECT_EQ(zones.keysAt({4, 10}), "B");
}

TEST_F(ClickZonesTest, NothingOutsideTheScreenOrOnceTheScreenIsBlanked) {
    const auto any = [] { return std::string("k"); };
    screen.setMode(40, 25);
    // The area reaches past the 40 by 25 screen on all sides, so the empty answers below come from
    // the screen's limits and not from the zone's.
    zones.add({-5, -5, 30, 100}, any);
    EXPECT_EQ(zones.keysAt({1, 1}), "k");
    EXPECT_EQ(zones.keysAt({25, 40}), "k");
    for (const PointerPress outside :
         {PointerPress{0, 1}, PointerPress{26, 1}, PointerPress{1, 0}, PointerPress{1, 41}}) {
        EXPECT_EQ(zones.keysAt(outside), "") << outside.row << ", " << outside.column;
    }
    screen.clear();
    EXPECT_EQ(zones.keysAt({1, 1}), "");
    // Declaring on the new screen starts afresh.
    zones.add({2, 2, 2, 2}, any);
    EXPECT_EQ(zones.keysAt({1, 1}), "");
    EXPECT_EQ(zones.keysAt({2, 2}), "k");
    // A mode change drops the zones just as clearing does, even though cell 2,2 exists in both
    // modes.
    screen.setMode(80, 25);
    EXPECT_EQ(zones.keysAt({2, 2}), "");
}

// A click is read where the game reads keys, in order with the keys typed around it, and its
// keys are worked out then.
TEST(ConsoleClicks, AClickTypesItsKeysInOrderWithTheKeysAroundIt) {
    testing::TestConsole t;
    int reads = 0;
    t.console.onClick({5, 5, 5, 5}, [&reads] { return "<" + std::to_string(reads) + ">"; });
    t.console.onClick({6, 6, 6, 6}, [] { return std::string(); });
    t.keyboard.onRead([&reads] { ++reads; });
    t.keyboard.add("a");
    t.keyboard.addPress(5, 5);
    t.keyboard.add("b");
    t.keyboard.addPress(6, 6);  // types nothing: the read waits on for the next key
    t.keyboard.addPress(1, 1);
    t.keyboard.add("c");
    std::string typed;
    for (int i = 0; i < 6; ++i) {
        typed += t.console.readKey();
    }
    // The press is the second thing read from the keyboard, so its text is worked out once with
    // reads at 2, and its three characters come out before "b".
    EXPECT_EQ(typed, "a<2>bc");
    EXPECT_TRUE(t.keyboard.exhausted());
}

TEST(ConsoleClicks, PollingTakesAClicksKeysOneAtATime) {
    testing::TestConsole t;
    t.console.onClickAnywhere([] { return std::string("xy"); });
    t.keyboard.addPress(25, 80);
    t.keyboard.addPress(26, 1);
    t.keyboard.add("z");
    // The first poll takes the press and gives only "x". The wait must leave the "y" still owed in
    // place, and the press on row 26 uses up one poll without giving a key.
    EXPECT_EQ(t.console.pollKey(), "x");
    t.console.waitForKey();
    EXPECT_EQ(t.console.pollKey(), "y");
    EXPECT_EQ(t.console.pollKey(), "");  // the press below the screen
    EXPECT_EQ(t.console.pollKey(), "z");
}

}  // namespace
}  // namespace vorlask
