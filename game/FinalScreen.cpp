/*
 * Draws a frame with the grand total, a remark on it and a prompt, then waits for a key and sends
 * the player back to the title screen. The total is read from the shared game state, which is
 * reset only after the wait, ready for the next game.
 */
#include "game/FinalScreen.h"

#include <string>
#include <string_view>

#include "console/FrameLine.h"
#include "console/Key.h"

namespace vorlask {

namespace {

constexpr int kFrameColour = 9;
constexpr int kFrameWidth = 79;
constexpr int kLastSideRow = 22;
constexpr int kBottomRow = 23;
constexpr int kTextColumn = 27;
constexpr int kScoreRow = 9;
constexpr int kRemarkRow = 11;
constexpr int kPromptRow = 15;

constexpr std::string_view kScoreLabel = "FINAL SCORE:";
constexpr std::string_view kPrompt = "Press any key to continue...";

// The two side blocks are taken off the width: 77 cells of fill between them make 79.
std::string blockLine(std::string_view fill) { return frameLine("█", fill, kFrameWidth - 2, "█"); }

}  // namespace

Destination FinalScreen::showFinalScreen() {
    console_.clear();
    console_.setColour(kFrameColour);
    console_.moveCursor(1, 1);
    console_.print(blockLine("▀"));
    const std::string side = blockLine(" ");
    for (int row = 2; row <= kLastSideRow; ++row) {
        console_.moveCursor(row, 1);
        console_.print(side);
    }
    console_.moveCursor(kBottomRow, 1);
    console_.print(blockLine("▄"));

    console_.moveCursor(kScoreRow, kTextColumn);
    console_.setColour(kFrameColour);
    console_.printInline(kScoreLabel);
    console_.printNumber(state_.scoreSheet.grandTotal);
    console_.moveCursor(kRemarkRow, kTextColumn);
    printRemark();
    console_.moveCursor(kPromptRow, kTextColumn);
    // Set again because printRemark leaves the colour of its band behind.
    console_.setColour(kFrameColour);
    console_.print(kPrompt);
    // A click anywhere is read as Enter, so it ends the wait below just as a key does.
    console_.onClickAnywhere([] { return key::kEnter; });

    // The game's last screen: a key typed with the last letter must not skip the score.
    console_.showNow();
    // Idle between polls: nothing on this screen changes while it waits.
    while (console_.pollKey().empty()) {
        console_.waitForKey();
    }
    state_.reset();
    return Destination::kTitleScreen;
}

void FinalScreen::printRemark() {
    const int total = state_.scoreSheet.grandTotal;
    // The bands meet without a gap or an overlap for whole numbers, so exactly one remark is
    // printed: 299 gets the first, 300 and 349 the second, 350 the third and 400 the last. Move
    // both sides of a limit together.
    if (total < 300) {
        console_.setColour(4, 0);
        console_.print("Oh well. Maybe next time.");
    }
    if (total > 299 && total < 350) {
        console_.setColour(2, 0);
        console_.print("Nice job!");
    }
    if (total > 349 && total < 400) {
        console_.setColour(13, 0);
        console_.print("Awesome!");
    }
    if (total > 399) {
        console_.setColour(9, 0);
        console_.print("Brallenquistmore Vorlask Champion!");
    }
}

}  // namespace vorlask
