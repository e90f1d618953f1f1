/*
 * Plays the whole game with a flood of random keys and checks the state and the screen each time
 * the program asks for another. The keyboard's read callback drives it all: it checks the
 * invariants, draws the next key and adds it to the script just before it is read. Whenever the
 * program ends, it is run again on the same state until enough keys are used. The first broken
 * rule stops the keys and is reported with those pressed since the last start.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "console/Console.h"
#include "console/Key.h"
#include "console/Xoshiro128.h"
#include "game/Game.h"
#include "tests/support/FakeClock.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/ScriptedKeyboard.h"

namespace vorlask {
namespace {

constexpr int kKeysPerSeed = 30000;

// Random presses of every kind, weighted so that games run to their end now and then.
class KeyStorm {
public:
    explicit KeyStorm(std::uint32_t seed) : generator_(seed) {}

    std::string next() {
        // One draw out of 100 picks the kind, and each limit is the running total of the weights:
        // 60 is past 55 and below 75, so it gives a digit from "4566", a kind with a weight of 20.
        const int kind = pick(100);
        if (kind < 45) {
            // The 15 area letters, A to O, in either case; being the commonest kind, they keep
            // games moving.
            return std::string(1, static_cast<char>((pick(2) ? 'a' : 'A') + pick(15)));
        }
        if (kind < 55) {
            return std::string(1, static_cast<char>((pick(2) ? 'a' : 'A') + pick(26)));
        }
        if (kind < 75) {
            // The 6 stands twice in the text, so it comes up half the time.
            return std::string(1, "4566"[pick(4)]);
        }
        if (kind < 85) {
            return " ";
        }
        if (kind < 88) {
            return std::string(1, static_cast<char>('0' + pick(10)));
        }
        if (kind < 90) {
            return key::kEnter;
        }
        if (kind < 91) {
            return key::kEsc;
        }
        if (kind < 95) {
            return testing::specialKey(static_cast<unsigned char>(0x3B + pick(0x53 - 0x3B)));
        }
        // Starts at 1, so a lone zero character is never sent.
        return std::string(1, static_cast<char>(1 + pick(255)));
    }

private:
    // Both ends of the distribution are included, hence n - 1; n must be at least 1. Its results
    // may differ between standard libraries, so a seed repeats a run only with the same one.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(generator_); }
    std::mt19937 generator_;
};

std::string printable(const std::vector<std::string>& keys) {
    std::ostringstream out;
    for (const auto& key : keys) {
        for (const char c : key) {
            // A plain char may be negative, and would then fail the range test and print as a long
            // hex number. Esc comes out as \x1b, and a backslash as \x5c so that it can't be
            // mistaken for an escape.
            const auto code = static_cast<unsigned char>(c);
            if (code >= 32 && code < 127 && c != '\\') {
                out << c;
            } else {
                out << "\\x" << std::hex << (code < 16 ? "0" : "") << int{code} << std::dec;
            }
        }
    }
    return out.str();
}

// What must hold at every key the program reads, whatever was pressed before.
class Invariants {
public:
    // Keeps a reference, so the screen must outlive this object.
    explicit Invariants(const Screen& screen) : screen_(screen) {}

    // Returns what broke, or "" when all holds.
    std::string check(const GameState& now) {
        std::ostringstream broke;
        if (screen_.writesBelowPlayArea() != 0) {
            broke << "something was written on rows 24 or 25; ";
        }
        if (screen_.scrolls() != 0) {
            broke << "the screen scrolled; ";
        }
        if (screen_.overruns() != 0) {
            broke << "a text ran past the last column; ";
        }
        if (screen_.unsupportedModes() != 0) {
            broke << "a mode other than 40x25 or 80x25 was asked for; ";
        }
        if (now.turnsPlayed > 15) {
            broke << "turnsPlayed is " << now.turnsPlayed << "; ";
        }
        const auto& sheet = now.scoreSheet;
        int basic = 0;
        int vorlask = 0;
        // Sums the areas afresh instead of trusting the sheet: A to F for the basic section, G to
        // O for the other.
        for (char letter = 'A'; letter <= 'O'; ++letter) {
            (letter <= 'F' ? basic : vorlask) += now.category(letter).score;
        }
        // A basic total of 62 earns nothing, 63 to 71 earns 35, 72 to 78 earns 55, and 79 or more
        // earns 75.
        const int bonus = basic > 78 ? 75 : basic > 71 ? 55 : basic > 62 ? 35 : 0;
        if (sheet.basicTotal != basic || sheet.vorlaskTotal != vorlask || sheet.bonus != bonus ||
            sheet.grandTotal != basic + vorlask + bonus) {
            broke << "the totals do not add up; ";
        }
        const bool rolling = now.rollNumber == 1 || now.rollNumber == 2;
        // Dice are checked only in these phases; at other times their values are left alone.
        if (rolling || now.readyToScore == 1) {
            for (const Die& die : now.dice) {
                if (die.value < 1 || die.value > 6) {
                    broke << "a die shows " << die.value << "; ";
                }
            }
        }
        // Compares with the state at the previous read. Within a game scores can only rise, but a
        // new game sets them back to 0, so a fresh state is exempt.
        if (before_ && now.turnsPlayed >= before_->turnsPlayed && !isFresh(now)) {
            for (char letter = 'A'; letter <= 'O'; ++letter) {
                const Category& was = before_->category(letter);
                const Category& is = now.category(letter);
                if (is.score < was.score || is.used < was.used) {
                    broke << "area " << letter << " fell; ";
                }
                // Once used, an area is frozen: a higher score is as wrong as a lower one.
                if (was.used == 1 && is.score != was.score) {
                    broke << "area " << letter << " was scored twice; ";
                }
            }
            if (sheet.grandTotal < before_->scoreSheet.grandTotal) {
                broke << "the grand total fell; ";
            }
        } else if (before_ && !isFresh(now)) {
            broke << "a game went on with fewer turns; ";
        }
        // Each check is measured against the one before it, so check must be called at every read,
        // in order. The copy also outlasts a restart of the program.
        before_ = now;
        return broke.str();
    }

private:
    static bool isFresh(const GameState& state) {
        return state.turnsPlayed == 0 && state.scoreSheet.grandTotal == 0 &&
               state.category('A').used + state.category('G').used + state.category('N').used == 0;
    }

    const Screen& screen_;
    std::optional<GameState> before_;
};

class KeyStormTest : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(KeyStormTest, NothingThePlayerPressesBreaksTheGame) {
    const std::uint32_t seed = GetParam();
    // The same seed feeds both the keys and the dice, so a failing run can be repeated.
    KeyStorm storm(seed);
    Screen screen;
    testing::ScriptedKeyboard keyboard(screen);
    testing::FakeClock clock;
    Xoshiro128 random(seed);
    NoDisplay display;
    Console console(screen, keyboard, clock, random, display);
    GameState state;
    Game game(state, console);
    Invariants invariants(screen);

    std::vector<std::string> sinceStart;  // the keys of the current run of the program
    int pressed = 0;
    int finalScreens = 0;
    std::string failure;
    bool lastKeyWasTitleQuit = false;
    keyboard.onRead([&] {
        if (!failure.empty()) {
            return;  // already failed: Esc from the exhausted script takes the program out
        }
        failure = invariants.check(state);
        // No key is added after a failure, which leaves the script empty.
        if (!failure.empty()) {
            return;
        }
        finalScreens += testing::cellsText(screen, 9, 27, 38) == "FINAL SCORE:" ? 1 : 0;
        // Once the storm is over, q is pressed until the program ends, so the count can pass the
        // limit.
        const std::string key = pressed < kKeysPerSeed ? storm.next() : "q";
        // Among the screens, the title is told by its 40 columns; the game uses 80.
        const bool onTitle = screen.columns() == 40;
        // Set anew at every key, so after the run it speaks of the last one.
        lastKeyWasTitleQuit = onTitle && (key == "q" || key == "Q" || key == key::kEsc);
        ++pressed;
        sinceStart.push_back(key);
        keyboard.add(key);
    });
    // Random keys quit from the title now and then, so one run rarely uses them all.
    while (pressed < kKeysPerSeed && failure.empty()) {
        sinceStart.clear();
        game.run();
        if (failure.empty() && !lastKeyWasTitleQuit) {
            failure = "the program ended other than by Q or Esc on the title screen";
        }
    }
    EXPECT_EQ(failure, "") << "seed " << seed << ", after these keys since the program started: "
                           << printable(sinceStart);
    EXPECT_GE(pressed, kKeysPerSeed);
    // Without a finished game the storm would never have tested the end of one.
    EXPECT_GT(finalScreens, 0) << "the storm should finish games too";
}

INSTANTIATE_TEST_SUITE_P(Seeds, KeyStormTest, ::testing::Values(1u, 2u, 3u, 20261222u));

}  // namespace
}  // namespace vorlask
