/*
 * Checks where the play area goes in a larger terminal or window, and the notice given when there
 * is too little room.
 */
#include "console/Placement.h"

#include <gtest/gtest.h>

namespace vorlask {
namespace {

TEST(Placement, CentresTheAreaAndThe40ColumnModeWithinIt) {
    struct Case {
        int rows, columns, mode;
        Placement expected;
    };
    // The area is 24 by 80 in either mode, so 79 columns are too few even for 40-column text. For
    // 51 rows and 201 columns the top is 27 / 2 = 13, rounded down, and the left is 121 / 2 = 60
    // plus 20 to centre the 40 columns.
    const Case cases[] = {
        {24, 80, 80, {true, 0, 0}},    {24, 80, 40, {true, 0, 20}},   {25, 80, 80, {true, 0, 0}},
        {50, 200, 80, {true, 13, 60}}, {51, 201, 40, {true, 13, 80}}, {23, 80, 80, {false, 0, 0}},
        {24, 79, 40, {false, 0, 0}},
    };
    for (const Case& c : cases) {
        const Placement placement = Placement::of(c.rows, c.columns, c.mode);
        EXPECT_EQ(placement.fits, c.expected.fits) << c.rows << "x" << c.columns;
        EXPECT_EQ(placement.top, c.expected.top) << c.rows << "x" << c.columns;
        EXPECT_EQ(placement.left, c.expected.left) << c.rows << "x" << c.columns;
    }
}

TEST(SizeNotice, NamesBothSizesAndWrapsAtWords) {
    EXPECT_EQ(
        sizeNotice("terminal", 20, 70),
        std::vector<std::string>{"Vorlask needs a terminal of at least 80x24; this one is 70x20."});
    EXPECT_EQ(sizeNotice("terminal", 10, 32),
              (std::vector<std::string>{"Vorlask needs a terminal of at",
                                        "least 80x24; this one is 32x10."}));
    // The sentence is exactly 60 characters long: a line may fill the full width.
    EXPECT_EQ(
        sizeNotice("window", 20, 60),
        std::vector<std::string>{"Vorlask needs a window of at least 80x24; this one is 60x20."});
    // At 6 columns even the first word, of 7 letters, has to be split.
    for (const std::string& line : sizeNotice("terminal", 5, 6)) {
        EXPECT_LE(line.size(), 6u) << line;
    }
}

}  // namespace
}  // namespace vorlask
