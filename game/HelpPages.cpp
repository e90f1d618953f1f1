#include "game/HelpPages.h"

#include <array>
#include <span>
#include <string_view>

#include "console/Key.h"

namespace vorlask {

namespace {

constexpr int kPromptRow = 23;
constexpr std::string_view kPrompt = "Press any key to continue . . .";

constexpr std::array<std::string_view, 21> kPage1 = {
    "Brallenquistmore Vorlask Instructions:",
    "══════════════════════════════════════",
    "Brallenquistmore Vorlask is similar to Dorvixa, however, it uses a different",
    "scoring system and some unique features (like colored dice).",
    "",
    "When each turn begins, the dice are automatically rolled at Roll 1. Select",
    "the dice you want to keep by moving the ↑ under the dice that you want",
    "by pressing 4 to move it left and 6 to move it right, then press",
    "5 to keep. (Note: Make sure Num Lock is on, then use the 4, 5, and 6",
    "on the numeric keypad on the far right of the keyboard).",
    "",
    "A ↓ will appear above the dice that you intend to keep. If",
    "you selected a dice to keep but you don't want to keep it, select it again",
    "with the ↑, then press the space bar to let it go for the next roll.",
    "",
    "To roll the dice that you don't want to keep, press the space bar for Roll 2.",
    "Again, select the dice you want to keep and the ones you don't want to keep",
    "by moving the ↑ and pressing the space bar until the ↓'s are above the dice",
    "that you want to keep for Roll 3. When you are ready for Roll 3, press the",
    "space bar again.",
    "",
};

constexpr std::array<std::string_view, 19> kPage2 = {
    "Once Roll 3 is finished, the dice are stuck as they are until you select",
    "a scoring area. The scoring areas (below) each have letters to the left of",
    "them. To select a scoring area, press its letter. The dice will then be",
    "calculated to determine how many points you deserve in that scoring area.",
    "",
    "If you are already satisfied with the dice you have before the next roll",
    "starts, press the letter that corresponds to the scoring area to receive",
    "the appropriate amount of points for that scoring area.",
    "",
    "After you select a scoring area and the appropriate amount of points are",
    "given, then Roll 1 starts again and the process described above is repeated",
    "over and over until all 15 scoring areas are selected.",
    "",
    "Once all scoring areas are selected, the game is over. Your total score is",
    "calculated, and a brief remark about your performance is given.",
    "",
    "Note: Each scoring area can only be selected once per game.",
    "",
    "To return to the title screen during play, press ESC.",
};

constexpr std::array<std::string_view, 20> kPage3 = {
    "Scoring rubric:",
    "",
    "Note: When referring to color, that means the color of the dots on the dice.",
    "",
    "Basic Section",
    "",
    "Ones: 1 point for each one",
    "Twos: 2 points for each two",
    "Threes: 3 points for each three",
    "Fours: 4 points for each four",
    "Fives: 5 points for each five",
    "Sixes: 6 points for each six",
    "",
    "If the total of the Basic Section is 63 or higher, you get bonus points as",
    "follows:",
    "",
    "63-70, 35 bonus points",
    "71-77, 55 bonus points",
    "78 or more, 75 bonus points",
    "",
};

constexpr std::array<std::string_view, 22> kPage4 = {
    "Vorlask Section",
    "",
    "2 Pair Same Color: Two pairs of dice with same color. Score is sum of all dice.",
    "",
    "3 of a kind: Any 3 identical dice. Score is sum of all dice.",
    "",
    "Straight: 12345 or 23456, in any order (24153, 54623, etc.) Score is 30 points.",
    "",
    "Flush: All 5 dice being the same color. Score is 35 points.",
    "",
    "Full House: 5 dice comprising of 3 identical dice and 2 identical dice of a",
    "different number. 5 identical dice will also work for this. Score is sum",
    "of all dice plus 15 points.",
    "",
    "Full House Same Color: Same as Full House, except that all 5 dice are the same",
    "color. Score is sum of all dice plus 20 points.",
    "",
    "4 of a kind: Any 4 identical dice. Score is sum of all dice plus 25 points.",
    "",
    "Yarborough: Any 5 dice. Score is the sum of all dice.",
    "",
    "Vorlask: 5 identical dice. Score is the sum of all dice plus 50 points.",
};
constexpr std::array<std::span<const std::string_view>, HelpPages::kPageCount> kPages = {
    kPage1, kPage2, kPage3, kPage4};

}  // namespace

void HelpPages::showInstructions() {
    console_.setMode(80, 25);
    console_.setColour(7);
    console_.clear();
    for (const auto& page : kPages) {
        console_.moveCursor(1, 1);
        for (const std::string_view line : page) {
            console_.print(line);
        }
        console_.moveCursor(kPromptRow, 1);
        console_.print(kPrompt);
        // Any key turns the page, as the prompt says; so does a click anywhere.
        console_.onClickAnywhere([] { return key::kEnter; });
        state_.helpKey = console_.readKey();
        if (state_.helpKey == key::kEsc) {
            return;
        }
        console_.clear();
    }
}

}  // namespace vorlask
