#include "game/TitleScreen.h"

#include <string_view>

#include "console/Key.h"

namespace vorlask {

namespace {

constexpr int kFrameColour = 8;
constexpr int kTitleColour = 10;
constexpr int kMenuColour = 9;
constexpr int kVersionColour = 7;

constexpr std::string_view kTopLine = "╔══════════════════════════════════════╗";
constexpr std::string_view kSideLine = "║                                      ║";
constexpr std::string_view kRule = "╟──────────────────────────────────────╢";
constexpr std::string_view kVisitLine = "║        Visit                         ║";
constexpr std::string_view kMoreGamesLine = "║       for lots more DOS games!       ║";
constexpr std::string_view kBottomLine = "╚══════════════════════════════════════╝";

constexpr std::string_view kTitle = "Brallenquistmore Vorlask";
constexpr std::string_view kVisit = "Visit";
constexpr std::string_view kMoreGames = "for lots more DOS games!";
constexpr std::string_view kVersionLine = "v2.02       Five dice, fifteen areas";
constexpr std::string_view kPlay = "Press P to Play";
constexpr std::string_view kHelp = "Press H for Help";
constexpr std::string_view kQuit = "Press Q to Quit";
constexpr std::string_view kBrand = "Brallenquistmore";
constexpr std::string_view kWebAddress = "http://www.vorlask.example/";

constexpr int kLastFrameRow = 23;

std::string_view frameLine(int row) {
    switch (row) {
        case 1:
            return kTopLine;
        case 3:
        case 21:
            return kRule;
        case 16:
            return kVisitLine;
        case 17:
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
    state_.reset();
    console_.setColour(kFrameColour, 0);
    console_.clear();
    for (int row = 1; row <= kLastFrameRow; ++row) {
        console_.moveCursor(row, 1);
        console_.print(frameLine(row));
    }
    console_.moveCursor(2, 9);
    console_.setColour(kTitleColour);
    console_.print(kTitle);
    // The words over the frame's dark-grey copies of them turn light blue.
    console_.setColour(kMenuColour);
    console_.moveCursor(16, 10);
    console_.print(kVisit);
    console_.moveCursor(17, 9);
    console_.print(kMoreGames);
    console_.moveCursor(22, 3);
    console_.setColour(kVersionColour);
    console_.print(kVersionLine);
    console_.setColour(kMenuColour);
    console_.moveCursor(6, 13);
    console_.print(kPlay);
    console_.moveCursor(8, 13);
    console_.print(kHelp);
    console_.moveCursor(10, 13);
    console_.print(kQuit);
    console_.moveCursor(16, 16);
    console_.setColour(kTitleColour);
    console_.print(kBrand);
    console_.moveCursor(19, 7);
    console_.print(kWebAddress);
}

Destination TitleScreen::showTitleScreen() {
    while (true) {
        draw();
        state_.titleKey = key::upperCased(console_.readKey());
        if (state_.titleKey == "H") {
            help_.showInstructions();
        }
        if (state_.titleKey == "P") {
            return Destination::kGame;
        }
        if (state_.titleKey == "Q" || state_.titleKey == key::kEsc) {
            console_.setMode(80, 25);
            console_.setColour(7, 0);
            console_.clear();
            return Destination::kExit;
        }
    }
}

}  // namespace vorlask
