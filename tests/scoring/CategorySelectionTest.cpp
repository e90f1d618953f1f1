/*
 * Plays the choice of an area with scripted keys on a drawn board, then checks the score sheet,
 * the flags and the screen. A test builds a Selection, queues its keys or hands one on through the
 * state, and calls selectCategory, which reads from the queue when it needs a key. The screen is
 * recorded before each read, so a test can tell whether a key left a mark. Keys must be queued
 * before the call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/Key.h"
#include "scoring/BoardMap.h"
#include "scoring/CategoryRules.h"
#include "scoring/CategorySelection.h"
#include "scoring/ScoreBoard.h"
#include "tests/scoring/Hand.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/TestConsole.h"

namespace vorlask {
namespace {

// A board in play, waiting for the area of a turn's dice.
struct Selection {
    // The mode is set and the screen cleared before the board is drawn on it. The read callback
    // keeps a pointer to this object, so a Selection has to stay where it was built.
    explicit Selection(const testing::Hand& hand) {
        t.console.setMode(80, 25);
        t.console.clear();
        ScoreBoard(t.console).drawBoard();
        testing::setHand(t.state, hand);
        // Has to follow setHand, which stores the sum; with the sum wiped, the 12 expected for 3,
        // 3, 1, 2, 3 can come from selectCategory alone.
        t.state.diceSum = 0;  // selectCategory works it out itself
        t.state.readyToScore = 1;
        // The screen as it stood before each key was read.
        t.keyboard.onRead([this] { screensAtReads.push_back(testing::toFixtureText(t.screen)); });
    }

    void keys(const std::vector<std::string>& script) {
        for (const auto& key : script) {
            t.keyboard.add(key);
        }
    }

    // The used flags are 0 or 1, so their sum is the number of areas taken.
    int usedAreas() const {
        int used = 0;
        for (const auto& area : t.state.scoreSheet.categories) {
            used += area.used;
        }
        return used;
    }

    std::string valueText(char letter, int width) const {
        const auto cell = board::categoryCell(letter);
        return testing::cellsText(t.screen, cell.row, cell.column, cell.column + width - 1);
    }

    // Members are built in the order declared: rules needs t, and selection needs both, so t must
    // stay first.
    testing::TestConsole t;
    CategoryRules rules{t.state, t.console};
    CategorySelection selection{t.state, t.console, rules};
    std::vector<std::string> screensAtReads;
};

TEST(CategorySelection, LetterHandedOnByTheRollPhaseScoresWithoutReadingAKey) {
    Selection s({3, 3, 1, 2, 3});
    // A pending key with its letter stands for a key that was read earlier. No key is queued, so
    // the score of 9 (three threes) must come from this letter.
    s.t.state.keyPending = 1;
    s.t.state.categoryKey = "C";

    s.selection.selectCategory();

    EXPECT_EQ(s.t.keyboard.keysRead(), 0u);
    EXPECT_EQ(s.t.state.category('C').score, 9);
    EXPECT_EQ(s.t.state.category('C').used, 1);
    EXPECT_EQ(s.usedAreas(), 1);
    EXPECT_EQ(s.t.state.diceSum, 12);
    EXPECT_EQ(s.t.state.keyPending, 0);
    EXPECT_EQ(s.t.state.categoryScored, 1);
    EXPECT_EQ(s.t.state.quitToTitle, 0);
    EXPECT_EQ(s.valueText('C', 3), " 9 ");
}

TEST(CategorySelection, LowerAndUpperCaseLettersChooseTheSameArea) {
    for (const std::string key : {"c", "C"}) {
        SCOPED_TRACE("key " + key);
        Selection s({3, 3, 1, 2, 3});
        s.keys({key});

        s.selection.selectCategory();

        EXPECT_EQ(s.t.keyboard.keysRead(), 1u);
        // The stored key is the capital in both runs, so a small letter is turned into its capital
        // on the way.
        EXPECT_EQ(s.t.state.categoryKey, "C");
        EXPECT_EQ(s.t.state.category('C').score, 9);
        EXPECT_EQ(s.usedAreas(), 1);
        EXPECT_EQ(s.t.state.categoryScored, 1);
    }
}

// Whatever colour is in force, a score shows in light magenta with its sign position at the
// area's cell and one trailing space; a score of 0 is printed like any other.
TEST(CategorySelection, ScoresShowAtTheirCellInLightMagenta) {
    struct Case {
        testing::Hand hand;
        char letter;
        std::string shown;
    };
    // The hands cover one and two digits and a zero: five ones give 5 in A, five sixes give 30 in
    // F and 30 + 50 in O, and the pairs in 1, 1, 2, 2, 3 rule out the straight in I.
    const Case cases[] = {
        {{1, 1, 1, 1, 1}, 'A', " 5 "},
        {{6, 6, 6, 6, 6}, 'F', " 30 "},
        {{1, 1, 2, 2, 3}, 'I', " 0 "},
        {{6, 6, 6, 6, 6}, 'O', " 80 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("area ") + c.letter);
        Selection s(c.hand);
        // A colour unlike the expected 13 on 0, so the check fails if the score is printed in
        // whatever colour was left.
        s.t.console.setColour(14, 1);
        s.keys({std::string(1, c.letter)});

        s.selection.selectCategory();

        EXPECT_EQ(s.valueText(c.letter, static_cast<int>(c.shown.size())), c.shown);
        const auto cell = board::categoryCell(c.letter);
        for (int i = 0; i < static_cast<int>(c.shown.size()); ++i) {
            const Cell& shown = s.t.screen.at(cell.row, cell.column + i);
            EXPECT_EQ(shown.foreground, 13) << "column " << cell.column + i;
            EXPECT_EQ(shown.background, 0) << "column " << cell.column + i;
        }
        EXPECT_EQ(s.t.state.category(c.letter).used, 1);
    }
}

TEST(CategorySelection, UsedAreaIsIgnoredAndTheNextFreeLetterScores) {
    Selection s({3, 3, 3, 4, 4});
    s.keys({"C"});
    s.selection.selectCategory();
    ASSERT_EQ(s.t.state.category('C').score, 9);

    // The next turn: the game loop has cleared the pass's flag.
    s.t.state.categoryScored = 0;
    testing::setHand(s.t.state, {3, 3, 3, 3, 4});
    // Drops the screens of the first turn: entry 0 is now the screen before the used C is read,
    // and entry 1 the one before D.
    s.screensAtReads.clear();
    s.keys({"C", "D"});
    s.selection.selectCategory();

    ASSERT_EQ(s.screensAtReads.size(), 2u);
    EXPECT_EQ(s.screensAtReads[1], s.screensAtReads[0]) << "the used letter changed the screen";
    EXPECT_EQ(s.t.state.category('C').score, 9);
    EXPECT_EQ(s.valueText('C', 3), " 9 ");
    // The second hand holds a single four, so D scores 4.
    EXPECT_EQ(s.t.state.category('D').score, 4);
    EXPECT_EQ(s.usedAreas(), 2);
    EXPECT_EQ(s.t.state.keyPending, 0);
}

TEST(CategorySelection, KeysOfNoAreaAreIgnoredWithoutATrace) {
    Selection s({2, 2, 1, 5, 6});
    const std::vector<std::string> ignored = {
        "P", "Q", "Z", "p", "5", " ", key::kEnter, testing::kUpArrow, testing::kF1};
    s.keys(ignored);
    s.keys({"b"});

    s.selection.selectCategory();

    // One read for each ignored key and one for the b that scores. The assertion stops the test
    // here if the count is wrong, before the entries are compared.
    ASSERT_EQ(s.screensAtReads.size(), ignored.size() + 1);
    // Entry i was taken after key i had been handled, so a difference from entry 0 points to that
    // key or one before it.
    for (std::size_t i = 1; i < s.screensAtReads.size(); ++i) {
        EXPECT_EQ(s.screensAtReads[i], s.screensAtReads[0]) << "after key " << i;
    }
    EXPECT_EQ(s.t.state.category('B').score, 4);
    EXPECT_EQ(s.usedAreas(), 1);
    EXPECT_EQ(s.t.state.quitToTitle, 0);
}

TEST(CategorySelection, HandedOnKeyThatFitsNoFreeAreaLeadsToANewRead) {
    Selection s({2, 2, 1, 5, 6});
    s.t.state.keyPending = 1;
    // Z is no area, so the handed-on key must be dropped and a single fresh read made; the B then
    // scores the two twos as 4.
    s.t.state.categoryKey = "Z";
    s.keys({"B"});

    s.selection.selectCategory();

    EXPECT_EQ(s.t.keyboard.keysRead(), 1u);
    EXPECT_EQ(s.t.state.category('B').score, 4);
    EXPECT_EQ(s.t.state.keyPending, 0);
}

TEST(CategorySelection, EscClearsTheScreenInGreyOnBlackAndScoresNothing) {
    Selection s({6, 6, 6, 6, 6});
    // Colours other than grey on black, so that clearing without setting the colour first would
    // show in the cells.
    s.t.console.setColour(14, 1);
    s.keys({key::kEsc});

    s.selection.selectCategory();

    EXPECT_EQ(s.t.state.quitToTitle, 1);
    EXPECT_EQ(s.t.state.categoryScored, 0);
    EXPECT_EQ(s.usedAreas(), 0);
    EXPECT_EQ(s.t.keyboard.keysRead(), 1u);
    for (int row = 1; row <= Screen::kRows; ++row) {
        for (int column = 1; column <= 80; ++column) {
            // An assertion that ends the test at the first wrong cell; otherwise a screen left
            // uncleared could report up to 2000 of them.
            ASSERT_EQ(s.t.screen.at(row, column), (Cell{' ', 7, 0}))
                << "(" << row << ", " << column << ")";
        }
    }
    EXPECT_EQ(s.t.screen.foreground(), 7);
    EXPECT_EQ(s.t.screen.background(), 0);
}

}  // namespace
}  // namespace vorlask
