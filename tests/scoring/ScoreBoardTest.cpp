/*
 * Draws the board on a cleared 80-column screen and compares the result with the stored fixture
 * named "board".
 */
#include <gtest/gtest.h>

#include "scoring/ScoreBoard.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/TestConsole.h"

namespace vorlask {
namespace {

TEST(ScoreBoard, DrawsTheWholeBoardOnAClearedScreenAndLeavesGreyOnBlack) {
    testing::TestConsole t;
    t.console.setMode(80, 25);
    t.console.clear();
    ScoreBoard board(t.console);

    board.drawBoard();

    EXPECT_TRUE(testing::matchesFixture(t.screen, "board"));
    EXPECT_EQ(t.screen.foreground(), 7);
    EXPECT_EQ(t.screen.background(), 0);
    // The fixture covers just the cells as they end up, so scrolling and stray writes are checked
    // through the screen's own counters.
    EXPECT_EQ(t.screen.scrolls(), 0);
    EXPECT_EQ(t.screen.overruns(), 0);
    EXPECT_EQ(t.screen.writesBelowPlayArea(), 0);
}

}  // namespace
}  // namespace vorlask
