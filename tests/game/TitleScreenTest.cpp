/*
 * Drives the title screen with scripted keys and checks where each one leads: out, into a game,
 * through the help pages or back to the title. When the script runs out the keyboard supplies Esc,
 * so a test that adds no quit key still ends with an exit. The keyboard keeps the screen of that
 * moment, which shows the title as it was while waiting.
 */
#include "game/TitleScreen.h"

#include <gtest/gtest.h>

#include "console/Key.h"
#include "game/HelpPages.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/TestConsole.h"

namespace vorlask {
namespace {

using testing::matchesFixture;

struct TitleScreenTest : ::testing::Test {
    // The order matters: members are built from top to bottom, and the title takes the help pages,
    // which take the console.
    testing::TestConsole t;
    HelpPages help{t.state, t.console};
    TitleScreen title{t.state, t.console, help};
};

TEST_F(TitleScreenTest, DrawsTheWholeTitleScreenBeforeItWaits) {
    // The script is empty, so the first read already finds its end and gets Esc.
    title.showTitleScreen();
    ASSERT_TRUE(t.keyboard.screenAtEnd());
    EXPECT_TRUE(matchesFixture(*t.keyboard.screenAtEnd(), "title"));
}

TEST_F(TitleScreenTest, QuitKeysLeaveAClearedGreyOn80x25Screen) {
    for (const std::string& quit : {std::string("q"), std::string("Q"), key::kEsc}) {
        SCOPED_TRACE(quit);
        testing::TestConsole fresh;
        HelpPages pages{fresh.state, fresh.console};
        TitleScreen screen{fresh.state, fresh.console, pages};
        fresh.keyboard.add(quit);
        EXPECT_EQ(screen.showTitleScreen(), Destination::kExit);
        EXPECT_EQ(fresh.keyboard.keysRead(), 1u);
        const Screen& s = fresh.screen;
        EXPECT_EQ(s.columns(), 80);
        for (int row = 1; row <= Screen::kRows; ++row) {
            for (int column = 1; column <= 80; ++column) {
                // Stops at the first wrong cell, as up to 2000 could fail. The parentheses keep
                // the macro from splitting the cell at its commas.
                ASSERT_EQ(s.at(row, column), (Cell{' ', 7, 0})) << row << ", " << column;
            }
        }
        EXPECT_EQ(s.cursorRow(), 1);
        EXPECT_EQ(s.cursorColumn(), 1);
        EXPECT_EQ(s.foreground(), 7);
        EXPECT_EQ(s.background(), 0);
    }
}

TEST_F(TitleScreenTest, PlayKeysStartAGame) {
    for (const std::string play : {"p", "P"}) {
        testing::TestConsole fresh;
        HelpPages pages{fresh.state, fresh.console};
        TitleScreen screen{fresh.state, fresh.console, pages};
        fresh.keyboard.add(play);
        EXPECT_EQ(screen.showTitleScreen(), Destination::kGame) << play;
        // Either case is stored as the capital.
        EXPECT_EQ(fresh.state.titleKey, "P");
    }
}

// Between reads, dirty the screen and the state: an unknown key must reset and redraw all.
TEST_F(TitleScreenTest, UnknownKeysRedrawTheTitleAndResetTheState) {
    for (const std::string& other :
         {std::string("x"), std::string("1"), key::kEnter, key::kNoCharacter, std::string(" ")}) {
        t.keyboard.add(other);
    }
    int reads = 0;
    bool allRedrawn = true;
    t.keyboard.onRead([&] {
        // The first read comes before any unknown key, so nothing is checked yet. Later reads
        // check first and only then dirty things again for the next round.
        if (reads++ > 0) {
            allRedrawn = allRedrawn && matchesFixture(t.screen, "title") &&
                         t.state.turnsPlayed == 0 && t.state.scoreSheet.grandTotal == 0;
        }
        t.state.turnsPlayed = 9;
        t.state.scoreSheet.grandTotal = 123;
        t.screen.moveCursor(12, 5);
        t.screen.printCodesInline("stale");
    });
    EXPECT_EQ(title.showTitleScreen(), Destination::kExit);
    // Five unknown keys, then the Esc from the empty script.
    EXPECT_EQ(reads, 6);
    EXPECT_TRUE(allRedrawn);
}

TEST_F(TitleScreenTest, HelpShowsThePagesThenTheTitleAfresh) {
    t.keyboard.add("h");
    t.keyboard.add(key::kEsc);  // leaves page 1
    int reads = 0;
    bool helpShown = false;
    t.keyboard.onRead([&] {
        ++reads;
        // Read 1 is the title taking the h, read 2 is help page 1, and a third finds the script
        // empty back on the title.
        if (reads == 2) {
            helpShown =
                t.screen.columns() == 80 &&
                testing::rowText(t.screen, 23).starts_with("Press any key to continue . . .");
        }
    });
    EXPECT_EQ(title.showTitleScreen(), Destination::kExit);
    EXPECT_TRUE(helpShown);
    // Must hold before the next line looks inside it.
    ASSERT_TRUE(t.keyboard.screenAtEnd());
    EXPECT_TRUE(matchesFixture(*t.keyboard.screenAtEnd(), "title"));
}

}  // namespace
}  // namespace vorlask
