/*
 * Puts worked hands through the category rules and compares the stored scores, the flags and the
 * printed cells with a table. The first test writes a hand's dice, colour groups and sum straight
 * into the state, then scores the areas A to O one after another on the same state and screen. The
 * second scores one area alone, to show what a rule leaves as it was.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "scoring/BoardMap.h"
#include "scoring/CategoryRules.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/TestConsole.h"

namespace vorlask {
namespace {

// The sum and the colour groups are entered beside the values because the test copies all three
// into the state itself; a new row must keep them in step, as 2, 2, 5, 5, 5 does with 19.
struct WorkedHand {
    std::array<int, kDiceCount> values;
    std::array<int, kDiceCount> colourGroups;
    int sum;
    std::array<int, kCategoryCount> scores;  // A to O
};

// Hands chosen to tell the rules apart: colour against value, sums that only look like
// straights, full houses within and across colour groups.
constexpr WorkedHand kWorkedHands[] = {
    //  dice             colour groups    S    A  B  C  D  E   F   G   H   I   J   K   L   M   N   O
    {{6, 6, 6, 6, 6}, {1, 1, 1, 1, 1}, 30, {0, 0, 0, 0, 0, 30, 30, 30, 0, 35, 45, 50, 55, 30, 80}},
    {{1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, 5, {5, 0, 0, 0, 0, 0, 5, 5, 0, 35, 20, 25, 30, 5, 55}},
    {{1, 1, 6, 6, 6}, {1, 1, 1, 1, 1}, 20, {2, 0, 0, 0, 0, 18, 20, 20, 0, 35, 35, 40, 0, 20, 0}},
    {{2, 2, 5, 5, 5}, {2, 2, 2, 2, 2}, 19, {0, 4, 0, 0, 15, 0, 19, 19, 0, 35, 34, 39, 0, 19, 0}},
    {{2, 2, 2, 3, 3}, {2, 2, 2, 3, 3}, 12, {0, 6, 6, 0, 0, 0, 0, 12, 0, 0, 27, 0, 0, 12, 0}},
    {{1, 1, 1, 2, 2}, {1, 1, 1, 2, 2}, 7, {3, 4, 0, 0, 0, 0, 0, 7, 0, 0, 22, 0, 0, 7, 0}},
    {{1, 2, 3, 4, 5}, {1, 2, 3, 3, 2}, 15, {1, 2, 3, 4, 5, 0, 0, 0, 30, 0, 0, 0, 0, 15, 0}},
    {{5, 4, 6, 2, 3}, {2, 3, 1, 2, 3}, 20, {0, 2, 3, 4, 5, 6, 0, 0, 30, 0, 0, 0, 0, 20, 0}},
    {{1, 2, 3, 4, 6}, {1, 2, 3, 3, 1}, 16, {1, 2, 3, 4, 0, 6, 0, 0, 0, 0, 0, 0, 0, 16, 0}},
    {{3, 3, 3, 3, 3}, {3, 3, 3, 3, 3}, 15, {0, 0, 15, 0, 0, 0, 15, 15, 0, 35, 30, 35, 40, 15, 65}},
    {{1, 6, 1, 6, 5}, {1, 1, 1, 1, 2}, 19, {2, 0, 0, 0, 5, 12, 19, 0, 0, 0, 0, 0, 0, 19, 0}},
    {{3, 3, 4, 4, 5}, {3, 3, 3, 3, 2}, 19, {0, 0, 6, 8, 5, 0, 19, 0, 0, 0, 0, 0, 0, 19, 0}},
    {{2, 2, 3, 3, 6}, {2, 2, 3, 3, 1}, 16, {0, 4, 6, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0, 16, 0}},
    {{5, 5, 5, 5, 2}, {2, 2, 2, 2, 2}, 22, {0, 2, 0, 0, 20, 0, 22, 22, 0, 35, 0, 0, 47, 22, 0}},
};

// The first blank stands where a sign would go and the last one follows the number, so 30 becomes
// the four cells " 30 ".
std::string printed(int score) { return " " + std::to_string(score) + " "; }

TEST(CategoryRules, WorkedHandsScoreEveryAreaAndShowItAtItsCell) {
    for (const WorkedHand& hand : kWorkedHands) {
        testing::TestConsole t;
        for (int n = 1; n <= kDiceCount; ++n) {
            t.state.die(n).value = static_cast<std::int16_t>(hand.values[n - 1]);
            t.state.die(n).colourGroup = static_cast<std::int16_t>(hand.colourGroups[n - 1]);
        }
        t.state.diceSum = static_cast<std::int16_t>(hand.sum);
        CategoryRules rules(t.state, t.console);

        for (char letter = kFirstCategory; letter <= kLastCategory; ++letter) {
            const int expected = hand.scores[letter - kFirstCategory];
            SCOPED_TRACE(::testing::Message()
                         << "dice " << hand.values[0] << hand.values[1] << hand.values[2]
                         << hand.values[3] << hand.values[4] << ", area " << letter);
            // Set back before each area, so that the 1 expected below must come from this call and
            // not from the area before.
            t.state.categoryScored = 0;
            rules.score(letter);

            EXPECT_EQ(t.state.category(letter).score, expected);
            EXPECT_EQ(t.state.category(letter).used, 1);
            EXPECT_EQ(t.state.categoryScored, 1);
            const auto cell = board::categoryCell(letter);
            const std::string text = printed(expected);
            // The last column is included, hence the minus 1: four characters fill the cell's
            // column and the three after it.
            EXPECT_EQ(testing::cellsText(t.screen, cell.row, cell.column,
                                         cell.column + static_cast<int>(text.size()) - 1),
                      text);
        }
        // Must be 0 again once all areas are scored, even for hands full of pairs such as five
        // sixes.
        EXPECT_EQ(t.state.straightHasPair, 0);
    }
}

TEST(CategoryRules, RulesPrintInTheColourAlreadySetAndTouchOnlyTheirOwnArea) {
    testing::TestConsole t;
    for (int n = 1; n <= kDiceCount; ++n) {
        t.state.die(n).value = 4;
        t.state.die(n).colourGroup = kGreen;
    }
    t.state.diceSum = 20;
    CategoryRules rules(t.state, t.console);
    // A pair of colours set just before scoring, so the cells show whether the rule kept them or
    // chose its own.
    t.console.setColour(14, 1);

    rules.score('D');

    const auto cell = board::categoryCell('D');
    // Five fours score 20 in D, printed as " 20 ": four cells, the blanks included.
    for (int column = cell.column; column <= cell.column + 3; ++column) {
        EXPECT_EQ(t.screen.at(cell.row, column).foreground, 14) << "column " << column;
        EXPECT_EQ(t.screen.at(cell.row, column).background, 1) << "column " << column;
    }
    for (char letter = kFirstCategory; letter <= kLastCategory; ++letter) {
        EXPECT_EQ(t.state.category(letter).used, letter == 'D' ? 1 : 0) << letter;
    }
}

}  // namespace
}  // namespace vorlask
