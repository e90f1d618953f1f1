/*
 * Checks what DicePanel draws, against the pictures in DieFaces.h, and which colour groups it
 * assigns. Each test builds a TestConsole and a panel working on its state and console, calls the
 * panel, then reads the screen or the state. The first test compares the whole screen, so a stray
 * cell outside the die fails it just as a wrong pip does.
 */
#include "dice/DicePanel.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>

#include "tests/dice/DieFaces.h"
#include "tests/support/TestConsole.h"

namespace vorlask {
namespace {

using testing::expectedCell;
using testing::faceShown;
using testing::kBodyColumns;
using testing::kBodyWidth;
using testing::TestConsole;

constexpr Cell kBlank{' ', 7, 0};

// Lists every cell of the screen that is not the die's picture of the face, or blank outside it.
std::string cellsNotAsDrawn(const Screen& screen, int n, int face) {
    std::ostringstream out;
    // For die 2 this is 28, so its picture covers columns 28 to 34 of rows 3 to 5. Cell (4, 31) is
    // then body row 1, offset 3, where the centre pip goes.
    const int first = kBodyColumns[static_cast<std::size_t>(n - 1)];
    for (int row = 1; row <= Screen::kRows; ++row) {
        for (int column = 1; column <= Screen::kMaxColumns; ++column) {
            const bool inBody =
                row >= 3 && row <= 5 && column >= first && column < first + kBodyWidth;
            const Cell want = inBody ? expectedCell(face, row - 3, column - first) : kBlank;
            const Cell& got = screen.at(row, column);
            if (got != want) {
                out << " (" << row << ", " << column << ") code " << int{got.code} << " "
                    << int{got.foreground} << " on " << int{got.background} << ";";
            }
        }
    }
    return out.str();
}

TEST(DicePanel, DrawsEveryFaceOfEveryDieOnItsOwnBodyAndNowhereElse) {
    for (int n = 1; n <= 5; ++n) {
        for (int face = 1; face <= 6; ++face) {
            SCOPED_TRACE(::testing::Message() << "die " << n << ", face " << face);
            TestConsole t;
            DicePanel panel{t.state, t.console};
            panel.drawDieBody(n);
            EXPECT_EQ(cellsNotAsDrawn(t.screen, n, 0), "");
            EXPECT_EQ(t.screen.foreground(), 7);
            EXPECT_EQ(t.screen.background(), 0);

            panel.drawFace(n, face);
            EXPECT_EQ(cellsNotAsDrawn(t.screen, n, face), "");
            // The colours left set on the screen are part of the check: after face 2 they are 4 on
            // 7.
            EXPECT_EQ(t.screen.foreground(), testing::kPipColours[static_cast<std::size_t>(face)]);
            EXPECT_EQ(t.screen.background(), 7);
            EXPECT_EQ(t.screen.scrolls(), 0);
        }
    }
}

TEST(DicePanel, FaceAloneLeavesEarlierPipsAndTheBodyWipesThem) {
    TestConsole t;
    DicePanel panel{t.state, t.console};
    panel.drawDieBody(3);
    panel.drawFace(3, 6);
    panel.drawFace(3, 1);
    int pips = 0;
    for (int row = 3; row <= 5; ++row) {
        for (int column = 39; column <= 45; ++column) {
            pips += t.screen.at(row, column).code == 0xFE ? 1 : 0;
        }
    }
    // Face 6 has two pips in each of three rows and face 1 adds the centre one, 6 + 1 = 7, because
    // drawFace doesn't wipe.
    EXPECT_EQ(pips, 7);

    panel.drawDieBody(3);
    panel.drawFace(3, 1);
    EXPECT_EQ(faceShown(t.screen, 3), 1);
}

TEST(DicePanel, ColourGroupsFollowTheFacesAndAnUnrolledDieKeepsItsGroup) {
    TestConsole t;
    DicePanel panel{t.state, t.console};
    // Compared again at the end, to show that neither assignment touched the screen.
    const auto revision = t.screen.revision();

    const std::array<std::int16_t, 5> values{1, 2, 3, 4, 5};
    for (int n = 1; n <= 5; ++n) {
        t.state.die(n).value = values[static_cast<std::size_t>(n - 1)];
    }
    panel.assignColourGroups();
    // Die n holds face n here, so this list also reads as the groups of faces 1 to 5.
    const std::array<std::int16_t, 5> groups{kBlack, kRed, kGreen, kGreen, kRed};
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(t.state.die(n).colourGroup, groups[static_cast<std::size_t>(n - 1)])
            << "die " << n;
    }

    // The second pass starts from the groups of the first. Die 1 moves to the other Black face,
    // while die 3 loses its Green through the reset and must not get a new group from value 0.
    t.state.die(1).value = 6;
    t.state.die(2).value = 0;  // keeps Red
    t.state.die(3) = Die{};    // keeps 0
    panel.assignColourGroups();
    EXPECT_EQ(t.state.die(1).colourGroup, kBlack);
    EXPECT_EQ(t.state.die(2).colourGroup, kRed);
    EXPECT_EQ(t.state.die(3).colourGroup, kUnassigned);
    EXPECT_EQ(t.screen.revision(), revision) << "assigning groups draws nothing";
}

}  // namespace
}  // namespace vorlask
