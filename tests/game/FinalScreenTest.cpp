/*
 * Shows the final screen on a scripted console and checks its cells, the key it waits for and the
 * state it leaves behind. The helpers prepare a finished game, copy the screen at the moment the
 * key is read, and compare rows cell by cell. One total is checked against a stored fixture, and
 * that screen then serves as the reference for the others. The last test builds its console by
 * hand, so that its own display can record what was presented.
 */
#include "game/FinalScreen.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/ScreenFixture.h"
#include "tests/support/TestConsole.h"

namespace vorlask {
namespace {

using testing::matchesFixture;

// The game screen as the last updateTotals leaves it: light magenta on black.
void prepareGameScreen(testing::TestConsole& t, std::int16_t grandTotal) {
    t.screen.setMode(80, 25);
    t.screen.moveCursor(10, 10);
    t.screen.printCodesInline("board text");
    t.screen.setColour(13, 0);
    t.state.scoreSheet.grandTotal = grandTotal;
    // Nonzero, so the reset checked after the key is visible.
    t.state.turnsPlayed = 15;
}

// The screen as the final screen waits for its key.
Screen finalScreenFor(std::int16_t grandTotal) {
    testing::TestConsole t;
    prepareGameScreen(t, grandTotal);
    FinalScreen final{t.state, t.console};
    t.keyboard.add("k");
    std::optional<Screen> waiting;
    // The copy is made inside the read, while the final screen is still waiting, so nothing done
    // after the key can alter what is compared.
    t.keyboard.onRead([&] { waiting = t.screen; });
    EXPECT_EQ(final.showFinalScreen(), Destination::kTitleScreen);
    EXPECT_TRUE(waiting.has_value());
    // If the hook never ran, the expectation above has already failed; a default screen lets the
    // caller go on without dereferencing an empty optional.
    return waiting.value_or(Screen{});
}

// The columns of the row where the screen differs from the cells wanted, or nothing.
std::string differences(const Screen& screen, int row,
                        const std::array<Cell, Screen::kMaxColumns>& wanted) {
    std::string columns;
    for (int column = 1; column <= Screen::kMaxColumns; ++column) {
        // Screen columns count from 1 and the array from 0. Differences at columns 40 and 41 give
        // " 40 41", and an empty result means the whole row matches.
        if (!(screen.at(row, column) == wanted[column - 1])) {
            columns += " " + std::to_string(column);
        }
    }
    return columns;
}

// The row as the framed blank row 10 with the text at column 27 in its colour on black.
std::array<Cell, Screen::kMaxColumns> framedText(const Screen& screen, const std::string& text,
                                                 std::uint8_t colour) {
    std::array<Cell, Screen::kMaxColumns> cells{};
    for (int column = 1; column <= Screen::kMaxColumns; ++column) {
        cells[column - 1] = screen.at(10, column);
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Index 26 is column 27, so "Nice job!" fills columns 27 to 35. The text must fit in the
        // rest of the row, because the index is not checked.
        cells[26 + i] = Cell{static_cast<std::uint8_t>(text[i]), colour, 0};
    }
    return cells;
}

// The totals sit on both sides of each limit: 299 and 300, 349 and 350, 399 and 400. Moving a
// limit by one point therefore fails a row.
TEST(FinalScreen, EachBandShowsItsRemarkInItsColour) {
    struct Band {
        std::int16_t grandTotal;
        const char* remark;
        std::uint8_t colour;
    };
    const Band bands[] = {
        {299, "Oh well. Maybe next time.", 4},
        {300, "Nice job!", 2},
        {349, "Nice job!", 2},
        {350, "Awesome!", 13},
        {399, "Awesome!", 13},
        {400, "Brallenquistmore Vorlask Champion!", 9},
    };
    // The fixture holds the screen for 299; every total changes only its score and remark.
    const Screen reference = finalScreenFor(299);
    EXPECT_TRUE(matchesFixture(reference, "final"));
    for (const Band& band : bands) {
        SCOPED_TRACE(band.grandTotal);
        const Screen screen = finalScreenFor(band.grandTotal);
        for (int row = 1; row <= Screen::kRows; ++row) {
            // Rows 9 and 11 hold the score and the remark, which differ between totals, so they
            // are checked separately below.
            if (row == 9 || row == 11) {
                continue;
            }
            std::array<Cell, Screen::kMaxColumns> wanted{};
            for (int column = 1; column <= Screen::kMaxColumns; ++column) {
                wanted[column - 1] = reference.at(row, column);
            }
            EXPECT_EQ(differences(screen, row, wanted), "") << "row " << row;
        }
        const std::string score = "FINAL SCORE: " + std::to_string(band.grandTotal);
        // The frame comes from row 10 of this same screen, which the loop above has already
        // compared with the reference. Since every column is compared, leftover text beside the
        // score fails too.
        EXPECT_EQ(differences(screen, 9, framedText(screen, score, 9)), "")
            << "row 9: " << testing::rowText(screen, 9);
        EXPECT_EQ(differences(screen, 11, framedText(screen, band.remark, band.colour)), "")
            << "row 11: " << testing::rowText(screen, 11);
    }
}

TEST(FinalScreen, ScoreOf312SitsAtColumns40To42) {
    testing::TestConsole t;
    prepareGameScreen(t, 312);
    FinalScreen final{t.state, t.console};
    t.keyboard.add("k");
    final.showFinalScreen();
    // The label with its trailing space takes 13 columns, 27 to 39, so the three digits land on 40
    // to 42 and column 43 is blank.
    EXPECT_EQ(testing::cellsText(t.screen, 9, 27, 43), "FINAL SCORE: 312 ");
    for (int column = 27; column <= 43; ++column) {
        EXPECT_EQ(t.screen.at(9, column).foreground, 9);
    }
}

TEST(FinalScreen, ATwoCharacterKeyIsTakenWholeAndTheStateReset) {
    testing::TestConsole t;
    prepareGameScreen(t, 350);
    t.state.category('C').used = 1;
    FinalScreen final{t.state, t.console};
    t.keyboard.add(testing::kF1);
    t.keyboard.add("left for the title screen");
    EXPECT_EQ(final.showFinalScreen(), Destination::kTitleScreen);
    // F1 counts as one key although it has two characters, and the second scripted key must stay
    // unread.
    EXPECT_EQ(t.keyboard.keysRead(), 1u);
    EXPECT_FALSE(t.keyboard.exhausted());
    EXPECT_EQ(t.state.turnsPlayed, 0);
    EXPECT_EQ(t.state.scoreSheet.grandTotal, 0);
    EXPECT_EQ(t.state.category('C').used, 0);
}

// Whether a screen it was shown had the final score on it.
class ScoreSeen final : public Display {
public:
    void present(const Screen& screen) override {
        std::string row;
        for (int column = 1; column <= screen.columns(); ++column) {
            row += static_cast<char>(screen.at(9, column).code);
        }
        // Once true, this stays true, so later screens without the score cannot undo it.
        seen = seen || row.find("FINAL SCORE:") != std::string::npos;
    }
    bool seen = false;
};

TEST(FinalScreen, IsShownEvenWithAKeyTypedAhead) {
    // The player typed a key with the game's last letter: it waits as the screen comes.
    Screen screen;
    testing::ScriptedKeyboard keyboard(screen, {"x"});
    keyboard.tellTypedAhead();
    testing::FakeClock clock;
    testing::ChosenRandom random;
    ScoreSeen display;
    Console console(screen, keyboard, clock, random, display);
    GameState state;
    state.scoreSheet.grandTotal = 321;
    FinalScreen final{state, console};
    EXPECT_EQ(final.showFinalScreen(), Destination::kTitleScreen);
    EXPECT_TRUE(keyboard.exhausted());
    // The waiting key must not make the game skip presenting the screen; checking the key alone
    // would miss that.
    EXPECT_TRUE(display.seen);
}

}  // namespace
}  // namespace vorlask
