/*
 * Pages through the instructions with scripted keys and compares each page with its fixture. The
 * shared setup copies the screen at every key read, so a single call yields all the pages in
 * order. The two ways out differ in what they leave behind: a key after the last page clears the
 * screen, while Esc keeps the current page on it.
 */
#include "game/HelpPages.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/Key.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/TestConsole.h"

namespace vorlask {
namespace {

using testing::matchesFixture;

struct HelpPagesTest : ::testing::Test {
    HelpPagesTest() {
        // Runs after all members are built, so the list declared last is ready for use here.
        t.keyboard.onRead([this] { seen.push_back(t.screen); });
        // Coming from the title screen: 40 columns, dark grey on black.
        t.screen.setMode(40, 25);
        t.screen.setColour(8, 0);
    }
    testing::TestConsole t;
    HelpPages help{t.state, t.console};
    std::vector<Screen> seen;  // the screen at every key read
};

TEST_F(HelpPagesTest, AnyKeyTurnsThePagesAndTheKeyAfterPage4Returns) {
    for (const std::string& turn :
         {std::string("a"), testing::kUpArrow, key::kEnter, std::string(" ")}) {
        t.keyboard.add(turn);
    }
    help.showInstructions();
    // Stops the test here if pages are missing, because the loop indexes the list up to 3.
    ASSERT_EQ(seen.size(), 4u);
    for (int page = 1; page <= 4; ++page) {
        SCOPED_TRACE(page);
        EXPECT_TRUE(matchesFixture(seen[page - 1], "help-page-" + std::to_string(page)));
        EXPECT_EQ(seen[page - 1].cursorRow(), 24);
        EXPECT_EQ(seen[page - 1].cursorColumn(), 1);
        EXPECT_EQ(seen[page - 1].scrolls(), 0);
        EXPECT_EQ(seen[page - 1].writesBelowPlayArea(), 0);
    }
    EXPECT_TRUE(t.keyboard.exhausted());
    // The last of the four keys stays in the state.
    EXPECT_EQ(t.state.helpKey, " ");
    EXPECT_EQ(testing::rowText(t.screen, 1), std::string(80, ' ')) << "cleared after page 4";
}

TEST_F(HelpPagesTest, EscReturnsAtOnceLeavingThePageOnScreen) {
    for (int page = 1; page <= 4; ++page) {
        SCOPED_TRACE(page);
        // A console for each page, so that the count of keys read starts again from 0.
        testing::TestConsole fresh;
        HelpPages pages{fresh.state, fresh.console};
        for (int turn = 1; turn < page; ++turn) {
            fresh.keyboard.add("x");
        }
        fresh.keyboard.add(key::kEsc);
        pages.showInstructions();
        EXPECT_TRUE(fresh.keyboard.exhausted());
        // Page 3, for example, takes two turns and the Esc: three reads.
        EXPECT_EQ(fresh.keyboard.keysRead(), static_cast<std::size_t>(page));
        EXPECT_TRUE(matchesFixture(fresh.screen, "help-page-" + std::to_string(page)));
    }
}

}  // namespace
}  // namespace vorlask
