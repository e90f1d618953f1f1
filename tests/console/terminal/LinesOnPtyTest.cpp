// The built game told in lines (--screen-reader) on a pseudo-terminal of its own, with no
// terminal type and with a dumb one: a whole game typed screen by screen as each prompt comes,
// plain ASCII lines out, every score as the rules give it, and the terminal handed back.

#include <signal.h>
#include <sys/ioctl.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/console/terminal/ProgramOnPty.h"
#include "tests/game/TranscriptChecker.h"
#include "tests/pty/PseudoTerminal.h"

namespace vorlask {
namespace {

using namespace std::chrono_literals;
using testing::PtyProcess;
using testing::Step;

// Fifteen rolls of about a second each, several times as long in a sanitized build.
constexpr auto kEachStep = 30s;
const std::string kGame = VORLASK_GAME;
const std::string kTitleKeys = "Keys: P play, H help, Q quit.";
const std::string kBoardKeys =
    "Keys: 4 6 move, 5 hold, space roll, A to O score, R S T review, Esc title.";
// A first roll said, its line ended, and the keys with the cursor behind them.
const std::string kFirstRollSaid = "Cursor on die 1.\r\n" + kBoardKeys;
const std::vector<std::string> kTerminalTypes = {"", "dumb"};

std::unique_ptr<PtyProcess> startLines(const std::string& term) {
    return std::make_unique<PtyProcess>(testing::programOptions({kGame, "--screen-reader"}, term));
}

std::vector<PtyProcess*> pointers(const std::vector<std::unique_ptr<PtyProcess>>& games) {
    std::vector<PtyProcess*> result;
    for (const auto& game : games) {
        result.push_back(game.get());
    }
    return result;
}

// The title said, and nothing after its keys: the cursor stands at their end.
bool waitsOnTheTitle(PtyProcess& game) {
    return game.waitUntil([&] { return game.pty().output().ends_with(kTitleKeys); }, kEachStep);
}

// A whole game: the instructions' first page and back, a cursor move, a hold, a second roll,
// the dice and the card looked at, then a letter after each first roll; the final screen,
// the title and Q.
std::vector<Step> wholeGame() {
    std::vector<Step> steps = {
        {"h", "Instructions, page 1 of 4."},
        {"\x1b", kTitleKeys},
        {"p", kFirstRollSaid},
        {"6", "Die 2: "},
        {"5", "Die 2 held.\r\n" + kBoardKeys},
        {" ", "Roll 2 of 3: "},
        {"r", "Roll 2 of 3: "},
        {"s", kBoardKeys},
    };
    const std::string letters = "abcdefghijklmno";
    for (const char letter : letters) {
        const bool last = letter == letters.back();
        steps.push_back({std::string(1, letter), last ? "Keys: any key title." : kFirstRollSaid});
    }
    steps.push_back({"x", kTitleKeys});
    return steps;
}

TEST(LinesOnPty, PlaysAWholeGameInPlainLinesWithTheRulesScoresAndQuitsWithQ) {
    std::vector<std::unique_ptr<PtyProcess>> games;
    for (const std::string& term : kTerminalTypes) {
        games.push_back(startLines(term));
    }
    for (const auto& game : games) {
        ASSERT_TRUE(waitsOnTheTitle(*game)) << game->pty().output() << game->errors();
    }
    ASSERT_TRUE(testing::playSteps(pointers(games), wholeGame(), kEachStep));
    for (std::size_t i = 0; i < games.size(); ++i) {
        PtyProcess& game = *games[i];
        SCOPED_TRACE("TERM=" + kTerminalTypes[i]);
        EXPECT_TRUE(waitsOnTheTitle(game));
        game.pty().type("q");
        EXPECT_EQ(testing::exitStatusWithin(game, kEachStep), 0) << game.errors();
        EXPECT_TRUE(testing::sameModes(game.pty().modes(), testing::freshModes()));

        const std::string& output = game.pty().output();
        EXPECT_TRUE(output.ends_with(kTitleKeys + "\r\n")) << "the last line ended at the end";
        // Nothing but printable ASCII and line ends: no glyph, no escape sequence at all.
        for (const char c : output) {
            ASSERT_TRUE((c >= ' ' && c < '\x7f') || c == '\r' || c == '\n')
                << "not plain text: byte " << static_cast<int>(static_cast<unsigned char>(c));
        }
        const testing::TranscriptTotals totals = testing::checkTranscript(testing::linesIn(output));
        EXPECT_EQ(totals.scores, 15);
        ASSERT_TRUE(totals.finalScore);
        EXPECT_EQ(*totals.finalScore, totals.grandTotal);
    }
}

TEST(LinesOnPty, ATerminatingSignalOrAHangUpEndsItWithTheTerminalsModesBack) {
    struct Ending {
        const char* name;
        int signal;
    };
    const Ending endings[] = {{"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}};
    std::vector<std::unique_ptr<PtyProcess>> games;
    for (const Ending& ending : endings) {
        games.push_back(startLines(""));
        ASSERT_TRUE(waitsOnTheTitle(*games.back())) << ending.name;
    }
    // In the middle of a game, the board's keys waited for.
    ASSERT_TRUE(testing::playSteps(pointers(games), {{"p", kFirstRollSaid}}, kEachStep));
    for (std::size_t i = 0; i < games.size(); ++i) {
        SCOPED_TRACE(endings[i].name);
        kill(games[i]->pid(), endings[i].signal);
        EXPECT_EQ(testing::exitStatusWithin(*games[i], kEachStep), 128 + endings[i].signal);
        EXPECT_TRUE(testing::sameModes(games[i]->pty().modes(), testing::freshModes()));
        EXPECT_TRUE(games[i]->pty().output().ends_with(kBoardKeys + "\r\n"));
    }
}

// A game told in lines under bash with job control, after the title: the shell's script once
// the game stops or ends.
std::unique_ptr<PtyProcess> startUnderShell(const std::string& afterStop) {
    auto game = std::make_unique<PtyProcess>(testing::programOptions(
        {"/bin/sh", "-c", "exec /bin/bash -mc \"$1\" \"$2\" \"$3\" 2>/dev/tty", "sh",
         "\"$0\" \"$1\"; echo \"[stopped $?]\"; " + afterStop, kGame, "--screen-reader"},
        ""));
    EXPECT_TRUE(waitsOnTheTitle(*game)) << game->pty().output() << game->errors();
    return game;
}

// What was typed and the program has not read yet.
int typedAheadBytes(testing::PseudoTerminal& pty) {
    int waiting = -1;
    ioctl(pty.slave(), FIONREAD, &waiting);
    return waiting;
}

bool shows(PtyProcess& game, const std::string& text) {
    return game.waitUntil([&] { return game.pty().output().find(text) != std::string::npos; },
                          kEachStep);
}

// Stopped in the middle of a roll and continued in the background, it says nothing until it
// is in the foreground again: then the roll's words come, with the keys at the end.
TEST(LinesOnPty, ContinuedInTheBackgroundItHoldsItsWordsUntilItIsInTheForeground) {
    auto game = startUnderShell("bg; sleep 2; echo \"[fg]\"; fg; echo \"[status $?]\"");
    // Ctrl-Z throws away what was typed and not yet read: it comes once P was read (the byte
    // reaches the terminal's queue within a moment, then leaves it), while the dice roll for
    // at least three quarters of a second by the clock.
    game->pty().type("p");
    const auto typed = std::chrono::steady_clock::now();
    ASSERT_TRUE(game->waitUntil(
        [&] {
            return std::chrono::steady_clock::now() - typed > 200ms &&
                   typedAheadBytes(game->pty()) == 0;
        },
        kEachStep));
    game->pty().type("\x1a");
    ASSERT_TRUE(shows(*game, "[fg]"));
    const std::string& output = game->pty().output();
    const std::size_t stopped = output.find("[stopped 148]");
    ASSERT_NE(stopped, std::string::npos);
    const std::size_t foreground = output.find("[fg]");
    EXPECT_EQ(output.find("Roll 1 of 3: "), std::string::npos) << "said in the background";
    ASSERT_TRUE(
        game->waitUntil([&] { return game->pty().output().ends_with(kBoardKeys); }, kEachStep))
        << ::testing::PrintToString(game->pty().output());
    const std::size_t said = game->pty().output().find("Roll 1 of 3: ");
    ASSERT_NE(said, std::string::npos) << "the held words never said";
    EXPECT_GT(said, foreground);
    game->pty().type("\x1b");
    ASSERT_TRUE(waitsOnTheTitle(*game));
    game->pty().type("q");
    EXPECT_TRUE(shows(*game, "[status 0]"));
}

// Ctrl-Z under a shell with job control: the keys line ended and the modes handed back while
// it is stopped; brought back with fg, the keys said again with the cursor at their end.
TEST(LinesOnPty, SuspendedAndBroughtBackItSaysTheKeysAgain) {
    auto started = startUnderShell("fg; echo \"[status $?]\"");
    PtyProcess& game = *started;
    game.pty().type("\x1a");
    ASSERT_TRUE(shows(game, "[stopped 148]"));
    const std::string& output = game.pty().output();
    const std::size_t stopped = output.find("[stopped 148]");
    EXPECT_NE(output.find(kTitleKeys + "\r\n"), std::string::npos) << "the keys line ended";
    ASSERT_TRUE(
        game.waitUntil([&] { return game.pty().output().ends_with(kTitleKeys); }, kEachStep));
    EXPECT_GT(game.pty().output().rfind(kTitleKeys), stopped);
    EXPECT_EQ(game.pty().modes().c_lflag & (ICANON | ECHO), 0u) << "single keys again";
    game.pty().type("q");
    EXPECT_TRUE(shows(game, "[status 0]"));
}

}  // namespace
}  // namespace vorlask
