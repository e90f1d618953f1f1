/*
 * Runs the rolling phase on a test console and compares the game state and the screen it leaves. A
 * Rig joins state, console, panel, animator and phase; a test queues its keys, calls runRollPhase
 * once for each roll and then reads the results. The phase wipes its cursor before it returns, so
 * the Rig keeps a copy of the screen from the last key read, and cursor checks use that copy. Keys
 * must be queued before the run that reads them.
 */
#include "dice/RollPhase.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "console/Key.h"
#include "dice/DicePanel.h"
#include "dice/RollAnimator.h"
#include "tests/dice/DieFaces.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/TestConsole.h"

namespace vorlask {
namespace {

using testing::cellsText;
using testing::ChosenRandom;
using testing::faceShown;
using testing::rowText;
using Held = std::array<std::int16_t, 5>;

// Die n is at index n - 1, so die 3 has its arrows at column 42.
constexpr std::array<int, 5> kCentreColumns{20, 31, 42, 53, 64};
constexpr Cell kBlank{' ', 7, 0};

// The order of the members matters, since the phase is built from the animator and the animator
// from the panel, all on the console and state in t.
struct Rig {
    testing::TestConsole t;
    DicePanel panel{t.state, t.console};
    RollAnimator animator{t.state, t.console, panel};
    RollPhase phase{t.state, t.console, animator};
    Screen atLastKey;  // the screen as the last key was read

    Rig() {
        // Runs at every key read and overwrites the earlier copy, so the last one stays. The
        // lambda holds this Rig's address, so a Rig must stay where it was built.
        t.keyboard.onRead([this] { atLastKey = t.screen; });
    }
};

// An 80-column row holding the glyph at the centre columns of the marked dice ('x').
std::string rowWith(const std::string& glyph, const std::string& dice) {
    // The glyph is several bytes of UTF-8 but fills one column, so the loop counts columns, not
    // the row's length. With "x...." the result is 19 spaces, the glyph and 60 spaces.
    std::string row;
    for (int column = 1; column <= 80; ++column) {
        bool marked = false;
        for (std::size_t i = 0; i < dice.size(); ++i) {
            marked = marked || (dice[i] == 'x' && kCentreColumns[i] == column);
        }
        row += marked ? glyph : " ";
    }
    return row;
}

bool wholeScreenBlank(const Screen& screen) {
    for (int row = 1; row <= 24; ++row) {
        for (int column = 1; column <= 80; ++column) {
            if (screen.at(row, column) != kBlank) {
                return false;
            }
        }
    }
    return true;
}

// One run of the phase: the keys and the state it starts with, then what must hold afterwards.
// Each character of usedAreas is an area, so "AB" marks both A and B as used.
struct KeyCase {
    const char* name;
    std::vector<std::string> keys;
    std::string usedAreas;
    Held heldBefore;
    // Left behind:
    std::int16_t readyToScore;
    std::int16_t quitToTitle;
    std::int16_t keyPending;
    std::string categoryKey;
    // Is 1 after the first roll, and back at 0 once a letter has ended the rolling.
    std::int16_t rollNumber;
    std::int16_t holdCursor;
    Held held;
    // As the last key was read: 'x' under the cursor, 'x' above every marker.
    std::string cursor;
    std::string markers;
};

const std::string kEsc = key::kEsc;
const std::string kNone = key::kNoCharacter;

TEST(RollPhase, KeysOfTheHoldSelection) {
    // clang-format off
    const std::vector<KeyCase> cases{
        // name
        //     keys                        used areas, held before
        //         readyToScore, quitToTitle, keyPending, categoryKey, rollNumber, holdCursor,
        //         held after;                                       then, as the last key was read,
        //                                                           cursor   markers
        {"space ends the roll",
            {" "},                         "",  {},
                0, 0, 0, "",  1, 1, {},                              "x....", "....."},
        {"6 moves right",
            {"6", "6", " "},               "",  {},
                0, 0, 0, "",  1, 3, {},                              "..x..", "....."},
        {"4 from die 1 wraps to die 5",
            {"4", " "},                    "",  {},
                0, 0, 0, "",  1, 5, {},                              "....x", "....."},
        {"6 from die 5 wraps to die 1",
            {"4", "6", " "},               "",  {},
                0, 0, 0, "",  1, 1, {},                              "x....", "....."},
        {"5 holds the die under the cursor",
            {"6", "5", " "},               "",  {},
                0, 0, 0, "",  1, 2, {0, 1, 0, 0, 0},                 ".x...", ".x..."},
        {"5 again releases it",
            {"6", "5", "5", " "},          "",  {},
                0, 0, 0, "",  1, 2, {},                              ".x...", "....."},
        {"5 redraws all five markers",
            {"5", " "},                    "",  {0, 0, 1, 0, 1},
                0, 0, 0, "",  1, 1, {1, 0, 1, 0, 1},                 "x....", "x.x.x"},
        {"a free letter, lower case, ends the rolling",
            {"6", "c"},                    "",  {},
                1, 0, 1, "C", 0, 2, {},                              ".x...", "....."},
        {"the letter O is an area",
            {"o"},                         "",  {},
                1, 0, 1, "O", 0, 1, {},                              "x....", "....."},
        {"a used letter changes nothing",
            {"6", "a", " "},               "AB", {},
                0, 0, 0, "",  1, 2, {},                              ".x...", "....."},
        {"letters after O, other digits and keys without a character change nothing",
            {"6", "P", "z", "7", "8", kNone, testing::kUpArrow, " "}, "", {},
                0, 0, 0, "",  1, 2, {},                              ".x...", "....."},
        {"Esc leaves, holds as they were",
            {"6", "5", kEsc},              "",  {},
                0, 1, 0, "",  1, 2, {0, 1, 0, 0, 0},                 ".x...", ".x..."},
    };
    // clang-format on
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        GameState& state = rig.t.state;
        for (const char letter : c.usedAreas) {
            state.category(letter).used = 1;
        }
        for (int n = 1; n <= 5; ++n) {
            // Only the state is set here; no marker is drawn. In the case with dice 3 and 5 held,
            // the arrows above 1, 3 and 5 therefore have to come from the phase itself.
            state.die(n).held = c.heldBefore[static_cast<std::size_t>(n - 1)];
        }
        for (const auto& key : c.keys) {
            rig.t.keyboard.add(key);
        }

        rig.phase.runRollPhase();

        // Equal counts show that the last key ended the phase and no earlier one did, since an
        // early end would leave keys unread.
        EXPECT_EQ(rig.t.keyboard.keysRead(), c.keys.size());
        EXPECT_EQ(state.readyToScore, c.readyToScore);
        EXPECT_EQ(state.quitToTitle, c.quitToTitle);
        EXPECT_EQ(state.keyPending, c.keyPending);
        EXPECT_EQ(state.categoryKey, c.categoryKey);
        EXPECT_EQ(state.rollNumber, c.rollNumber);
        EXPECT_EQ(state.holdCursor, c.holdCursor);
        EXPECT_EQ(state.holdCursorColumn,
                  kCentreColumns[static_cast<std::size_t>(c.holdCursor - 1)]);
        for (int n = 1; n <= 5; ++n) {
            EXPECT_EQ(state.die(n).held, c.held[static_cast<std::size_t>(n - 1)]) << "die " << n;
        }
        EXPECT_EQ(rowText(rig.atLastKey, 7), rowWith("↑", c.cursor));
        EXPECT_EQ(rowText(rig.atLastKey, 1), rowWith("↓", c.markers));
        // The row texts above compare glyphs only, so the arrows' colours are checked cell by
        // cell; 0x18 is the up arrow and 0x19 the down arrow.
        for (const int column : kCentreColumns) {
            if (rig.atLastKey.at(7, column).code == 0x18) {
                EXPECT_EQ(rig.atLastKey.at(7, column), (Cell{0x18, 7, 0}));
            }
            if (rig.atLastKey.at(1, column).code == 0x19) {
                EXPECT_EQ(rig.atLastKey.at(1, column), (Cell{0x19, 7, 0}));
            }
        }

        // Esc clears the screen and puts the colours back to 7 on 0, while the other endings take
        // away only the cursor and leave the hold markers standing.
        if (c.quitToTitle == 1) {
            EXPECT_TRUE(wholeScreenBlank(rig.t.screen));
            EXPECT_EQ(rig.t.screen.foreground(), 7);
            EXPECT_EQ(rig.t.screen.background(), 0);
        } else {
            EXPECT_EQ(rowText(rig.t.screen, 7), rowWith("↑", ".....")) << "the cursor is wiped";
            EXPECT_EQ(rowText(rig.t.screen, 1), rowWith("↓", c.markers));
        }
    }
}

TEST(RollPhase, RollCounterShowsEachRollInLightBlueAndEndsAfterTheThird) {
    Rig rig;
    rig.t.keyboard.addText("  ");  // space ends rolls 1 and 2
    for (int roll = 1; roll <= 3; ++roll) {
        SCOPED_TRACE(::testing::Message() << "roll " << roll);
        // Background 3 differs from the blank screen's 0, so finding 9 on 3 below shows that the
        // counter changes the foreground and keeps the background it was given.
        rig.t.console.setColour(12, 3);
        rig.phase.runRollPhase();
        EXPECT_EQ(cellsText(rig.t.screen, 5, 9, 11),
                  (std::string{' ', static_cast<char>('0' + roll), ' '}));
        for (int column = 9; column <= 11; ++column) {
            EXPECT_EQ(rig.t.screen.at(5, column).foreground, 9);
            EXPECT_EQ(rig.t.screen.at(5, column).background, 3);
        }
        EXPECT_EQ(rig.t.state.readyToScore, roll == 3 ? 1 : 0);
        EXPECT_EQ(rig.t.state.rollNumber, roll == 3 ? 0 : roll);
    }
}

TEST(RollPhase, HeldDiceSitOutTheNextRollAndTheCursorStartsAgainAtDieOne) {
    Rig rig;
    GameState& state = rig.t.state;
    rig.t.random.choose({ChosenRandom::forFace(1), ChosenRandom::forFace(2),
                         ChosenRandom::forFace(3), ChosenRandom::forFace(4),
                         ChosenRandom::forFace(5)});
    // Moves from die 1 to die 2, holds it and ends the roll, so the 2 it shows must survive the
    // next roll.
    rig.t.keyboard.addText("65 ");
    rig.phase.runRollPhase();
    // Once readyToScore is set a further run does nothing, so the second roll below could not be
    // tested.
    ASSERT_EQ(state.readyToScore, 0);

    rig.t.random.choose({ChosenRandom::forFace(6)});
    rig.t.keyboard.addText(" ");
    rig.phase.runRollPhase();

    const std::array<int, 5> faces{6, 2, 6, 6, 6};
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(state.die(n).value, faces[static_cast<std::size_t>(n - 1)]) << "die " << n;
        EXPECT_EQ(faceShown(rig.t.screen, n), faces[static_cast<std::size_t>(n - 1)]);
    }
    // One draw for each of the four free dice, all served by the single chosen value; a held die
    // must not use one up. The first roll's five draws are not in this count.
    EXPECT_EQ(rig.t.random.draws(), 4u);
    EXPECT_EQ(state.rollNumber, 2);
    EXPECT_EQ(cellsText(rig.atLastKey, 5, 9, 11), " 2 ");
    EXPECT_EQ(rowText(rig.atLastKey, 7), rowWith("↑", "x...."));
    EXPECT_EQ(rowText(rig.t.screen, 1), rowWith("↓", ".x..."));
}

TEST(RollPhase, WithEveryDieHeldTheRollsStillCountButNoDieChanges) {
    Rig rig;
    GameState& state = rig.t.state;
    for (int n = 1; n <= 5; ++n) {
        state.die(n) = Die{static_cast<std::int16_t>(n), kUnassigned, 1};
        // Held dice are not rolled, so their faces have to be put on the screen here for faceShown
        // to find them later.
        rig.panel.drawDieBody(n);
        rig.panel.drawFace(n, n);
    }
    // The number is that of the last roll made, so the next run is roll 2.
    state.rollNumber = 1;
    // This count must not move: with no die to throw, neither run may read the clock.
    const int readings = rig.t.clock.readings();
    rig.t.keyboard.addText(" ");
    rig.phase.runRollPhase();
    EXPECT_EQ(cellsText(rig.atLastKey, 5, 9, 11), " 2 ");
    EXPECT_EQ(state.readyToScore, 0);

    rig.phase.runRollPhase();
    EXPECT_EQ(cellsText(rig.t.screen, 5, 9, 11), " 3 ");
    EXPECT_EQ(state.readyToScore, 1);
    EXPECT_EQ(rig.t.keyboard.keysRead(), 1u) << "no hold selection after the third roll";
    EXPECT_EQ(rig.t.clock.readings(), readings);
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(state.die(n).value, n);
        EXPECT_EQ(faceShown(rig.t.screen, n), n);
    }
}

TEST(RollPhase, ThirdRollDrawsNoCursorAndThenThePhaseDoesNothing) {
    Rig rig;
    GameState& state = rig.t.state;
    state.rollNumber = 2;
    rig.phase.runRollPhase();
    EXPECT_EQ(state.readyToScore, 1);
    EXPECT_EQ(state.rollNumber, 0);
    EXPECT_EQ(state.keyPending, 0);
    EXPECT_EQ(rig.t.keyboard.keysRead(), 0u);
    EXPECT_EQ(cellsText(rig.t.screen, 5, 9, 11), " 3 ");
    EXPECT_EQ(rowText(rig.t.screen, 7), rowWith("↑", "....."));
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(faceShown(rig.t.screen, n), 1) << "die " << n << " was rolled";
    }

    // The roll number is 0 again, as before a first roll, so it is not what stops this run;
    // readyToScore is still 1. An unchanged revision means that nothing was drawn.
    const auto revision = rig.t.screen.revision();
    rig.phase.runRollPhase();
    EXPECT_EQ(rig.t.screen.revision(), revision);
    EXPECT_EQ(rig.t.keyboard.keysRead(), 0u);
    EXPECT_EQ(state.rollNumber, 0);
}

}  // namespace
}  // namespace vorlask
