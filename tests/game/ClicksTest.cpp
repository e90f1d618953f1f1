#include "game/Clicks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/Key.h"
#include "game/FinalScreen.h"
#include "game/Game.h"
#include "game/HelpPages.h"
#include "game/TitleScreen.h"
#include "scoring/ScoreBoard.h"
#include "tests/support/ChosenRandom.h"
#include "tests/support/TestConsole.h"

namespace vorlask {
namespace {

using testing::ChosenRandom;
using testing::TestConsole;

enum class Shown { kTitle, kHelpPage1, kHelpPage4, kBoard, kFinal };

// The game as it stands when the click is read; the board alone looks at it.
using GameSetup = std::function<void(GameState&)>;

GameSetup afterRoll(int roll, int cursor) {
    return [roll, cursor](GameState& s) {
        s.rollNumber = static_cast<std::int16_t>(roll);
        s.holdCursor = static_cast<std::int16_t>(cursor);
    };
}
// The third roll counted: the dice are fixed, category selection waits for a letter.
void afterThirdRoll(GameState& s) {
    s.readyToScore = 1;
    s.rollNumber = 0;
}
GameSetup withUsed(GameSetup setup, char letter) {
    return [setup, letter](GameState& s) {
        setup(s);
        s.category(letter).used = 1;
    };
}

struct Case {
    const char* name;
    Shown shown;
    PointerPress cell;
    GameSetup setup;
    std::string keys;
};

// The keys a press at the cell types while the screen waits for its first key (on the help
// pages, for the key of that page), the game set up as the case says.
std::string keysOfPress(const Case& c) {
    TestConsole t;
    std::string keys = "(never read)";
    int reads = 0;
    const int readOfPage = c.shown == Shown::kHelpPage4 ? 4 : 1;
    t.keyboard.onRead([&] {
        if (++reads == readOfPage) {
            keys = t.console.keysForPress(c.cell);
        }
    });
    switch (c.shown) {
        case Shown::kTitle: {
            HelpPages help(t.state, t.console);
            TitleScreen(t.state, t.console, help).showTitleScreen();
            break;
        }
        case Shown::kHelpPage1:
        case Shown::kHelpPage4:
            t.keyboard.addText("xyz");
            HelpPages(t.state, t.console).showInstructions();
            break;
        case Shown::kBoard:
            t.console.setMode(80, 25);
            t.console.clear();
            ScoreBoard(t.console).drawBoard();
            declareBoardClicks(t.console, t.state);
            c.setup(t.state);
            return t.console.keysForPress(c.cell);
        case Shown::kFinal:
            FinalScreen(t.state, t.console).showFinalScreen();
            break;
    }
    return keys;
}

TEST(Clicks, APressMeansTheKeysThePlayerWouldTypeThere) {
    const GameSetup none = [](GameState&) {};
    const GameSetup roll1 = afterRoll(1, 1);
    const std::string enter = key::kEnter;
    const std::vector<Case> cases = {
        // The menu's three lines, each from its first letter to its last.
        {"P line, first cell", Shown::kTitle, {6, 13}, none, "P"},
        {"P line, last cell", Shown::kTitle, {6, 27}, none, "P"},
        {"right of the P line", Shown::kTitle, {6, 28}, none, ""},
        {"left of the P line", Shown::kTitle, {6, 12}, none, ""},
        {"H line", Shown::kTitle, {8, 28}, none, "H"},
        {"Q line", Shown::kTitle, {10, 20}, none, "Q"},
        {"between the lines", Shown::kTitle, {7, 20}, none, ""},
        {"the title", Shown::kTitle, {2, 15}, none, ""},
        {"right of the 40 columns", Shown::kTitle, {6, 41}, none, ""},
        // Any key turns an instruction page; so does a click anywhere on it.
        {"first page, top left", Shown::kHelpPage1, {1, 1}, none, enter},
        {"first page, a blank cell", Shown::kHelpPage1, {22, 60}, none, enter},
        {"last page, bottom right", Shown::kHelpPage4, {25, 80}, none, enter},
        {"below the screen", Shown::kHelpPage1, {26, 1}, none, ""},
        {"final screen", Shown::kFinal, {9, 30}, none, enter},
        {"final screen, a corner", Shown::kFinal, {25, 80}, none, enter},
        {"right of the final screen", Shown::kFinal, {1, 81}, none, ""},
        // A die: the cursor moved to it the shorter way round, then 5.
        {"die 1 under the cursor", Shown::kBoard, {4, 20}, roll1, "5"},
        {"die 2, its left edge", Shown::kBoard, {3, 28}, roll1, "65"},
        {"die 3", Shown::kBoard, {5, 42}, roll1, "665"},
        {"die 4, round the left end", Shown::kBoard, {4, 50}, roll1, "445"},
        {"die 5, its right edge", Shown::kBoard, {4, 67}, roll1, "45"},
        {"die 1 from die 5", Shown::kBoard, {4, 17}, afterRoll(2, 5), "65"},
        {"die 3 from die 4", Shown::kBoard, {4, 39}, afterRoll(2, 4), "45"},
        {"die 1, its hold marker", Shown::kBoard, {1, 20}, roll1, "5"},
        {"die 2, its cursor row", Shown::kBoard, {7, 34}, roll1, "65"},
        {"between dice 1 and 2", Shown::kBoard, {4, 24}, roll1, ""},
        {"right of die 5", Shown::kBoard, {4, 68}, roll1, ""},
        {"below the cursor row", Shown::kBoard, {8, 20}, roll1, ""},
        {"a die after the third roll", Shown::kBoard, {4, 20}, afterThirdRoll, ""},
        {"a die before the first roll", Shown::kBoard, {4, 20}, none, ""},
        // The roll label rolls again while a roll remains.
        {"Dice:", Shown::kBoard, {3, 5}, roll1, " "},
        {"Dice: its colon", Shown::kBoard, {3, 9}, afterRoll(2, 3), " "},
        {"Roll", Shown::kBoard, {5, 5}, roll1, " "},
        {"the roll number", Shown::kBoard, {5, 10}, roll1, " "},
        {"after the roll number", Shown::kBoard, {5, 11}, roll1, ""},
        {"between the words", Shown::kBoard, {4, 6}, roll1, ""},
        {"the roll label after the third roll", Shown::kBoard, {5, 5}, afterThirdRoll, ""},
        // A free area's line, label and score cell, scores it.
        {"A, its letter", Shown::kBoard, {10, 7}, roll1, "A"},
        {"A, the end of its score", Shown::kBoard, {10, 20}, roll1, "A"},
        {"right of A's score", Shown::kBoard, {10, 21}, roll1, ""},
        {"left of A", Shown::kBoard, {10, 6}, roll1, ""},
        {"F", Shown::kBoard, {15, 12}, afterThirdRoll, "F"},
        {"G", Shown::kBoard, {10, 38}, roll1, "G"},
        {"L, its last letter", Shown::kBoard, {15, 62}, afterThirdRoll, "L"},
        {"O, the end of its score", Shown::kBoard, {18, 66}, roll1, "O"},
        {"right of O's score", Shown::kBoard, {18, 67}, roll1, ""},
        {"left of G", Shown::kBoard, {10, 37}, roll1, ""},
        {"a used area", Shown::kBoard, {10, 10}, withUsed(roll1, 'A'), ""},
        {"a used area after the third roll",
         Shown::kBoard,
         {18, 40},
         withUsed(afterThirdRoll, 'O'),
         ""},
        {"beside a used area", Shown::kBoard, {11, 10}, withUsed(roll1, 'A'), "B"},
        // Everything else does nothing.
        {"a section heading", Shown::kBoard, {8, 10}, roll1, ""},
        {"the row under F", Shown::kBoard, {16, 10}, roll1, ""},
        {"a total's label", Shown::kBoard, {17, 10}, roll1, ""},
        {"a total", Shown::kBoard, {21, 31}, roll1, ""},
        {"the frame", Shown::kBoard, {2, 20}, none, ""},
        {"a blank cell", Shown::kBoard, {20, 50}, roll1, ""},
        {"right of the screen", Shown::kBoard, {10, 81}, roll1, ""},
        {"above the screen", Shown::kBoard, {0, 20}, roll1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keysOfPress(c), c.keys) << c.name;
    }
}

// The game itself, played by clicks alone: they reach it as keys, read in order with the keys
// typed around them.
TEST(Clicks, AGameIsPlayedByClicks) {
    TestConsole t;
    std::vector<float> draws;
    for (const int face : {1, 2, 3, 4, 5, 6, 6, 6}) {
        draws.push_back(ChosenRandom::forFace(face));
    }
    t.random.choose(draws);
    std::vector<GameState> atRead;
    std::vector<Screen> shownAtRead;
    t.keyboard.onRead([&] {
        atRead.push_back(t.state);
        shownAtRead.push_back(t.screen);
    });
    t.keyboard.addPress(6, 20);  // P
    t.keyboard.addPress(4, 42);  // die 3
    t.keyboard.addPress(4, 64);  // die 5
    t.keyboard.addPress(4, 39);  // die 3 again
    t.keyboard.add("6");         // a key among the clicks, from where the last click left it
    t.keyboard.addPress(5, 6);   // Roll: dice 1 to 4 roll again
    t.keyboard.addPress(10, 8);  // A
    Game(t.state, t.console).run();

    // Reads: 0 the title, 1 to 6 the roll phase of the first turn, 7 the second turn's.
    ASSERT_GE(atRead.size(), 8u);
    const auto heldAt = [&](std::size_t read) {
        std::string held;
        for (const Die& die : atRead[read].dice) {
            held += die.held == 1 ? 'H' : '.';
        }
        return held;
    };
    // After die 3 and die 5: both held, their markers drawn, the cursor under die 5.
    EXPECT_EQ(heldAt(3), "..H.H");
    EXPECT_EQ(atRead[3].holdCursor, 5);
    const Screen& held = shownAtRead[3];
    EXPECT_EQ(held.at(1, 42).code, 0x19);
    EXPECT_EQ(held.at(1, 64).code, 0x19);
    EXPECT_EQ(held.at(1, 20).code, ' ');
    EXPECT_EQ(held.at(7, 64).code, 0x18);
    // A second click on die 3 releases it; the key 6 then moves on from there.
    EXPECT_EQ(heldAt(4), "....H");
    EXPECT_EQ(atRead[4].holdCursor, 3);
    EXPECT_EQ(atRead[5].holdCursor, 4);
    // The roll label rolled the dice not held: 6, 6, 6 and, the draws starting over, 1.
    EXPECT_EQ(atRead[6].rollNumber, 2);
    EXPECT_EQ(heldAt(6), "....H");
    EXPECT_EQ(shownAtRead[6].at(5, 10).code, '2');
    // A scored with the dice of roll 2.
    EXPECT_EQ(atRead[7].category('A').used, 1);
    EXPECT_EQ(atRead[7].category('A').score, 1);
    EXPECT_EQ(atRead[7].turnsPlayed, 1);
}

}  // namespace
}  // namespace vorlask
