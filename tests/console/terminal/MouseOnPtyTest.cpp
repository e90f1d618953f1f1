// The built game and the driver on a pseudo-terminal of their own, clicked at as a terminal
// with a mouse reports it (SGR reports of the first button): the game played by clicks in a
// terminal of the game's size and in a larger one that it is centred in, the reports on while
// it plays and off at every way out, and never on without a mouse or with --no-mouse.

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/Cp437.h"
#include "console/terminal/TerminalProbe.h"
#include "scoring/BoardMap.h"
#include "tests/console/terminal/ProgramOnPty.h"
#include "tests/pty/PseudoTerminal.h"
#include "tests/pty/TerminalScreen.h"

namespace vorlask {
namespace {

using namespace std::chrono_literals;
using testing::PtyProcess;
using testing::TerminalScreen;

const std::string kGame = VORLASK_GAME;
const std::string kDriver = VORLASK_TERMINAL_DRIVER;
const std::string kReportsOn = "\x1b[?1000h";
const std::string kSgrOn = "\x1b[?1006h";
const std::string kReportsOff = "\x1b[?1000l";
const std::string kSgrOff = "\x1b[?1006l";
const std::string kHoldMarker = cp437::toUtf8(0x19);
const std::string kHoldCursor = cp437::toUtf8(0x18);
const std::string kPip = cp437::toUtf8(0xFE);
// A roll of five dice takes about a second; a sanitized build on a busy machine much longer.
constexpr auto kRoll = 30s;

// Whether the reports were switched on (presses and releases, in the SGR encoding) and then
// off, after `from`, and never any that report motion.
// Switched on, then off, and not on again after.
bool switchedOnThenOff(const std::string& output, std::size_t from = 0) {
    const std::size_t on = output.find(kReportsOn, from);
    const std::size_t sgr = output.find(kSgrOn, from);
    const std::size_t lastOff = output.rfind(kReportsOff);
    const std::size_t lastSgrOff = output.rfind(kSgrOff);
    return on != std::string::npos && sgr != std::string::npos &&
           output.find(kReportsOff, std::max(on, sgr)) != std::string::npos &&
           output.find(kSgrOff, std::max(on, sgr)) != std::string::npos &&
           output.find(kReportsOn, lastOff) == std::string::npos &&
           output.find(kSgrOn, lastSgrOff) == std::string::npos;
}

bool reportsMotion(const std::string& output) {
    return output.find("\x1b[?1002h") != std::string::npos ||
           output.find("\x1b[?1003h") != std::string::npos;
}

// A program on a terminal of a size, and what that terminal shows.
class OnTerminal {
public:
    OnTerminal(std::vector<std::string> arguments, int rows, int columns,
               const std::string& term = "xterm-256color")
        : screen_(rows, columns) {
        auto options = testing::programOptions(std::move(arguments), term);
        options.rows = rows;
        options.columns = columns;
        // A UTF-8 terminal: one column a character.
        options.cursorReport = testing::cursorReport(1, kUtf8AnswerColumn);
        process_ = std::make_unique<PtyProcess>(options);
    }

    PtyProcess& process() { return *process_; }
    const std::string& output() { return process_->pty().output(); }
    const TerminalScreen& screen() {
        const std::string& all = output();
        screen_.feed(std::string_view(all).substr(fed_));
        fed_ = all.size();
        return screen_;
    }
    bool waitFor(const std::function<bool(const TerminalScreen&)>& shown,
                 std::chrono::milliseconds within = kRoll) {
        return process_->waitUntil([&] { return shown(screen()); }, within);
    }
    // A click on the terminal's cell, from 0.
    void click(int row, int column) {
        process_->pty().type(testing::clickReport(row + 1, column + 1));
    }
    // The middle of a text on the screen; nothing if it is not shown.
    bool clickOn(const std::string& text) {
        const TerminalScreen::Place at = screen().find(text);
        if (at.row < 0) {
            ADD_FAILURE() << "not on the screen: " << text;
            return false;
        }
        click(at.row, at.column + static_cast<int>(text.size()) / 2);
        return true;
    }

private:
    std::unique_ptr<PtyProcess> process_;
    TerminalScreen screen_;
    std::size_t fed_ = 0;
};

// The game's board on a terminal, where the game's row 1, column 1 shows at (top, left) from 0.
struct Board {
    OnTerminal& terminal;
    int top;
    int left;

    // The text of the game's cells from (row, column), from 1, as the terminal shows it.
    std::string at(int row, int column, int length = 1) {
        return terminal.screen().text(top + row - 1, left + column - 1, length);
    }
    void click(int row, int column) { terminal.click(top + row - 1, left + column - 1); }
    bool marked(int die) {
        return at(board::kHoldMarkerRow, board::centreColumn(die)) == kHoldMarker;
    }
    bool cursorUnder(int die) {
        return at(board::kHoldCursorRow, board::centreColumn(die)) == kHoldCursor;
    }
    // The face a die shows: its pips.
    int face(int die) {
        int pips = 0;
        for (int row = board::kDieTopRow; row <= board::kDieBottomRow; ++row) {
            for (int column = board::bodyColumn(die); column <= board::lastBodyColumn(die);
                 ++column) {
                pips += at(row, column) == kPip ? 1 : 0;
            }
        }
        return pips;
    }
    std::string marks() {
        std::string shown;
        for (int die = 1; die <= 5; ++die) {
            shown += marked(die) ? 'v' : '.';
        }
        return shown;
    }
};

struct Size {
    const char* name;
    int rows;
    int columns;
    int top;  // where the game's first row and column show, from 0
    int left;
};

void PrintTo(const Size& size, std::ostream* out) { *out << size.columns << "x" << size.rows; }

class PlayedByClicks : public ::testing::TestWithParam<Size> {};

// Every click as the player makes it: on the menu, on dice, on the roll label and on an area,
// each doing what its keys do; the terminal handed back at the end as it was, the mouse too.
TEST_P(PlayedByClicks, AClickDoesWhatItsKeysDo) {
    const Size& size = GetParam();
    const termios before = testing::freshModes();
    OnTerminal game({kGame}, size.rows, size.columns);
    Board board{game, size.top, size.left};
    ASSERT_TRUE(game.waitFor(
        [](const TerminalScreen& s) { return s.find("Press P to Play").row >= 0; }, 10s))
        << game.process().errors();
    EXPECT_NE(game.output().find(kReportsOn), std::string::npos);
    EXPECT_NE(game.output().find(kSgrOn), std::string::npos);

    ASSERT_TRUE(game.clickOn("Press P to Play"));
    ASSERT_TRUE(game.waitFor([&](const TerminalScreen&) { return board.cursorUnder(1); }))
        << "the first roll did not end";

    board.click(board::kDieMiddleRow, board::centreColumn(3));
    ASSERT_TRUE(game.waitFor([&](const TerminalScreen&) { return board.marked(3); }));
    // Die 5's top left corner: anywhere on the die, its marker and cursor rows included.
    board.click(board::kDieTopRow, board::bodyColumn(5));
    ASSERT_TRUE(game.waitFor([&](const TerminalScreen&) { return board.marked(5); }));
    EXPECT_EQ(board.marks(), "..v.v");
    EXPECT_TRUE(board.cursorUnder(5));
    EXPECT_FALSE(board.cursorUnder(3));

    board.click(board::kHoldCursorRow, board::lastBodyColumn(3));
    ASSERT_TRUE(game.waitFor([&](const TerminalScreen&) { return !board.marked(3); }));
    EXPECT_EQ(board.marks(), "....v");
    EXPECT_TRUE(board.cursorUnder(3));

    // The roll label rolls the dice not held.
    const int heldFace = board.face(5);
    ASSERT_TRUE(game.clickOn("Roll"));
    const int rollDigit = board::kRollNumber.column + 1;
    ASSERT_TRUE(game.waitFor([&](const TerminalScreen&) {
        return board.at(board::kRollNumber.row, rollDigit) == "2" && board.cursorUnder(1);
    })) << game.screen().row(size.top + board::kRollNumber.row - 1);
    EXPECT_EQ(board.face(5), heldFace) << "the held die rolled";
    EXPECT_EQ(board.marks(), "....v");

    // The upper area of the face most dice show, for points that are not 0: the face's value
    // for every die that shows it.
    std::array<int, 7> dice{};
    for (int die = 1; die <= 5; ++die) {
        const int face = board.face(die);
        ASSERT_TRUE(face >= 1 && face <= 6) << "die " << die << " shows " << face << " pips";
        ++dice[face];
    }
    const int face =
        static_cast<int>(std::max_element(dice.begin() + 1, dice.end()) - dice.begin());
    const char letter = static_cast<char>('A' + face - 1);
    const board::CellPosition value = board::categoryCell(letter);
    ASSERT_EQ(board.at(value.row, value.column, 3), "   ") << "scored before the click";
    board.click(value.row, board::labelColumn(letter) + 1);
    ASSERT_TRUE(game.waitFor([&](const TerminalScreen&) {
        return board.at(value.row, value.column, 3) != "   ";
    })) << "area "
        << letter << " not scored";
    EXPECT_EQ(std::atoi(board.at(value.row, value.column, 3).c_str()), face * dice[face])
        << "area " << letter;

    // Back to the title by its key, then out by a click on its Q line.
    game.process().pty().type("\x1b");
    ASSERT_TRUE(
        game.waitFor([](const TerminalScreen& s) { return s.find("Press Q to Quit").row >= 0; }));
    ASSERT_TRUE(game.clickOn("Press Q to Quit"));
    EXPECT_EQ(testing::exitStatusWithin(game.process(), 10s), 0) << game.process().errors();
    testing::expectHandedBack(game.process(), before);
    EXPECT_TRUE(switchedOnThenOff(game.output()));
    EXPECT_FALSE(reportsMotion(game.output()));
    EXPECT_EQ(game.screen().unfollowed(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Terminals, PlayedByClicks,
                         ::testing::Values(Size{"OfTheGamesSize", 25, 80, 0, 0},
                                           Size{"LargerWithTheGameCentred", 30, 100, 3, 10}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             return info.param.name;
                         });

bool showsTitle(const TerminalScreen& screen) { return screen.find("Press P to Play").row >= 0; }

// Q at the title and a signal at the hold selection: the reports are off once it has ended.
TEST(MouseOnPty, AreOffOnceTheGameHasEnded) {
    struct Case {
        const char* name;
        std::string keys;  // typed once the title shows
        int signal;        // then sent, if not 0
        int status;
    };
    const Case cases[] = {
        {"Q", "q", 0, 0},
        {"SIGTERM", "p", SIGTERM, 128 + SIGTERM},
        {"SIGHUP", "p", SIGHUP, 128 + SIGHUP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const termios before = testing::freshModes();
        OnTerminal game({kGame}, 24, 80);
        ASSERT_TRUE(game.waitFor(showsTitle, 10s)) << game.process().errors();
        game.process().pty().type(c.keys);
        if (c.signal != 0) {
            ASSERT_TRUE(game.waitFor([](const TerminalScreen& s) {
                return s.text(board::kHoldCursorRow - 1, board::centreColumn(1) - 1, 1) ==
                       kHoldCursor;
            }));
            kill(game.process().pid(), c.signal);
        }
        EXPECT_EQ(testing::exitStatusWithin(game.process(), 10s), c.status);
        EXPECT_TRUE(switchedOnThenOff(game.output()));
        testing::expectHandedBack(game.process(), before);
    }
}

// Stopped by Ctrl-Z under a shell with job control, it hands the mouse back with the terminal,
// and takes it again when brought back; it is off at the end even where the game ends on a key
// typed while it was stopped, before it shows anything again.
TEST(MouseOnPty, AreOffWhileStoppedAndOnAgainAfterFg) {
    struct Case {
        const char* name;
        bool quitTypedWhileStopped;
    };
    for (const Case c : {Case{"q after fg", false}, Case{"q typed while stopped", true}}) {
        SCOPED_TRACE(c.name);
        const std::string stopped = "[stopped 148]";
        OnTerminal game({"/bin/sh", "-c", "exec /bin/bash -mc \"$1\" \"$2\" 2>/dev/tty", "sh",
                         "\"$0\"; echo \"" + stopped + "\"; fg; echo \"[status $?]\"", kGame},
                        24, 80);
        ASSERT_TRUE(game.waitFor(showsTitle, 10s)) << game.process().errors();
        game.process().pty().type(c.quitTypedWhileStopped ? "\x1aq" : "\x1a");
        ASSERT_TRUE(game.process().waitUntil(
            [&] { return game.output().find(stopped) != std::string::npos; }, 10s));
        const std::size_t stop = game.output().find(stopped);
        EXPECT_TRUE(switchedOnThenOff(game.output().substr(0, stop)));
        if (!c.quitTypedWhileStopped) {
            ASSERT_TRUE(game.process().waitUntil(
                [&] { return game.output().find(kReportsOn, stop) != std::string::npos; }, 10s))
                << "not on again after fg";
            EXPECT_NE(game.output().find(kSgrOn, stop), std::string::npos);
            game.process().pty().type("q");
        }
        ASSERT_TRUE(game.process().waitUntil(
            [&] { return game.output().find("[status 0]", stop) != std::string::npos; }, 10s));
        EXPECT_TRUE(switchedOnThenOff(game.output(), stop));
    }
}

// With --no-mouse, or on a terminal whose type has no mouse, the reports are never asked for,
// and a report that comes anyway is no key: the game plays by its keys as before.
TEST(MouseOnPty, AreNeverOnWithNoMouseOrOnATerminalWithout) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        const char* term;
    };
    const Case cases[] = {
        {"--no-mouse", {kGame, "--no-mouse"}, "xterm-256color"},
        {"a terminal without a mouse", {kGame}, "vt100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const termios before = testing::freshModes();
        OnTerminal game(c.arguments, 24, 80, c.term);
        ASSERT_TRUE(game.waitFor(showsTitle, 10s)) << game.process().errors();
        ASSERT_TRUE(game.clickOn("Press P to Play"));
        // The key after the click is read, and the title is still there.
        game.process().pty().type("h");
        ASSERT_TRUE(game.waitFor(
            [](const TerminalScreen& s) { return s.find("Instructions:").row >= 0; }, 10s));
        EXPECT_EQ(game.output().find("BASIC SECTION"), std::string::npos) << "the click played";
        game.process().pty().type("\x1b");
        ASSERT_TRUE(game.waitFor(showsTitle, 10s));
        game.process().pty().type("q");
        EXPECT_EQ(testing::exitStatusWithin(game.process(), 10s), 0);
        // A vt100 has neither another screen nor a cursor to hide: its modes alone come back.
        EXPECT_TRUE(testing::sameModes(game.process().pty().modes(), before));
        EXPECT_EQ(game.output().find("\x1b[?1000"), std::string::npos);
        EXPECT_EQ(game.output().find("\x1b[?1006"), std::string::npos);
    }
}

}  // namespace
}  // namespace vorlask
