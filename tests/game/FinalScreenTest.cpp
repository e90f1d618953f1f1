#include "game/FinalScreen.h"

#include <gtest/gtest.h>

#include "tests/support/ScreenFixture.h"
#include "tests/support/TestConsole.h"

namespace vorlask {
namespace {

using testing::matchesFixture;

// The game screen as the last updateTotals leaves it: light magenta on black.
void prepareGameScreen(testing::TestConsole& t, std::int16_t grandTotal) {
    t.screen.setMode(80, 25);
    t.screen.moveCursor(10, 10);
    t.screen.printCodesInline("board text");
    t.screen.setColour(13, 0);
    t.state.scoreSheet.grandTotal = grandTotal;
    t.state.turnsPlayed = 15;
}

TEST(FinalScreen, EachBandShowsItsRemarkInItsColour) {
    for (const std::int16_t total : {299, 300, 349, 350, 399, 400}) {
        SCOPED_TRACE(total);
        testing::TestConsole t;
        prepareGameScreen(t, total);
        FinalScreen final{t.state, t.console};
        t.keyboard.add("k");
        std::optional<Screen> waiting;
        t.keyboard.onRead([&] { waiting = t.screen; });
        EXPECT_EQ(final.showFinalScreen(), Destination::kTitleScreen);
        ASSERT_TRUE(waiting);
        EXPECT_TRUE(matchesFixture(*waiting, "final-" + std::to_string(total)));
    }
}

TEST(FinalScreen, ScoreOf312SitsAtColumns40To42) {
    testing::TestConsole t;
    prepareGameScreen(t, 312);
    FinalScreen final{t.state, t.console};
    t.keyboard.add("k");
    final.showFinalScreen();
    EXPECT_EQ(testing::cellsText(t.screen, 9, 27, 43), "FINAL SCORE: 312 ");
    for (int column = 27; column <= 43; ++column) {
        EXPECT_EQ(t.screen.at(9, column).foreground, 9);
    }
}

TEST(FinalScreen, ATwoCharacterKeyIsTakenWholeAndTheStateReset) {
    testing::TestConsole t;
    prepareGameScreen(t, 350);
    t.state.category('C').used = 1;
    FinalScreen final{t.state, t.console};
    t.keyboard.add(testing::kF1);
    t.keyboard.add("left for the title screen");
    EXPECT_EQ(final.showFinalScreen(), Destination::kTitleScreen);
    EXPECT_EQ(t.keyboard.keysRead(), 1u);
    EXPECT_FALSE(t.keyboard.exhausted());
    EXPECT_EQ(t.state.turnsPlayed, 0);
    EXPECT_EQ(t.state.scoreSheet.grandTotal, 0);
    EXPECT_EQ(t.state.category('C').used, 0);
}

}  // namespace
}  // namespace vorlask
