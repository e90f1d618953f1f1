#include <csignal>
#include <string>

#include <gtest/gtest.h>

#include "console/Cp437.h"
#include "console/Screen.h"
#include "tests/console/terminal/TerminalTestSupport.h"

namespace vorlask {
namespace {

using testing::sgrParameters;

const std::string kHideCursor = "\x1b[?25l";
const std::string kShowCursor = "\x1b[?25h";
const std::string kEnterAlternateScreen = "\x1b[?1049h";

// Something like the game board: frame lines in light blue, grey dice bodies, a title.
void drawBoard(Screen& screen) {
    screen.setColour(9, 0);
    for (int row = 1; row <= 23; ++row) {
        screen.moveCursor(row, 1);
        screen.printCodes(std::string(1, '\xBA') + std::string(78, ' ') + '\xBA');
    }
    screen.setColour(7, 0);
    for (int row = 3; row <= 5; ++row) {
        screen.moveCursor(row, 17);
        screen.printCodes(std::string(7, '\xDB'));
    }
    screen.setColour(13, 0);
    screen.moveCursor(10, 30);
    screen.printCodes("GRAND TOTAL");
}

using Presenter = testing::TerminalOnPty;

TEST_F(Presenter, SendsOnlyWhatChangedAndNothingWhenNothingDid) {
    Terminal& terminal = open();
    Screen screen;
    drawBoard(screen);
    terminal.present(screen);
    const std::string first = pty.drain();
    EXPECT_NE(first.find(kEnterAlternateScreen), std::string::npos);
    EXPECT_NE(first.find(kHideCursor), std::string::npos);
    EXPECT_EQ(first.find(kShowCursor), std::string::npos);
    EXPECT_NE(first.find("GRAND TOTAL"), std::string::npos);

    terminal.present(screen);
    EXPECT_EQ(pty.drain(), "");

    // Moving a cursor mark under another die: two cells change.
    screen.setColour(14, 0);
    screen.moveCursor(7, 20);
    screen.printCodesInline("\x18");
    terminal.present(screen);
    const std::string placed = pty.drain();
    screen.moveCursor(7, 20);
    screen.printCodesInline(" ");
    screen.moveCursor(7, 31);
    screen.printCodesInline("\x18");
    terminal.present(screen);
    const std::string moved = pty.drain();
    std::printf(
        "[ measured ] one cell: %zu bytes, cursor move (two cells): %zu bytes, whole "
        "screen: %zu bytes\n",
        placed.size(), moved.size(), first.size());
    EXPECT_NE(placed.find("\u2191"), std::string::npos);
    EXPECT_LT(placed.size(), 48u);
    EXPECT_NE(moved.find("\u2191"), std::string::npos);
    EXPECT_LT(moved.size(), 48u);

    // Writing the same cells again bumps the screen's revision but changes nothing; nor does
    // a blank in another foreground.
    screen.moveCursor(7, 31);
    screen.printCodesInline("\x18");
    screen.setColour(9, 0);
    screen.moveCursor(7, 20);
    screen.printCodesInline(" ");
    terminal.present(screen);
    EXPECT_EQ(pty.drain(), "");
}

TEST_F(Presenter, ShowsEveryCodePageGlyphAsUtf8WithoutALocale) {
    Terminal& terminal = open();
    Screen screen;
    for (int code = 0; code < 256; ++code) {
        screen.moveCursor(1 + code / 64, 1 + code % 64);
        screen.printCodesInline(std::string(1, static_cast<char>(code)));
    }
    terminal.present(screen);
    const std::string frame = pty.drain();
    for (int code = 1; code < 256; ++code) {
        if (code == 0xDB) {
            continue;  // a blank on grey
        }
        EXPECT_NE(frame.find(cp437::toUtf8(static_cast<std::uint8_t>(code))), std::string::npos)
            << "code " << code;
    }
}

TEST_F(Presenter, BrightColoursBecomeBoldOnAnEightColourTerminal) {
    struct Case {
        const char* term;
        std::set<int> wanted;
        std::set<int> unwanted;
    };
    // Light blue (9): curses' blue is 4; bright by bold on xterm, by colour 12 on 256 colours.
    const Case cases[] = {{"xterm", {1, 34}, {94}}, {"xterm-256color", {94}, {1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term);
        {
            Terminal& terminal = open(c.term);
            Screen screen;
            terminal.present(screen);
            pty.drain();
            screen.setColour(9, 0);
            screen.moveCursor(12, 40);
            screen.printCodesInline("\xFE");
            terminal.present(screen);
            const std::string frame = pty.drain();
            EXPECT_NE(frame.find("\u25A0"), std::string::npos);
            const std::set<int> parameters = sgrParameters(frame);
            for (const int p : c.wanted) {
                EXPECT_TRUE(parameters.count(p)) << "missing SGR " << p << " in " << frame;
            }
            for (const int p : c.unwanted) {
                EXPECT_FALSE(parameters.count(p)) << "unexpected SGR " << p << " in " << frame;
            }
        }
        terminal.reset();
        pty.drain();
    }
}

// Many fonts' full block does not fill its cell, so a solid colour is a blank on that
// background wherever the terminal has the colour as a background.
TEST_F(Presenter, AFullBlockIsABlankOnItsColourWhereTheTerminalHasThatBackground) {
    struct Case {
        const char* term;
        int colour;
        int background;  // the SGR that gives it as a background; 0 where the block must stay
    };
    const Case cases[] = {
        {"xterm-256color", 7, 47}, {"xterm-256color", 9, 104},
        {"xterm-16color", 9, 104}, {"xterm", 7, 47},
        {"xterm", 9, 0},           {"vt100", 7, 7},
    };
    const std::string block = cp437::toUtf8(0xDB);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.term) + ", colour " + std::to_string(c.colour));
        VORLASK_NEED(testing::terminalType(c.term));
        {
            Terminal& terminal = open(c.term);
            Screen screen;
            terminal.present(screen);
            pty.drain();
            screen.setColour(c.colour, 0);
            screen.moveCursor(3, 17);
            screen.printCodesInline(std::string(7, '\xDB'));
            terminal.present(screen);
            const std::string frame = pty.drain();
            if (c.background == 0) {
                EXPECT_NE(frame.find(block), std::string::npos) << frame;
            } else {
                EXPECT_EQ(frame.find(block), std::string::npos) << frame;
                EXPECT_TRUE(sgrParameters(frame).count(c.background)) << frame;
            }
        }
        terminal.reset();
        pty.drain();
    }
}

// A glyph may leave pixels in the next cell (xterm draws bold by striking it twice, a pixel
// apart), and a terminal repaints only the cells it is sent: whatever the game blanks, and
// the cell after a bold glyph that changes, must be sent again. A blanking that leaves the
// screen as it was changes no pixel: nothing is sent.
TEST_F(Presenter, ABlankingRepaintsTheWholeTerminalAndABoldGlyphItsNeighbour) {
    const std::string kClear = "\x1b[H\x1b[2J";
    Terminal& terminal = open("xterm");
    Screen screen;
    drawBoard(screen);
    terminal.present(screen);
    pty.drain();

    // After clear() the board with one pip more, then the same again; so too after a mode
    // switch and back.
    const auto blankAndDraw = [&](int count) {
        screen.setColour(7, 0);
        screen.clear();
        drawBoard(screen);
        screen.setColour(4, 7);
        for (int pip = 0; pip < count; ++pip) {
            screen.moveCursor(4, 18 + 11 * pip);
            screen.printCodesInline("\xFE");
        }
        terminal.present(screen);
        return pty.drain();
    };
    int pips = 0;
    for (const bool modeSwitch : {false, true}) {
        SCOPED_TRACE(modeSwitch ? "mode switch" : "clear");
        if (modeSwitch) {
            screen.setMode(40, 25);
            screen.clear();
            terminal.present(screen);
            EXPECT_NE(pty.drain().find(kClear), std::string::npos);
            screen.setMode(80, 25);
        }
        const std::string changed = blankAndDraw(++pips);
        EXPECT_NE(changed.find(kClear), std::string::npos);
        EXPECT_NE(changed.find("GRAND TOTAL"), std::string::npos);
        EXPECT_EQ(blankAndDraw(pips), "") << "blanked and drawn as it was";
    }

    // A light-blue pip (bold on 8 colours) becomes a grey one: the blank after it goes again.
    screen.setColour(9, 0);
    screen.moveCursor(12, 40);
    screen.printCodesInline("\xFE");
    terminal.present(screen);
    pty.drain();
    screen.setColour(7, 0);
    screen.moveCursor(12, 40);
    screen.printCodesInline("\xFE");
    terminal.present(screen);
    EXPECT_EQ(testing::TerminalOutputParser(pty.drain()).text(), "\u25A0 ");
    // Not after a glyph that was not bold.
    screen.setColour(4, 0);
    screen.moveCursor(12, 40);
    screen.printCodesInline("\xFE");
    terminal.present(screen);
    EXPECT_EQ(testing::TerminalOutputParser(pty.drain()).text(), "\u25A0");
}

// A direct-colour terminal reads colour numbers as RGB from some number on (8, 16, 256 or
// none at all): below it they are its own colours, above it 8 would be near black.
TEST_F(Presenter, DirectColourTerminalsGetTheSixteenColoursAsVgaRgbOrTheirOwnNumbers) {
    struct Case {
        const char* term;
        std::string lightBlue;  // how light blue (9) must be asked for
        std::string grey;       // and grey (7)
    };
    const Case cases[] = {
        {"xterm-direct", "38:2::85:85:255m", "\x1b[37m"},
        {"tmux-direct", "38:2::85:85:255m", "\x1b[37m"},
        {"kitty-direct", "38:2:85:85:255m", "\x1b[37m"},
        {"xterm-direct2", "38:2:85:85:255m", "\x1b[37m"},
        {"xterm-direct16", "\x1b[94m", "\x1b[37m"},
        {"xterm-direct256", "\x1b[94m", "\x1b[37m"},
    };
    // An RGB colour that is nearly black: what the colour numbers 1 to 15 give as RGB.
    const auto nearBlack = [](const std::string& frame) {
        for (const char* form : {"8:2::0:0:", "8:2:0:0:"}) {
            for (int blue = 1; blue < 16; ++blue) {
                if (frame.find(form + std::to_string(blue) + "m") != std::string::npos) {
                    return true;
                }
            }
        }
        return false;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term);
        VORLASK_NEED(testing::terminalType(c.term));
        {
            Terminal& terminal = open(c.term);
            Screen screen;
            terminal.present(screen);
            pty.drain();
            for (int colour = 0; colour < 16; ++colour) {
                screen.setColour(colour, colour % 8);
                screen.moveCursor(2 + colour, 10);
                screen.printCodesInline("\xFE\xDB");
            }
            terminal.present(screen);
            const std::string frame = pty.drain();
            EXPECT_FALSE(nearBlack(frame)) << frame;
            EXPECT_NE(frame.find(c.lightBlue), std::string::npos) << frame;
            EXPECT_NE(frame.find(c.grey), std::string::npos) << frame;
        }
        terminal.reset();
        pty.drain();
    }
}

// A terminal with back-colour erase clears in the background in force, and its own may not
// be black: every clear, the first, a blanking, the size notice and the way back from it,
// is made in grey on black.
TEST_F(Presenter, EveryClearIsMadeInGreyOnBlack) {
    Terminal& terminal = open("xterm");
    std::string output;
    Screen screen;
    drawBoard(screen);
    terminal.present(screen);
    output += pty.drain();
    screen.setColour(7, 0);
    screen.clear();
    drawBoard(screen);
    screen.moveCursor(12, 30);
    screen.printCodes("TURN 2");
    terminal.present(screen);
    output += pty.drain();
    pty.resize(20, 60);
    std::raise(SIGWINCH);
    EXPECT_EQ(terminal.pollKey(), std::nullopt);
    output += pty.drain();
    pty.resize(30, 90);
    std::raise(SIGWINCH);
    terminal.pause(0.25);
    output += pty.drain();
    ASSERT_NE(output.find("60x20."), std::string::npos);

    const testing::Rendition greyOnBlack{7, 0, false, false};
    int clears = 0;
    for (const std::string erase : {"\x1b[2J", "\x1b[J", "\x1b[K"}) {
        for (std::size_t at = output.find(erase); at != std::string::npos;
             at = output.find(erase, at + 1)) {
            // The rendition in force there, as that of a letter written there.
            const testing::TerminalOutputParser upTo(output.substr(0, at) + "@");
            EXPECT_EQ(upTo.renditionAt(upTo.text().size() - 1), greyOnBlack)
                << testing::describe(upTo.renditionAt(upTo.text().size() - 1)) << " at " << at
                << " of " << output.size();
            ++clears;
        }
    }
    EXPECT_GE(clears, 4);
}

// A terminal without back-colour erase clears in its own colours: each cell that the game
// does not draw needs a grey-on-black blank of its own. One with it needs none.
TEST_F(Presenter, AroundTheGameTheTerminalIsGreyOnBlackWithOrWithoutBackColourErase) {
    struct Case {
        const char* term;
        bool blanksWritten;
    };
    for (const Case c : {Case{"xterm", false}, Case{"screen-256color", true}}) {
        SCOPED_TRACE(c.term);
        VORLASK_NEED(testing::terminalType(c.term));
        pty.resize(30, 100);
        {
            Terminal& terminal = open(c.term);
            // Not a cell of the game's own in grey on black: what is, is the terminal's.
            Screen screen;
            screen.setColour(15, 1);
            for (int row = 1; row <= Screen::kRows; ++row) {
                screen.moveCursor(row, 1);
                screen.printCodesInline(std::string(80, ' '));
            }
            terminal.present(screen);
            const testing::TerminalOutputParser frame(pty.drain());
            const testing::Rendition greyOnBlack{7, 0, false, false};
            int greyBlanks = 0;
            for (std::size_t at = 0; at < frame.text().size(); ++at) {
                greyBlanks += frame.text()[at] == ' ' && frame.renditionAt(at) == greyOnBlack;
            }
            const int around = 30 * 100 - Screen::kRows * 80;
            if (c.blanksWritten) {
                EXPECT_GE(greyBlanks, around);
            } else {
                EXPECT_EQ(greyBlanks, 0);
            }
        }
        terminal.reset();
        pty.drain();
    }
}

TEST_F(Presenter, ATooSmallTerminalShowsTheSizeNeededUntilEnlarged) {
    Terminal& terminal = open();
    Screen screen;
    drawBoard(screen);
    terminal.present(screen);
    pty.drain();

    pty.resize(20, 60);
    std::raise(SIGWINCH);
    EXPECT_EQ(terminal.pollKey(), std::nullopt);
    const std::string notice = pty.drain();
    EXPECT_NE(notice.find("Vorlask needs a terminal of at least 80x24; this one is"),
              std::string::npos);
    EXPECT_NE(notice.find("60x20."), std::string::npos);
    EXPECT_EQ(notice.find("GRAND TOTAL"), std::string::npos);

    // The game goes on behind the notice.
    screen.setColour(10, 0);
    screen.moveCursor(12, 30);
    screen.printCodes("TURN 2");
    terminal.present(screen);
    EXPECT_EQ(pty.drain(), "");

    // So soon after the first, this resize is of the same burst: drawn within a moment.
    pty.resize(24, 80);
    std::raise(SIGWINCH);
    terminal.pause(0.25);
    const std::string whole = pty.drain();
    EXPECT_NE(whole.find("GRAND TOTAL"), std::string::npos);
    EXPECT_NE(whole.find("TURN 2"), std::string::npos);
    EXPECT_NE(whole.find("\u2551"), std::string::npos);
}

}  // namespace
}  // namespace vorlask
