/*
 * Plays the game from scripted die faces and keys against a test console, then checks scores,
 * state and the characters on the screen. A turn's rolls and keys are flattened into two separate
 * streams, one for the random source and one for the keyboard, so both must match the order in
 * which the game asks for them. A callback on keyboard reads copies the screen and state while the
 * game waits for a key, because later turns overwrite them. One fixture runs the whole program
 * from the title screen; the other drives the game loop alone and checks the destination it
 * returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/Key.h"
#include "game/Game.h"
#include "scoring/BoardMap.h"
#include "tests/support/ChosenRandom.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/TestConsole.h"

namespace vorlask {
namespace {

using testing::cellsText;
using testing::ChosenRandom;

// A turn as the player plays it: the faces each roll draws, the keys after each roll.
struct Turn {
    std::vector<std::vector<int>> rolls;  // the faces drawn by each roll, dice not held only
    std::vector<std::string> keys;        // every key of the turn, in order
};

// Turns added one after another end up in two flat lists. The link between a roll and its keys is
// lost here, so a roll with one face too many or too few shifts the faces of every later roll.
struct Script {
    std::vector<float> draws;
    std::vector<std::string> keys;

    void add(const Turn& turn) {
        for (const auto& roll : turn.rolls) {
            for (const int face : roll) {
                draws.push_back(ChosenRandom::forFace(face));
            }
        }
        keys.insert(keys.end(), turn.keys.begin(), turn.keys.end());
    }
};

// Each area chosen right after roll 1, except I, which is rolled three times with holds.
std::vector<Turn> fullGame() {
    // The turns run from A to O, the order that kFullGameScores relies on. B is typed as a capital
    // and the others as small letters, so the expected scores need both to be accepted.
    return {
        {{{1, 1, 1, 1, 1}}, {"a"}},
        {{{2, 2, 2, 2, 2}}, {"B"}},
        {{{3, 3, 3, 3, 3}}, {"c"}},
        {{{4, 4, 4, 4, 4}}, {"d"}},
        {{{5, 5, 5, 5, 5}}, {"e"}},
        {{{6, 6, 6, 6, 6}}, {"f"}},
        {{{1, 6, 1, 6, 5}}, {"g"}},
        {{{2, 2, 2, 3, 3}}, {"h"}},
        // Hold dice 1 and 2, roll twice more; the letter comes after roll 3.
        {{{5, 4, 1, 1, 1}, {1, 1, 1}, {6, 2, 3}}, {"5", "6", "5", " ", " ", "i"}},
        {{{5, 5, 5, 5, 2}}, {"j"}},
        {{{1, 1, 6, 6, 6}}, {"k"}},
        {{{2, 2, 5, 5, 5}}, {"l"}},
        {{{3, 3, 3, 3, 3}}, {"m"}},
        {{{1, 2, 3, 4, 6}}, {"n"}},
        {{{6, 6, 6, 6, 6}}, {"o"}},
    };
}

constexpr int kFullGameScores[] = {5, 10, 15, 20, 25, 30, 19, 12, 30, 35, 35, 39, 40, 16, 80};

struct WholeGameTest : ::testing::Test {
    // Declared before the game, which is built from references to its state and console; members
    // are constructed in the order of declaration.
    testing::TestConsole t;
    Game game{t.state, t.console};

    // Loads all faces and keys before the game starts, then blocks until the game ends. A read
    // callback therefore has to be set before this call.
    void play(const Script& script) {
        t.random.choose(script.draws);
        for (const auto& key : script.keys) {
            t.keyboard.add(key);
        }
        game.run();
    }
};

TEST_F(WholeGameTest, FifteenTurnsReachTheFinalScreenAndThenTheTitle) {
    Script script;
    // The title screen takes the first key, and p starts a game there; the keys of the turns come
    // after it.
    script.keys.push_back("p");
    for (const Turn& turn : fullGame()) {
        script.add(turn);
    }
    // These stay empty if the awaited moment never comes, so each is asserted before it is
    // dereferenced.
    std::optional<Screen> gameScreen;
    std::optional<Screen> finalScreen;
    std::optional<GameState> finalState;
    t.keyboard.onRead([&] {
        // Only the first read after turn 15 is kept, which is the wait on the final screen. The
        // other branch overwrites its copy at each read during roll 1 of the last turn, so the
        // latest one remains.
        if (t.state.turnsPlayed == 15 && !finalScreen) {
            finalScreen = t.screen;
            finalState = t.state;
        } else if (t.state.turnsPlayed == 14 && t.state.rollNumber == 1) {
            gameScreen = t.screen;
        }
    });
    script.keys.push_back("x");  // the final screen's key
    play(script);

    ASSERT_TRUE(finalState);
    // The last turn is not reset before the final screen.
    EXPECT_EQ(finalState->readyToScore, 1);
    EXPECT_EQ(finalState->die(1).value, 6);
    // The letter doubles as the index: 'C' - 'A' is 2, which selects the expected 15. The trace
    // names the letter in a failure message.
    for (char letter = 'A'; letter <= 'O'; ++letter) {
        SCOPED_TRACE(letter);
        EXPECT_EQ(finalState->category(letter).score, kFullGameScores[letter - 'A']);
        EXPECT_EQ(finalState->category(letter).used, 1);
    }
    EXPECT_EQ(finalState->scoreSheet.basicTotal, 105);
    EXPECT_EQ(finalState->scoreSheet.bonus, 75);
    EXPECT_EQ(finalState->scoreSheet.vorlaskTotal, 306);
    EXPECT_EQ(finalState->scoreSheet.grandTotal, 486);
    ASSERT_TRUE(finalScreen);
    // Both end columns are included: 27 to 43 is 17 cells, the length of the text with its
    // trailing blank.
    EXPECT_EQ(cellsText(*finalScreen, 9, 27, 43), "FINAL SCORE: 486 ");
    EXPECT_EQ(cellsText(*finalScreen, 11, 27, 60), "Brallenquistmore Vorlask Champion!");

    // The board before the last turn's letter: every score and total at its cell.
    ASSERT_TRUE(gameScreen);
    EXPECT_EQ(cellsText(*gameScreen, 10, 18, 20), " 5 ");
    EXPECT_EQ(cellsText(*gameScreen, 15, 18, 21), " 30 ");
    EXPECT_EQ(cellsText(*gameScreen, 12, 64, 67), " 30 ");
    EXPECT_EQ(cellsText(*gameScreen, 17, 64, 67), " 16 ");
    EXPECT_EQ(cellsText(*gameScreen, 18, 64, 66), "   ") << "O is still free";
    EXPECT_EQ(cellsText(*gameScreen, 17, 30, 34), " 105 ");
    EXPECT_EQ(cellsText(*gameScreen, 18, 30, 33), " 75 ");
    // The totals lack the 80 points of O, which is still to be scored: 306 - 80 = 226 here, and
    // 486 - 80 = 406 below.
    EXPECT_EQ(cellsText(*gameScreen, 19, 30, 34), " 226 ");
    EXPECT_EQ(cellsText(*gameScreen, 21, 30, 34), " 406 ");
    EXPECT_EQ(cellsText(*gameScreen, 5, 5, 10), "Roll 1");

    // After the final screen's key: a fresh title screen, then Esc ends the program.
    ASSERT_TRUE(t.keyboard.screenAtEnd());
    EXPECT_TRUE(testing::matchesFixture(*t.keyboard.screenAtEnd(), "title"));
    EXPECT_EQ(t.state.turnsPlayed, 0);
}

TEST_F(WholeGameTest, EscInTheHoldSelectionLeavesForAFreshTitleScreen) {
    Script script;
    script.keys.push_back("p");
    script.add({{{1, 2, 3, 4, 5}}, {"a"}});
    // Esc comes right after roll 1, while the game waits in the hold selection. This turn has
    // drawn its five dice, which with the first turn's five makes the 10 draws checked below.
    script.add({{{6, 6, 6, 6, 6}}, {key::kEsc}});
    play(script);  // the script then ends at the title screen
    ASSERT_TRUE(t.keyboard.screenAtEnd());
    EXPECT_TRUE(testing::matchesFixture(*t.keyboard.screenAtEnd(), "title"));
    EXPECT_EQ(t.random.draws(), 10u) << "two rolls, then straight to the title screen";
}

// Played through the game loop alone, so the cleared screen can be seen before the title.
struct GameLoopTest : ::testing::Test {
    // The objects below are wired to each other by reference, so each must be declared after the
    // ones it is given: the animator needs the dice, the roll phase needs the animator, and the
    // loop needs nearly all of them.
    testing::TestConsole t;
    DicePanel dice{t.state, t.console};
    RollAnimator animator{t.state, t.console, dice};
    RollPhase rollPhase{t.state, t.console, animator};
    ScoreBoard board{t.console};
    CategoryRules rules{t.state, t.console};
    CategorySelection selection{t.state, t.console, rules};
    GameLoop loop{t.state, t.console, board, dice, rollPhase, selection};

    // Loads the turns without starting anything, so a test can still set its read callback before
    // it calls startGame.
    void script(const std::vector<Turn>& turns) {
        Script s;
        for (const Turn& turn : turns) {
            s.add(turn);
        }
        t.random.choose(s.draws);
        for (const auto& key : s.keys) {
            t.keyboard.add(key);
        }
    }
    // Only the four totals, in light magenta, stand on the cleared screen.
    void expectClearedWithTotals(const std::vector<std::string>& totals) {
        // Paired by index with the totals, so the caller passes exactly four texts in this order:
        // basic, bonus, Vorlask, grand.
        const board::CellPosition cells[] = {board::kBasicTotal, board::kBonus,
                                             board::kVorlaskTotal, board::kGrandTotal};
        for (int row = 1; row <= 24; ++row) {
            for (int column = 1; column <= 80; ++column) {
                bool inTotal = false;
                for (int i = 0; i < 4; ++i) {
                    const int width = static_cast<int>(totals[i].size());
                    // A total covers as many cells as its text has characters, blanks included: "
                    // 30 " takes four cells from its start column, and the blanks are checked for
                    // colour too.
                    if (row == cells[i].row && column >= cells[i].column &&
                        column < cells[i].column + width) {
                        inTotal = true;
                        EXPECT_EQ(
                            t.screen.at(row, column),
                            (Cell{static_cast<std::uint8_t>(totals[i][column - cells[i].column]),
                                  13, 0}));
                    }
                }
                if (!inTotal) {
                    // A fatal assertion ends this helper at the first stray character instead of
                    // reporting up to 1920 cells.
                    ASSERT_EQ(t.screen.at(row, column).code, ' ') << row << ", " << column;
                }
            }
        }
    }
};

TEST_F(GameLoopTest, EscInCategorySelectionCountsTheTurnAndPrintsTheTotalsOnTheClearedScreen) {
    script({{{{6, 6, 6, 6, 6}}, {"f"}},
            {{{1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}}, {" ", " ", key::kEsc}}});
    EXPECT_EQ(loop.startGame(), Destination::kTitleScreen);
    EXPECT_EQ(t.state.turnsPlayed, 2);
    EXPECT_EQ(t.state.category('A').used, 0) << "nothing scored on Esc";
    expectClearedWithTotals({" 30 ", " 0 ", " 0 ", " 30 "});
}

TEST_F(GameLoopTest, EscInTheHoldSelectionOfTheLastTurnSkipsTheFinalScreen) {
    std::vector<Turn> turns;
    // Stops before 'o', which gives 14 scored turns and leaves O for the turn that follows.
    for (char letter = 'a'; letter < 'o'; ++letter) {
        turns.push_back({{{2, 2, 2, 2, 2}}, {std::string(1, letter)}});
    }
    turns.push_back({{{3, 3, 3, 3, 3}}, {key::kEsc}});
    script(turns);
    EXPECT_EQ(loop.startGame(), Destination::kTitleScreen);
    EXPECT_EQ(t.state.turnsPlayed, 14) << "the turn left with Esc does not count";
    // B 10; G, H and N 10 each, J 35, K 25, L 30, M 35.
    expectClearedWithTotals({" 10 ", " 0 ", " 155 ", " 165 "});
}

TEST_F(GameLoopTest, EscInCategorySelectionOfTheLastTurnGoesToTheFinalScreen) {
    std::vector<Turn> turns;
    for (char letter = 'a'; letter < 'o'; ++letter) {
        turns.push_back({{{2, 2, 2, 2, 2}}, {std::string(1, letter)}});
    }
    turns.push_back({{{6, 6, 6, 6, 6}, {6, 6, 6, 6, 6}, {6, 6, 6, 6, 6}}, {" ", " ", key::kEsc}});
    script(turns);
    // The turn is counted although nothing is scored, so the game has reached 15 turns and goes on
    // to the final screen rather than the title.
    EXPECT_EQ(loop.startGame(), Destination::kFinalScreen);
    EXPECT_EQ(t.state.turnsPlayed, 15);
    EXPECT_EQ(t.state.category('O').used, 0);
    // B 10; G, H and N 10 each, I 0, J 35, K 25, L 30, M 35; no bonus.
    const auto& sheet = t.state.scoreSheet;
    // With the values below this is 10 + 0 + 155 = 165.
    EXPECT_EQ(sheet.grandTotal, sheet.basicTotal + sheet.bonus + sheet.vorlaskTotal);
    EXPECT_EQ(sheet.basicTotal, 10);
    EXPECT_EQ(sheet.vorlaskTotal, 10 + 10 + 0 + 35 + 25 + 30 + 35 + 10);
}

TEST_F(GameLoopTest, StartsWithZeroTotalsAndRoll1MadeWhenTheHoldSelectionWaits) {
    // No keys are given, so the first read is already the end of the script and the game is seen
    // just as it begins to wait.
    script({{{{4, 4, 4, 4, 4}}, {}}});
    std::optional<Screen> waiting;
    std::optional<GameState> state;
    t.keyboard.onRead([&] {
        if (!waiting) {
            waiting = t.screen;
            state = t.state;
        }
    });
    loop.startGame();
    ASSERT_TRUE(waiting);
    EXPECT_EQ(cellsText(*waiting, 17, 30, 32), " 0 ");
    EXPECT_EQ(cellsText(*waiting, 21, 30, 32), " 0 ");
    EXPECT_EQ(cellsText(*waiting, 5, 5, 10), "Roll 1");
    EXPECT_EQ(waiting->at(7, 20).code, 0x18) << "the hold cursor under die 1";
    EXPECT_EQ(state->die(5).value, 4);
}

TEST_F(GameLoopTest, TurnResetWipesTheHoldMarkersAndClearsTheDice) {
    // Hold die 1 after roll 1, then score A at once; the next turn's first read sees the reset.
    script({{{{1, 2, 3, 4, 5}}, {"5", "a"}}, {{{6, 6, 6, 6, 6}}, {}}});
    std::vector<Screen> screens;
    std::vector<GameState> states;
    t.keyboard.onRead([&] {
        // One entry per read: index 0 is the wait before "5", index 1 the wait before "a", with
        // die 1 held, and index 2 the first wait of the second turn.
        screens.push_back(t.screen);
        states.push_back(t.state);
    });
    loop.startGame();
    ASSERT_GE(screens.size(), 3u);
    EXPECT_EQ(screens[1].at(1, 20).code, 0x19) << "marker of the held die";
    for (int column = 1; column <= 68; ++column) {
        EXPECT_EQ(screens[2].at(1, column), (Cell{' ', 7, 0})) << column;
    }
    EXPECT_EQ(states[2].die(1).held, 0);
    EXPECT_EQ(states[2].die(1).colourGroup, kUnassigned) << "not assigned again until scoring";
    EXPECT_EQ(states[2].die(1).value, 6) << "rolled again in the new turn";
    EXPECT_EQ(states[2].turnsPlayed, 1);
    EXPECT_EQ(states[2].category('A').score, 1);
}

TEST_F(WholeGameTest, ANewGameAfterEscStartsFromZero) {
    Script script;
    script.keys.push_back("p");
    script.add({{{5, 5, 5, 5, 5}}, {"e"}});
    script.add({{{1, 1, 1, 1, 1}}, {key::kEsc}});
    script.keys.push_back("p");
    script.add({{{2, 3, 4, 5, 6}}, {}});
    std::optional<GameState> secondGame;
    t.keyboard.onRead([&] {
        // Die 1 tells the two games apart: the first game also has a roll 1 with no turns played,
        // but its die 1 shows 5, while the second game's shows 2.
        if (t.state.rollNumber == 1 && t.state.turnsPlayed == 0 && t.state.dice[0].value == 2) {
            secondGame = t.state;
        }
    });
    play(script);
    ASSERT_TRUE(secondGame);
    EXPECT_EQ(secondGame->category('E').used, 0);
    EXPECT_EQ(secondGame->scoreSheet.grandTotal, 0);
    EXPECT_EQ(secondGame->turnsPlayed, 0);
}

}  // namespace
}  // namespace vorlask
