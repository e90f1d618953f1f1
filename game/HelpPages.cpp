/*
 * Shows the instructions as a fixed sequence of full-screen texts, stopping for one key after
 * each. The texts are compile-time constants, cut at their newlines and printed row by row from
 * the top, with the prompt on a fixed row beneath. The key goes into the shared GameState, and Esc
 * ends the reading early. The narrator follows the same sequence by counting the waits, so a page
 * has to cost exactly one key.
 */
#include "game/HelpPages.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "console/Key.h"

namespace vorlask {

namespace {

// A page has rows 1 to 22 to itself. The fourth uses all 22, so one more line there would collide
// with the prompt. Row 23 is also the last that screenRows reads, and the narrator drops the last
// non-empty row as the prompt.
constexpr int kPromptRow = 23;
constexpr std::string_view kPrompt = "Press any key to continue . . .";

// Line breaks matter to the narrator too: paragraphs() joins a line that begins with a letter from
// a to z to the one above it, while any other begins a new spoken line.
constexpr std::string_view kPage1 =
    "Brallenquistmore Vorlask Instructions:\n"
    "══════════════════════════════════════\n"
    "Brallenquistmore Vorlask is similar to Dorvixa, however, it uses a different\n"
    "scoring system and some unique features (like colored dice).\n"
    "\n"
    "When each turn begins, the dice are automatically rolled at Roll 1. Select\n"
    "the dice you want to keep by moving the ↑ under the dice that you want\n"
    "by pressing 4 to move it left and 6 to move it right, then press\n"
    "5 to keep. (Note: Make sure Num Lock is on, then use the 4, 5, and 6\n"
    "on the numeric keypad on the far right of the keyboard).\n"
    "\n"
    "A ↓ will appear above the dice that you intend to keep. If\n"
    "you selected a dice to keep but you don't want to keep it, select it again\n"
    "with the ↑, then press the space bar to let it go for the next roll.\n"
    "\n"
    "To roll the dice that you don't want to keep, press the space bar for Roll 2.\n"
    "Again, select the dice you want to keep and the ones you don't want to keep\n"
    "by moving the ↑ and pressing the space bar until the ↓'s are above the dice\n"
    "that you want to keep for Roll 3. When you are ready for Roll 3, press the\n"
    "space bar again.\n"
    "\n";

// The 15 here and the roll numbers are plain text, so a change to kCategoryCount or kRollsPerTurn
// has to be made here by hand as well.
constexpr std::string_view kPage2 =
    "Once Roll 3 is finished, the dice are stuck as they are until you select\n"
    "a scoring area. The scoring areas (below) each have letters to the left of\n"
    "them. To select a scoring area, press its letter. The dice will then be\n"
    "calculated to determine how many points you deserve in that scoring area.\n"
    "\n"
    "If you are already satisfied with the dice you have before the next roll\n"
    "starts, press the letter that corresponds to the scoring area to receive\n"
    "the appropriate amount of points for that scoring area.\n"
    "\n"
    "After you select a scoring area and the appropriate amount of points are\n"
    "given, then Roll 1 starts again and the process described above is repeated\n"
    "over and over until all 15 scoring areas are selected.\n"
    "\n"
    "Once all scoring areas are selected, the game is over. Your total score is\n"
    "calculated, and a brief remark about your performance is given.\n"
    "\n"
    "Note: Each scoring area can only be selected once per game.\n"
    "\n"
    "To return to the title screen during play, press ESC.\n";

constexpr std::string_view kPage3 =
    "Scoring rubric:\n"
    "\n"
    "Note: When referring to color, that means the color of the dots on the dice.\n"
    "\n"
    "Basic Section\n"
    "\n"
    "Ones: 1 point for each one\n"
    "Twos: 2 points for each two\n"
    "Threes: 3 points for each three\n"
    "Fours: 4 points for each four\n"
    "Fives: 5 points for each five\n"
    "Sixes: 6 points for each six\n"
    "\n"
    "If the total of the Basic Section is 63 or higher, you get bonus points as\n"
    "follows:\n"
    "\n"
    "63-70, 35 bonus points\n"
    "71-77, 55 bonus points\n"
    "78 or more, 75 bonus points\n"
    "\n";

constexpr std::string_view kPage4 =
    "Vorlask Section\n"
    "\n"
    "2 Pair Same Color: Two pairs of dice with same color. Score is sum of all dice.\n"
    "\n"
    "3 of a kind: Any 3 identical dice. Score is sum of all dice.\n"
    "\n"
    "Straight: 12345 or 23456, in any order (24153, 54623, etc.) Score is 30 points.\n"
    "\n"
    "Flush: All 5 dice being the same color. Score is 35 points.\n"
    "\n"
    "Full House: 5 dice comprising of 3 identical dice and 2 identical dice of a\n"
    "different number. 5 identical dice will also work for this. Score is sum\n"
    "of all dice plus 15 points.\n"
    "\n"
    "Full House Same Color: Same as Full House, except that all 5 dice are the same\n"
    "color. Score is sum of all dice plus 20 points.\n"
    "\n"
    "4 of a kind: Any 4 identical dice. Score is sum of all dice plus 25 points.\n"
    "\n"
    "Yarborough: Any 5 dice. Score is the sum of all dice.\n"
    "\n"
    "Vorlask: 5 identical dice. Score is the sum of all dice plus 50 points.\n";
// The size is the page count that the narrator announces. A fifth text would not compile, and a
// missing one would leave an empty view, which fails the check below because it has no final
// newline.
constexpr std::array<std::string_view, HelpPages::kPageCount> kPages = {kPage1, kPage2, kPage3,
                                                                        kPage4};
// The loop below takes each page line by line.
static_assert(std::all_of(kPages.begin(), kPages.end(),
                          [](std::string_view page) { return page.ends_with('\n'); }));

}  // namespace

void HelpPages::showInstructions() {
    console_.setMode(80, 25);
    console_.setColour(7);
    console_.clear();
    for (const auto& page : kPages) {
        console_.moveCursor(1, 1);
        // Each line ends in a newline, the blank ones too.
        for (std::string_view rest = page; !rest.empty();) {
            // A last line without a newline would give npos here, and npos + 1 wraps to 0: nothing
            // would be removed and the loop would never end. A blank line gives 0, prints an empty
            // string and loses one character.
            const std::size_t end = rest.find('\n');
            console_.print(rest.substr(0, end));
            rest.remove_prefix(end + 1);
        }
        console_.moveCursor(kPromptRow, 1);
        console_.print(kPrompt);
        // Any key turns the page, as the prompt says; so does a click anywhere.
        console_.onClickAnywhere([] { return key::kEnter; });
        state_.helpKey = console_.readKey();
        // Esc leaves the page standing; the title screen clears it when it draws itself again.
        if (state_.helpKey == key::kEsc) {
            return;
        }
        console_.clear();
    }
}

}  // namespace vorlask
