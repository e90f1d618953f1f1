/*
 * Draws the title menu and waits there until the player chooses to play or quit. Fixed tables
 * supply the frame and the texts laid over it, and a click on a menu line is turned into the key
 * it names, so mouse and keyboard take the same path. Each round starts from a reset GameState,
 * and the key chosen is kept in it for others to read.
 */
#include "game/TitleScreen.h"

#include <string>
#include <string_view>

#include "console/Key.h"

namespace vorlask {

namespace {

constexpr int kFrameColour = 8;
constexpr int kTitleColour = 10;
constexpr int kMenuColour = 9;
constexpr int kVersionColour = 7;

// Rows whose frame line carries words of its own.
constexpr int kVisitRow = 16;
constexpr int kMoreGamesRow = 17;

constexpr std::string_view kTopLine = "╔══════════════════════════════════════╗";
constexpr std::string_view kSideLine = "║                                      ║";
constexpr std::string_view kRule = "╟──────────────────────────────────────╢";
// The words start in the same columns as in kTexts: one frame character and eight blanks put Visit
// in column 10.
constexpr std::string_view kVisitLine = "║        Visit                         ║";
constexpr std::string_view kMoreGamesLine = "║       for lots more DOS games!       ║";
constexpr std::string_view kBottomLine = "╚══════════════════════════════════════╝";

constexpr std::string_view kPlayKey = "P";
constexpr std::string_view kHelpKey = "H";
constexpr std::string_view kQuitKey = "Q";

// The texts over the frame, in the order they are drawn, and the key a click on a menu line
// types. The words of rows 16 and 17 land on the frame's dark-grey copies of them and turn
// light blue.
struct PlacedText {
    int row;
    int column;
    int colour;
    std::string_view text;
    std::string_view clickKey = {};
};
constexpr PlacedText kTexts[] = {
    {2, 9, kTitleColour, "Brallenquistmore Vorlask"},
    {kVisitRow, 10, kMenuColour, "Visit"},
    {kMoreGamesRow, 9, kMenuColour, "for lots more DOS games!"},
    {22, 3, kVersionColour, "v2.02       Five dice, fifteen areas"},
    {6, 13, kMenuColour, "Press P to Play", kPlayKey},
    {8, 13, kMenuColour, "Press H for Help", kHelpKey},
    {10, 13, kMenuColour, "Press Q to Quit", kQuitKey},
    {kVisitRow, 16, kTitleColour, "Brallenquistmore"},
    {19, 7, kTitleColour, "http://www.vorlask.example/"},
};

constexpr int kLastFrameRow = 23;

std::string_view frameLineOfRow(int row) {
    switch (row) {
        case 1:
            return kTopLine;
        case 3:
        case 21:
            return kRule;
        case kVisitRow:
            return kVisitLine;
        case kMoreGamesRow:
            return kMoreGamesLine;
        case kLastFrameRow:
            return kBottomLine;
        default:
            return kSideLine;
    }
}

}  // namespace

void TitleScreen::draw() {
    console_.setMode(40, 25);
    // Clears what the last game left, such as its turn count, and the key that called the help.
    state_.reset();
    console_.setColour(kFrameColour, 0);
    console_.clear();
    for (int row = 1; row <= kLastFrameRow; ++row) {
        console_.moveCursor(row, 1);
        console_.print(frameLineOfRow(row));
    }
    for (const PlacedText& placed : kTexts) {
        console_.moveCursor(placed.row, placed.column);
        console_.setColour(placed.colour);
        console_.print(placed.text);
        if (!placed.clickKey.empty()) {
            // The handler is used after this loop has ended, so it holds the view by value; the
            // characters behind it are constants that last for the whole program.
            const std::string_view key = placed.clickKey;
            console_.onClick(CellArea::ofText(placed.row, placed.column, placed.text),
                             [key] { return std::string(key); });
        }
    }
}

Destination TitleScreen::showTitleScreen() {
    while (true) {
        draw();
        // Upper case lets p and P do the same. The key stays in the state while the instructions
        // are shown, which is how the narrator recognises them.
        state_.titleKey = key::upperCased(console_.readKey());
        if (state_.titleKey == kHelpKey) {
            // H matches neither test below, so the loop comes round and draws the title again, as
            // for an unknown key.
            help_.showInstructions();
        }
        if (state_.titleKey == kPlayKey) {
            return Destination::kGame;
        }
        if (state_.titleKey == kQuitKey || state_.titleKey == key::kEsc) {
            // Puts back 80 columns in colour 7 on 0, since the menu runs in 40.
            console_.setMode(80, 25);
            console_.setColour(7, 0);
            console_.clear();
            return Destination::kExit;
        }
    }
}

}  // namespace vorlask
