/*
 * Checks how the area scores are added up into section totals, bonus and grand total, both in the
 * score sheet and on the board. Scores are put straight into the sheet, without dice or keys, and
 * updateTotals then does the adding and printing.
 */
#include <gtest/gtest.h>

#include <string>

#include "scoring/BoardMap.h"
#include "scoring/CategoryRules.h"
#include "scoring/CategorySelection.h"
#include "scoring/ScoreBoard.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/TestConsole.h"

namespace vorlask {
namespace {

struct Totals {
    Totals() {
        t.console.setMode(80, 25);
        t.console.clear();
        ScoreBoard(t.console).drawBoard();
    }

    // Pairs the letters with the scores in order and leaves the used flags alone. There must be at
    // least as many letters as scores, since the end of the string is not checked.
    void setScores(const std::string& letters, std::initializer_list<int> scores) {
        auto letter = letters.begin();
        for (const int score : scores) {
            t.state.category(*letter++).score = static_cast<std::int16_t>(score);
        }
    }

    // Five cells, one more than a two-digit number with its blanks needs, so 98 is read as " 98
    // ".
    std::string shown(board::CellPosition cell) const {
        return testing::cellsText(t.screen, cell.row, cell.column, cell.column + 4);
    }

    testing::TestConsole t;
    CategoryRules rules{t.state, t.console};
    CategorySelection selection{t.state, t.console, rules};
};

TEST(Totals, BonusBandsBeginAt63And72And79) {
    struct Case {
        int basicTotal;
        int bonus;
    };
    // Values on both sides of each band's edge. A to E hold 15 together and F gets the rest, so a
    // total of 62 puts 47 in F.
    const Case cases[] = {{62, 0}, {63, 35}, {71, 35}, {72, 55}, {78, 55}, {79, 75}};
    for (const Case& c : cases) {
        SCOPED_TRACE("basic total " + std::to_string(c.basicTotal));
        Totals s;
        // 1 to 5 in A to E so that each of them must be counted.
        s.setScores("ABCDEF", {1, 2, 3, 4, 5, c.basicTotal - 15});

        s.selection.updateTotals();

        const auto& sheet = s.t.state.scoreSheet;
        EXPECT_EQ(sheet.basicTotal, c.basicTotal);
        EXPECT_EQ(sheet.bonus, c.bonus);
        EXPECT_EQ(sheet.grandTotal, c.basicTotal + c.bonus);
        const std::string bonus = " " + std::to_string(c.bonus) + " ";
        // Compares as many cells as the bonus text has, because " 0 " is shorter than " 35 ".
        EXPECT_EQ(s.shown(board::kBonus).substr(0, bonus.size()), bonus);
    }
}

TEST(Totals, BasicSectionOf63PrintsAGrandTotalOf98InLightMagenta) {
    Totals s;
    // Three of each face: 3 + 6 + 9 + 12 + 15 + 18 = 63, which just earns the bonus of 35 and
    // makes 98.
    s.setScores("ABCDEF", {3, 6, 9, 12, 15, 18});
    s.t.console.setColour(14, 1);

    s.selection.updateTotals();

    EXPECT_EQ(s.shown(board::kBasicTotal), " 63  ");
    EXPECT_EQ(s.shown(board::kBonus), " 35  ");
    EXPECT_EQ(s.shown(board::kVorlaskTotal), " 0   ");
    EXPECT_EQ(s.shown(board::kGrandTotal), " 98  ");
    for (const auto cell : {board::kBasicTotal, board::kBonus, board::kGrandTotal}) {
        for (int column = cell.column; column <= cell.column + 3; ++column) {
            EXPECT_EQ(s.t.screen.at(cell.row, column).foreground, 13);
            EXPECT_EQ(s.t.screen.at(cell.row, column).background, 0);
        }
    }

    // Printing again with nothing scored in between changes nothing.
    const std::string before = testing::toFixtureText(s.t.screen);
    s.selection.updateTotals();
    EXPECT_EQ(testing::toFixtureText(s.t.screen), before);
}

TEST(Totals, VorlaskSectionCountsEachOfItsNineAreasOnce) {
    Totals s;
    // Powers of two, so that an area left out or counted twice changes the sum; all nine once give
    // 511.
    s.setScores("GHIJKLMNO", {1, 2, 4, 8, 16, 32, 64, 128, 256});

    s.selection.updateTotals();

    EXPECT_EQ(s.t.state.scoreSheet.vorlaskTotal, 511);
    EXPECT_EQ(s.t.state.scoreSheet.basicTotal, 0);
    EXPECT_EQ(s.t.state.scoreSheet.grandTotal, 511);
    EXPECT_EQ(s.shown(board::kVorlaskTotal), " 511 ");
    EXPECT_EQ(s.shown(board::kGrandTotal), " 511 ");
}

}  // namespace
}  // namespace vorlask
