/*
 * Checks where the game's area goes in a terminal, what is shown when the terminal is too small,
 * and when UTF-8 is assumed for want of a chosen character set. Each test calls plain functions
 * with sizes or strings passed in, so no terminal is opened and the environment is neither read
 * nor changed. Sizes go in as rows then columns, while the notice prints them as columns x rows.
 */
#include "console/terminal/TerminalLayout.h"

#include <gtest/gtest.h>

#include "console/terminal/TerminalLocale.h"

namespace vorlask {
namespace {

TEST(Placement, CentresTheAreaAndThe40ColumnModeWithinIt) {
    struct Case {
        int rows, columns, mode;
        Placement expected;
    };
    // The area is 80x24 and odd space rounds down: 51 rows give (51 - 24) / 2 = 13. In the
    // 40-column mode the left edge moves 20 further in, so 201 columns give 60 + 20 = 80. A
    // 79-column terminal does not fit even in that mode.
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
        sizeNotice(20, 70),
        std::vector<std::string>{"Vorlask needs a terminal of at least 80x24; this one is 70x20."});
    // The first line has 30 characters, and " least" would make it 36, over the 32 columns. The
    // parentheses keep the comma in the braces from splitting the macro's arguments.
    EXPECT_EQ(sizeNotice(10, 32), (std::vector<std::string>{"Vorlask needs a terminal of at",
                                                            "least 80x24; this one is 32x10."}));
    // "terminal" alone is longer than 6 columns, so here only the width of each line is checked,
    // not its words.
    for (const std::string& line : sizeNotice(5, 6)) {
        EXPECT_LE(line.size(), 6u) << line;
    }
}

TEST(TerminalLocale, FallsBackToUtf8OnlyWhenNoOtherCharacterSetWasChosen) {
    struct Case {
        const char* codeset;
        const char* lcAll;
        const char* lcCtype;
        const char* lang;
        bool fallback;
    };
    // ANSI_X3.4-1968 is the C library's name for ASCII, which it reports in the "C" locale. A
    // variable set to an empty string counts the same as an unset one.
    const Case cases[] = {
        {"UTF-8", nullptr, nullptr, "en_GB.UTF-8", false},
        {"ANSI_X3.4-1968", nullptr, nullptr, nullptr, true},
        {"ANSI_X3.4-1968", "", "", "", true},
        {"ANSI_X3.4-1968", nullptr, nullptr, "C", true},
        {"ANSI_X3.4-1968", "POSIX", nullptr, nullptr, true},
        // A UTF-8 locale that is not installed leaves the C library in "C".
        {"ANSI_X3.4-1968", nullptr, nullptr, "de_DE.UTF-8", true},
        {"ANSI_X3.4-1968", nullptr, "en_US.utf8", nullptr, true},
        // Another character set named on purpose is kept; LC_ALL wins over LANG.
        {"ISO-8859-1", nullptr, nullptr, "de_DE.ISO-8859-1", false},
        {"ISO-8859-1", "de_DE.ISO-8859-1", nullptr, "C.UTF-8", false},
        {"KOI8-R", nullptr, "ru_RU.KOI8-R", nullptr, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wantsUtf8Fallback(c.codeset, c.lcAll, c.lcCtype, c.lang), c.fallback)
            << c.codeset << " " << (c.lcAll ? c.lcAll : "-") << " " << (c.lcCtype ? c.lcCtype : "-")
            << " " << (c.lang ? c.lang : "-");
    }
}

}  // namespace
}  // namespace vorlask
