// Which glyphs reach the terminal: UTF-8 where the locale or the terminal itself says so, the
// terminal's line-drawing set and the closest ASCII where neither does.

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "console/Cp437.h"
#include "console/Screen.h"
#include "console/terminal/LineDrawing.h"
#include "console/terminal/TerminalLocale.h"
#include "console/terminal/TerminalProbe.h"
#include "tests/console/terminal/TerminalTestSupport.h"

namespace vorlask {
namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

TEST(TerminalProbe, TakesTheCursorReportOutOfTheKeysAroundIt) {
    struct Case {
        std::string bytes;
        std::optional<int> column;
        std::string left;
    };
    const Case cases[] = {
        {"\x1b[24;3R", 3, ""},
        {"p\x1b[1;12Rh", 12, "ph"},
        {"\x1b\x1b[5;4R", 4, "\x1b"},  // an Esc typed just before the answer
        {"\x9b"
         "7;2R",
         2, ""},  // the 8-bit form
        {"\x1b[A\x1b[1;3R", 3, "\x1b[A"},
        {"\x1b[24;", std::nullopt, "\x1b[24;"},  // not all there yet
        {"\x1b[1;2;3R", std::nullopt, "\x1b[1;2;3R"},
        {"\x1b[;3R", std::nullopt, "\x1b[;3R"},
        {"\x1b[3R", std::nullopt, "\x1b[3R"},
    };
    for (const Case& c : cases) {
        std::string bytes = c.bytes;
        EXPECT_EQ(takeCursorColumn(bytes), c.column) << ::testing::PrintToString(c.bytes);
        EXPECT_EQ(bytes, c.left) << ::testing::PrintToString(c.bytes);
    }
    EXPECT_TRUE(namesUtf8("UTF-8"));
    EXPECT_TRUE(namesUtf8("en_GB.utf8"));
    EXPECT_FALSE(namesUtf8("ANSI_X3.4-1968"));
    EXPECT_FALSE(namesUtf8("ISO-8859-1"));
}

TEST(LineDrawing, EveryGlyphHasAPrintableAsciiAndTheLinesTheirVt100Shapes) {
    for (int code = 0; code < 256; ++code) {
        const LineDrawingGlyph glyph = lineDrawingGlyph(static_cast<std::uint8_t>(code));
        EXPECT_GE(glyph.ascii, 0x20) << code;
        EXPECT_LT(glyph.ascii, 0x7F) << code;
        if (code >= 0xB3 && code <= 0xDA) {
            EXPECT_NE(std::string("jklmnqtuvwx").find(glyph.lineDrawing), std::string::npos)
                << code;
        }
    }
    struct Case {
        std::uint8_t code;
        LineDrawingGlyph glyph;
    };
    const Case cases[] = {
        {'A', {0, 'A'}},    {0xC9, {'l', '+'}}, {0xBB, {'k', '+'}}, {0xC8, {'m', '+'}},
        {0xBC, {'j', '+'}}, {0xCD, {'q', '='}}, {0xC4, {'q', '-'}}, {0xBA, {'x', '|'}},
        {0xC7, {'t', '+'}}, {0xB6, {'u', '+'}}, {0xC5, {'n', '+'}}, {0xDB, {'0', '#'}},
        {0xDF, {'o', '"'}}, {0xDC, {'s', '_'}}, {0xFE, {'`', 'o'}}, {0x18, {'-', '^'}},
        {0x19, {'.', 'v'}}, {0x82, {0, 'e'}},   {0x00, {0, ' '}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lineDrawingGlyph(c.code), c.glyph) << int(c.code);
    }
}

// The board's glyphs: frames, a rule, the hold cursor, a pip, a half block, and a letter.
void drawGlyphs(Screen& screen) {
    screen.setColour(8, 0);
    screen.moveCursor(1, 1);
    screen.printCodes("\xC9\xCD\xCD\xBB \xC7\xC4\xB6 \xBA \xC8\xBC \xDF\xDC");
    screen.setColour(14, 0);
    screen.moveCursor(7, 20);
    screen.printCodesInline("\x18");
    screen.setColour(4, 7);
    screen.moveCursor(4, 18);
    screen.printCodesInline("\xFE");
    screen.setColour(7, 0);
    screen.moveCursor(10, 1);
    screen.printCodes("Caf\x82");
}

bool hasEightBitBytes(const std::string& bytes) {
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return true;
        }
    }
    return false;
}

using Locale = testing::TerminalOnPty;

TEST_F(Locale, WithoutAUtf8LocaleTheTerminalIsAskedAndAnOtherOneGetsItsLineDrawingSet) {
    struct Case {
        const char* name;
        const char* lang;    // LANG, unset if null
        std::string answer;  // what the terminal answers where its cursor is, if anything
        bool asked;
        bool unicode;
    };
    const std::string utf8 = utf8Answer();
    const std::string latin1 = "\x1b[1;4R";  // the line-drawing character took one column
    const Case cases[] = {
        {"no locale, a UTF-8 terminal", nullptr, utf8, true, true},
        {"no locale, an 8-bit terminal", nullptr, latin1, true, false},
        {"no locale, no answer", nullptr, "", true, false},
        {"a locale not installed, an 8-bit terminal", "de_DE.ISO-8859-1", latin1, true, false},
        {"a locale not installed, a UTF-8 terminal", "de_DE.ISO-8859-1", utf8, true, true},
        {"a UTF-8 locale", "C.UTF-8", "", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.lang != nullptr) {
            setenv("LANG", c.lang, 1);
        } else {
            unsetenv("LANG");
        }
        const auto started = SteadyClock::now();
        {
            Terminal& terminal = open("xterm-256color", c.answer);
            const auto took = SteadyClock::now() - started;
            Screen screen;
            drawGlyphs(screen);
            terminal.present(screen);
            const std::string frame = pty.drain();
            EXPECT_EQ(frame.find("\x1b[6n") != std::string::npos, c.asked);
            const std::string text = testing::TerminalOutputParser(frame).text();
            EXPECT_EQ(text.find('?'), std::string::npos) << text;
            if (c.unicode) {
                EXPECT_NE(text.find("\u2554\u2550\u2550\u2557"), std::string::npos) << text;
                EXPECT_NE(text.find("\u2191"), std::string::npos) << text;
                EXPECT_NE(text.find("Caf\u00e9"), std::string::npos) << text;
            } else {
                // xterm's set has the lines and the diamond, but no arrows nor half blocks.
                const std::string drawn = frame.substr(frame.find("\x1b[6n") + 4);
                EXPECT_FALSE(hasEightBitBytes(drawn)) << drawn;
                EXPECT_NE(drawn.find("\x1b(0"), std::string::npos) << drawn;
                EXPECT_NE(text.find("lqqk tqu x mj os"), std::string::npos) << text;
                EXPECT_NE(text.find("^"), std::string::npos) << text;
                EXPECT_NE(text.find("`"), std::string::npos) << text;
                EXPECT_NE(text.find("Cafe"), std::string::npos) << text;
            }
            if (c.asked && c.answer.empty()) {
                EXPECT_GE(took, kUtf8AnswerWait);
            }
            EXPECT_LT(took, 1s);
        }
        terminal.reset();
        pty.drain();
    }
}

TEST_F(Locale, KeysTypedAroundTheAnswerAreKeptInOrder) {
    Terminal& terminal = open("xterm-256color", "p" + utf8Answer() + "h\x1b[A");
    // Polled first: where nothing was typed ahead, the test must fail, not wait for a key.
    ASSERT_EQ(terminal.pollKey(), PcKey{'p'});
    EXPECT_EQ(terminal.readKey(), PcKey{'h'});
    EXPECT_EQ(terminal.readKey(), (PcKey{0, scan::kUp}));
    EXPECT_EQ(terminal.pollKey(), std::nullopt);
    // The question is off the line again, and the line modes are the game's.
    const std::string output = pty.drain();
    EXPECT_NE(output.find(std::string(kUtf8Question) + "\r        \r"), std::string::npos);
    EXPECT_EQ(pty.modes().c_lflag & (ICANON | ECHO), 0u);
}

// A terminal that takes no output (stopped by Ctrl-S) is not asked for longer than one that
// does not answer, and is taken for one that does not show UTF-8.
TEST(TerminalProbe, ATerminalThatTakesNoOutputCostsNoMoreThanTheWait) {
    testing::PseudoTerminal pty;
    pty.type("\x13");
    std::string typedAhead;
    const auto started = SteadyClock::now();
    EXPECT_FALSE(terminalShowsUtf8(pty.slave(), pty.slave(), typedAhead));
    const auto took = SteadyClock::now() - started;
    EXPECT_GE(took, kUtf8AnswerWait);
    EXPECT_LT(took, 3 * kUtf8AnswerWait);
    EXPECT_EQ(typedAhead, "");
    pty.type("\x11");
}

// A Latin-1 terminal in a Latin-1 locale: the letters of the code page that Latin-1 has go as
// its own bytes. The locale is made for the test from the system's sources for it.
TEST_F(Locale, ALatin1LocaleShowsItsOwnLettersAndTheLineDrawingSetForTheRest) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vorlask-locale-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string command = "localedef -i en_US -f ISO-8859-1 '" +
                                (dir / "en_US.ISO-8859-1").string() + "' >/dev/null 2>&1";
    const int made = std::system(command.c_str());
    const bool madeLocale = made != -1 && WIFEXITED(made) && WEXITSTATUS(made) <= 1 &&
                            std::filesystem::exists(dir / "en_US.ISO-8859-1");
    if (!madeLocale) {
        std::filesystem::remove_all(dir);
    }
    VORLASK_NEED(
        testing::Need{madeLocale, "the source of the locale en_US for localedef", "locales"});
    setenv("LOCPATH", dir.c_str(), 1);
    setenv("LANG", "en_US.ISO-8859-1", 1);
    {
        Terminal& terminal = open("xterm-256color", "\x1b[1;4R");
        Screen screen;
        drawGlyphs(screen);
        terminal.present(screen);
        const std::string frame = pty.drain();
        EXPECT_NE(frame.find("Caf\xE9"), std::string::npos) << frame;
        EXPECT_NE(testing::TerminalOutputParser(frame).text().find("lqqk tqu x mj os"),
                  std::string::npos)
            << frame;
        EXPECT_EQ(frame.find("\u2554"), std::string::npos) << frame;
    }
    terminal.reset();
    unsetenv("LOCPATH");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vorlask
