/*
 * Checks the text screen that the game prints on: cursor movement, line ends, scrolling, colours,
 * clearing and mode switches. Rows and columns count from 1, and row 25 stands apart, as neither
 * scrolling nor clearing touches it. The screen also counts scrolls, overruns, writes below the
 * play area and unsupported modes, so that a misplaced print can be noticed without stopping the
 * program. The revision must stay the same when no cell was written.
 */
#include "console/Screen.h"

#include <gtest/gtest.h>

#include "tests/support/ScreenFixture.h"

namespace vorlask {
namespace {

using testing::cellsText;

TEST(Screen, StartsIn80ColumnsGreyOnBlackWithTheCursorHome) {
    Screen screen;
    EXPECT_EQ(screen.columns(), 80);
    EXPECT_EQ(screen.at(25, 80), (Cell{' ', 7, 0}));
    EXPECT_EQ(screen.cursorRow(), 1);
    EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(Screen, PrintWritesInTheCurrentColoursAndEndsTheLine) {
    Screen screen;
    screen.setColour(10, 1);
    screen.moveCursor(4, 6);
    screen.printCodes("Dice");
    EXPECT_EQ(cellsText(screen, 4, 6, 9), "Dice");
    EXPECT_EQ(screen.at(4, 6), (Cell{'D', 10, 1}));
    // The cell after the text keeps its first colours: the line end moves the cursor without
    // filling the rest of the row.
    EXPECT_EQ(screen.at(4, 10), (Cell{' ', 7, 0}));
    EXPECT_EQ(screen.cursorRow(), 5);
    EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(Screen, PrintInlineLeavesTheCursorJustAfterTheText) {
    Screen screen;
    screen.moveCursor(9, 27);
    screen.printCodesInline("FINAL SCORE:");
    EXPECT_EQ(screen.cursorRow(), 9);
    // Twelve characters from column 27 fill columns 27 to 38.
    EXPECT_EQ(screen.cursorColumn(), 39);
}

TEST(Screen, ForegroundAloneKeepsTheBackground) {
    Screen screen;
    screen.setColour(4, 2);
    screen.setColour(9);
    screen.printCodesInline("x");
    EXPECT_EQ(screen.at(1, 1), (Cell{'x', 9, 2}));
}

TEST(Screen, ColoursApplyOnlyToWhatIsWrittenAfterwards) {
    Screen screen;
    screen.printCodesInline("a");
    screen.setColour(12, 3);
    EXPECT_EQ(screen.at(1, 1), (Cell{'a', 7, 0}));
}

TEST(Screen, TextEndingInTheLastColumnGivesOneLineEndNotTwo) {
    for (const int columns : {40, 80}) {
        SCOPED_TRACE(columns);
        Screen screen;
        screen.setMode(columns, 25);
        // Row 23 shows up a doubled line end: the first leads to row 24, and a second one from
        // there would scroll.
        screen.moveCursor(23, 1);
        screen.printCodesInline(std::string(static_cast<std::size_t>(columns), '#'));
        EXPECT_EQ(screen.cursorRow(), 23);
        // The move to the next row is put off until something more is printed. Wrapping at once
        // would make the line end of printCodes a second one.
        EXPECT_EQ(screen.cursorColumn(), columns + 1) << "the cursor stands past the row";
        screen.moveCursor(23, 1);
        screen.printCodes(std::string(static_cast<std::size_t>(columns), '#'));
        EXPECT_EQ(screen.cursorRow(), 24);
        EXPECT_EQ(screen.cursorColumn(), 1);
        EXPECT_EQ(screen.at(23, columns).code, '#');
        EXPECT_EQ(screen.at(24, 1).code, ' ');
        EXPECT_EQ(screen.scrolls(), 0);
        // Filling the last column exactly is no overrun; only a character beyond it is.
        EXPECT_EQ(screen.overruns(), 0);
        EXPECT_EQ(screen.writesBelowPlayArea(), 0);
    }
}

TEST(Screen, LineEndOnRow24ScrollsRows1To24AndLeavesRow25) {
    Screen screen;
    screen.moveCursor(1, 1);
    screen.printCodes("first");
    screen.moveCursor(2, 1);
    screen.printCodes("second");
    screen.moveCursor(25, 1);
    screen.printCodesInline("status");
    screen.setColour(7, 1);
    screen.moveCursor(24, 1);
    // The text goes on row 24 first and its line end then scrolls, which carries it up to row 23
    // and pushes "first" off the top.
    screen.printCodes("bottom");
    EXPECT_EQ(screen.scrolls(), 1);
    EXPECT_EQ(cellsText(screen, 1, 1, 6), "second");
    EXPECT_EQ(cellsText(screen, 23, 1, 6), "bottom");
    EXPECT_EQ(screen.at(24, 1), (Cell{' ', 7, 1})) << "the new row takes the current colours";
    EXPECT_EQ(cellsText(screen, 25, 1, 6), "status");
    EXPECT_EQ(screen.cursorRow(), 24);
    EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(Screen, EmptyPrintIsOnlyALineEnd) {
    Screen screen;
    screen.moveCursor(3, 5);
    const auto before = screen.revision();
    screen.printCodes("");
    EXPECT_EQ(screen.cursorRow(), 4);
    EXPECT_EQ(screen.cursorColumn(), 1);
    // Moving the cursor does not count as a change to the picture.
    EXPECT_EQ(screen.revision(), before);
}

TEST(Screen, TextRunningPastTheLastColumnIsCountedAsAnOverrun) {
    Screen screen;
    screen.setMode(40, 25);
    screen.moveCursor(5, 39);
    screen.printCodesInline("abc");
    EXPECT_EQ(screen.overruns(), 1);
    // Columns 39 and 40 take the a and the b; the c wraps to the start of row 6.
    EXPECT_EQ(cellsText(screen, 5, 39, 40), "ab");
    EXPECT_EQ(screen.at(6, 1).code, 'c');
}

TEST(Screen, WritingOnRows24And25IsCounted) {
    Screen screen;
    screen.moveCursor(24, 1);
    screen.printCodesInline("x");
    screen.moveCursor(25, 1);
    screen.printCodesInline("y");
    // The play area ends at row 23, so both writes count although they are legal.
    EXPECT_EQ(screen.writesBelowPlayArea(), 2);
}

TEST(Screen, PrintNumberFormat) {
    struct Case {
        std::int16_t n;
        std::string text;
    };
    // A number prints as a blank or a minus sign, its digits and one blank. The smallest value has
    // no positive counterpart in 16 bits, so simply negating it would go wrong.
    for (const Case& c : {Case{0, " 0 "}, Case{-5, "-5 "}, Case{35, " 35 "}, Case{312, " 312 "},
                          Case{-32768, "-32768 "}, Case{32767, " 32767 "}}) {
        SCOPED_TRACE(c.n);
        Screen screen;
        screen.moveCursor(7, 10);
        screen.printNumber(c.n);
        // The text starts at column 10, so its last column is 9 plus its length: " 35 " ends at
        // column 13.
        EXPECT_EQ(cellsText(screen, 7, 10, 9 + static_cast<int>(c.text.size())), c.text);
        EXPECT_EQ(screen.cursorRow(), 8);
        EXPECT_EQ(screen.cursorColumn(), 1);
    }
}

TEST(Screen, PrintNumberAtRow9Column39PutsDigitsAt40To42) {
    Screen screen;
    screen.setColour(9, 0);
    screen.moveCursor(9, 39);
    screen.printNumber(312);
    // The place of the sign takes the first column, so a number has to be printed one column left
    // of where its digits should stand. The blanks on both sides are really written, in the
    // current colours, and overwrite what was there.
    EXPECT_EQ(screen.at(9, 39), (Cell{' ', 9, 0}));
    EXPECT_EQ(cellsText(screen, 9, 40, 42), "312");
    EXPECT_EQ(screen.at(9, 43), (Cell{' ', 9, 0}));
    EXPECT_EQ(screen.at(9, 44), (Cell{' ', 7, 0}));
}

TEST(Screen, ClearBlanksRows1To24InTheCurrentColoursAndLeavesRow25) {
    Screen screen;
    screen.moveCursor(25, 3);
    screen.printCodesInline("kept");
    screen.moveCursor(24, 3);
    screen.printCodesInline("gone");
    screen.setColour(8, 1);
    screen.moveCursor(10, 10);
    screen.clear();
    // Row 24 is the last one cleared, although the play area ends above it.
    for (const int row : {1, 12, 24}) {
        EXPECT_EQ(screen.at(row, 1), (Cell{' ', 8, 1}));
        EXPECT_EQ(screen.at(row, 80), (Cell{' ', 8, 1}));
    }
    EXPECT_EQ(cellsText(screen, 25, 3, 6), "kept");
    EXPECT_EQ(screen.cursorRow(), 1);
    EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(Screen, ModeSwitchBlanksAll25RowsGreyOnBlackButKeepsTheColours) {
    Screen screen;
    screen.setColour(10, 2);
    screen.moveCursor(25, 1);
    screen.printCodesInline("row 25");
    screen.moveCursor(5, 5);
    screen.setMode(40, 25);
    EXPECT_EQ(screen.columns(), 40);
    // Unlike clear, a switch also wipes row 25 and ignores the current colours when it blanks the
    // cells.
    EXPECT_EQ(screen.at(25, 1), (Cell{' ', 7, 0}));
    EXPECT_EQ(screen.at(1, 1), (Cell{' ', 7, 0}));
    EXPECT_EQ(screen.cursorRow(), 1);
    EXPECT_EQ(screen.cursorColumn(), 1);
    // The next print still uses 10 on 2, even though the screen around it is now grey on black.
    EXPECT_EQ(screen.foreground(), 10);
    EXPECT_EQ(screen.background(), 2);
}

TEST(Screen, AskingForTheCurrentModeDoesNothing) {
    Screen screen;
    screen.moveCursor(6, 7);
    screen.printCodesInline("stays");
    const auto before = screen.revision();
    // A switch that really happened would have blanked the text and sent the cursor home.
    screen.setMode(80, 25);
    EXPECT_EQ(cellsText(screen, 6, 7, 11), "stays");
    EXPECT_EQ(screen.cursorRow(), 6);
    EXPECT_EQ(screen.cursorColumn(), 12);
    EXPECT_EQ(screen.revision(), before);
}

TEST(Screen, AModeThePcLacksIsCountedAndChangesNothing) {
    struct Mode {
        int columns;
        int rows;
    };
    // Both numbers have to match: 40 and 80 columns are refused with any row count other than 25,
    // and 60 columns even with 25.
    for (const Mode mode : {Mode{40, 24}, Mode{80, 43}, Mode{60, 25}, Mode{0, 0}}) {
        SCOPED_TRACE(::testing::Message() << mode.columns << "x" << mode.rows);
        Screen screen;
        screen.moveCursor(6, 7);
        screen.printCodesInline("stays");
        const auto before = screen.revision();
        screen.setMode(mode.columns, mode.rows);
        EXPECT_EQ(screen.unsupportedModes(), 1);
        EXPECT_EQ(screen.columns(), 80);
        EXPECT_EQ(cellsText(screen, 6, 7, 11), "stays");
        EXPECT_EQ(screen.revision(), before);
    }
    // The two modes that do exist leave the count at zero, in both directions.
    Screen screen;
    screen.setMode(40, 25);
    screen.setMode(80, 25);
    EXPECT_EQ(screen.unsupportedModes(), 0);
}

TEST(Screen, ArrowsAndCodesAbove127AreStoredAsTheirCodes) {
    Screen screen;
    // 0x18 and 0x19 are control characters in ASCII, but here they are glyphs and must take a cell
    // like any letter.
    screen.printCodesInline("\x18\x19\xC9\xDB\xFE");
    EXPECT_EQ(screen.at(1, 1).code, 0x18);
    EXPECT_EQ(screen.at(1, 2).code, 0x19);
    EXPECT_EQ(screen.at(1, 3).code, 0xC9);
    EXPECT_EQ(screen.at(1, 4).code, 0xDB);
    EXPECT_EQ(screen.at(1, 5).code, 0xFE);
}

}  // namespace
}  // namespace vorlask
