#include "console/terminal/CellEncoder.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vorlask {
namespace {

// An xterm's sequences, as its terminfo entry has them.
DrawingSequences xterm() {
    DrawingSequences s;
    s.cursorAddress = "\x1b[%i%p1%d;%p2%dH";
    s.column = "\x1b[%i%p1%dG";
    s.row = "\x1b[%i%p1%dd";
    s.right = "\x1b[%p1%dC";
    s.left = "\x1b[%p1%dD";
    s.up = "\x1b[%p1%dA";
    s.down = "\x1b[%p1%dB";
    s.rightOne = "\x1b[C";
    s.leftOne = "\b";
    s.carriageReturn = "\r";
    s.normal = "\x1b(B\x1b[m";
    s.ownColours = "\x1b[39;49m";
    s.bold = "\x1b[1m";
    s.reverse = "\x1b[7m";
    s.lineDrawingOn = "\x1b(0";
    s.lineDrawingOff = "\x1b(B";
    s.foreground = "\x1b[3%p1%dm";
    s.background = "\x1b[4%p1%dm";
    s.clearScreen = "\x1b[H\x1b[2J";
    s.erasesInBackground = true;
    return s;
}

// A VT100's: its normal rendition leaves the line-drawing set on, and it has no column moves.
DrawingSequences vt100() {
    DrawingSequences s = xterm();
    s.normal = "\x1b[m";
    s.lineDrawingOn = "\x0e";
    s.lineDrawingOff = "\x0f";
    s.column.clear();
    s.row.clear();
    s.foreground.clear();
    s.background.clear();
    s.clearScreen = "\x1b[H\x1b[J";
    s.erasesInBackground = false;
    return s;
}

struct Put {
    int row;
    int column;
    CellRendition rendition;
    std::string glyph = "x";
    bool lastColumn = false;
};

const CellRendition kGrey{7, 0};
const CellRendition kYellow{3, 0, true};
const CellRendition kRedOnGrey{1, 7};
const CellRendition kLine{7, 0, false, false, true};

// Each case: cells put after a first one (row 5, column 10, grey on black), and the bytes
// they take after it.
TEST(CellEncoder, SendsOnlyWhatDiffersFromWhatTheTerminalHasInForce) {
    struct Case {
        const char* name;
        DrawingSequences sequences;
        std::vector<Put> puts;
        std::string bytes;
    };
    const Case cases[] = {
        {"the next cell, same colours", xterm(), {{5, 11, kGrey}}, "x"},
        {"the same cell again", xterm(), {{5, 10, kGrey}}, "\bx"},
        {"four cells on", xterm(), {{5, 15, kGrey}}, "\x1b[4Cx"},
        {"back to the row's start", xterm(), {{5, 0, kGrey}}, "\rx"},
        {"another row, same column", xterm(), {{9, 11, kGrey}}, "\x1b[4Bx"},
        {"another row and column", xterm(), {{20, 40, kGrey}}, "\x1b[21;41Hx"},
        {"another row, a far column", xterm(), {{30, 50, kGrey}}, "\x1b[31;51Hx"},
        {"another row without a row move", vt100(), {{6, 11, kGrey}}, "\x1b[1Bx"},
        {"after the last column",
         xterm(),
         {{5, 79, kGrey, "y", true}, {5, 80, kGrey}},
         "\x1b[80Gy\x1b[6;81Hx"},
        {"only the foreground", xterm(), {{5, 11, {2, 0}}}, "\x1b[32mx"},
        {"only the background", xterm(), {{5, 11, {7, 4}}}, "\x1b[44mx"},
        {"bold on, then off again: both colours anew",
         xterm(),
         {{5, 11, kYellow}, {5, 12, kGrey}},
         "\x1b[1m\x1b[33mx\x1b(B\x1b[m\x1b[37m\x1b[40mx"},
        {"reverse on", xterm(), {{5, 11, {7, 0, false, true}}}, "\x1b[7mx"},
        {"line drawing on and off",
         xterm(),
         {{5, 11, kLine, "q"}, {5, 12, kRedOnGrey}},
         "\x1b(0q\x1b[31m\x1b[47m\x1b(Bx"},
        {"a normal rendition that leaves the line-drawing set too",
         xterm(),
         {{5, 11, {7, 0, true, false, true}, "q"}, {5, 12, kGrey}},
         "\x1b[1m\x1b(0q\x1b(B\x1b[m\x1b[37m\x1b[40mx"},
        {"a normal rendition that keeps the line-drawing set",
         vt100(),
         {{5, 11, {7, 0, true, false, true}, "q"}, {5, 12, kGrey}},
         "\x1b[1m\x0eq\x1b[m\x0fx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CellEncoder encoder(c.sequences);
        encoder.put(5, 10, kGrey, "x", false);
        encoder.take();
        for (const Put& put : c.puts) {
            encoder.put(put.row, put.column, put.rendition, put.glyph, put.lastColumn);
        }
        EXPECT_EQ(encoder.take(), c.bytes);
    }
}

TEST(CellEncoder, WhatItDoesNotKnowItSendsWholeAndTheNormalRenditionOnlyWhenNeeded) {
    CellEncoder encoder(xterm());
    encoder.put(0, 0, kYellow, "x", false);
    EXPECT_EQ(encoder.take(), "\x1b[1;1H\x1b(B\x1b[m\x1b[1m\x1b[33m\x1b[40mx");
    encoder.endRendition();
    EXPECT_EQ(encoder.take(), "\x1b[39;49m\x1b(B\x1b[m");
    encoder.endRendition();
    EXPECT_EQ(encoder.take(), "");

    encoder.put(0, 1, kGrey, "x", false);
    encoder.forget();
    encoder.put(0, 2, kGrey, "x", false);
    // After the normal rendition only the colours are missing.
    EXPECT_EQ(encoder.take(), "\x1b[37m\x1b[40mx\x1b[1;3H\x1b(B\x1b[m\x1b[37m\x1b[40mx");

    // Where the cursor must not move with an attribute on, it goes off first.
    DrawingSequences careful = xterm();
    careful.movesInStandout = false;
    CellEncoder carefulEncoder(careful);
    carefulEncoder.put(0, 0, kYellow, "x", false);
    carefulEncoder.take();
    carefulEncoder.put(3, 0, kYellow, "x", false);
    EXPECT_EQ(carefulEncoder.take(), "\x1b(B\x1b[m\x1b[4d\b\x1b[1m\x1b[33m\x1b[40mx");
}

// A terminal with back-colour erase clears in the colours in force, so the clear is the
// encoder's own; one without clears in its own colours, which only a terminal without
// colours may do. The cursor is then at the top left.
TEST(CellEncoder, ClearsOnlyWhereTheTerminalClearsInTheColoursAskedFor) {
    DrawingSequences withoutErase = xterm();
    withoutErase.erasesInBackground = false;
    DrawingSequences withoutClear = xterm();
    withoutClear.clearScreen.clear();
    struct Case {
        const char* name;
        DrawingSequences sequences;
        bool first;  // a grey cell put before
        CellRendition rendition;
        bool cleared;
        std::string bytes;  // the clear and a grey x at the top left
    };
    const Case cases[] = {
        {"nothing known yet", xterm(), false, kGrey, true,
         "\x1b(B\x1b[m\x1b[37m\x1b[40m\x1b[H\x1b[2Jx"},
        {"the colours already in force", xterm(), true, kGrey, true, "\x1b[H\x1b[2Jx"},
        {"from yellow: bold off too", xterm(), false, kYellow, true,
         "\x1b(B\x1b[m\x1b[1m\x1b[33m\x1b[40m\x1b[H\x1b[2J\x1b(B\x1b[m\x1b[37m\x1b[40mx"},
        {"without back-colour erase", withoutErase, true, kGrey, false, ""},
        {"reverse, without back-colour erase",
         withoutErase,
         true,
         {std::nullopt, std::nullopt, false, true},
         false,
         ""},
        {"no colours, without back-colour erase", vt100(), true, {}, true, "\x1b[H\x1b[Jx"},
        {"no clear", withoutClear, true, kGrey, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CellEncoder encoder(c.sequences);
        if (c.first) {
            encoder.put(5, 10, c.rendition.foreground ? kGrey : CellRendition{}, "x", false);
            encoder.take();
        }
        EXPECT_EQ(encoder.clear(c.rendition), c.cleared);
        if (c.cleared) {
            encoder.put(0, 0, c.rendition.foreground ? kGrey : CellRendition{}, "x", false);
        }
        EXPECT_EQ(encoder.take(), c.bytes);
    }
}

}  // namespace
}  // namespace vorlask
