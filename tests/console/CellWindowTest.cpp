#include "console/CellWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "console/KeyQueue.h"
#include "console/Screen.h"

namespace vorlask {
namespace {

// What was written where, and the calls in order: "blank", "write row,column xN",
// "notice N lines", "flush".
class RecordedSurface final : public CellSurface {
public:
    void writeCells(int row, int column, std::span<const Cell> cells) override {
        calls.push_back("write " + std::to_string(row) + "," + std::to_string(column) + " x" +
                        std::to_string(cells.size()));
        for (const Cell& cell : cells) {
            shown[{row, column++}] = cell.code;
        }
    }
    void blank() override {
        calls.push_back("blank");
        shown.clear();
    }
    void showNotice(const std::vector<std::string>& lines) override {
        calls.push_back("notice " + std::to_string(lines.size()) + " lines");
        shown.clear();
        notice = lines;
    }
    void flush() override { calls.push_back("flush"); }

    // The text shown on a row of the window from a column on.
    std::string text(int row, int column, int length) const {
        std::string result;
        for (int i = 0; i < length; ++i) {
            const auto cell = shown.find({row, column + i});
            result += cell == shown.end() ? '.' : static_cast<char>(cell->second);
        }
        return result;
    }
    std::vector<std::string> taken() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;
    std::map<std::pair<int, int>, std::uint8_t> shown;
    std::vector<std::string> notice;
};

TEST(CellWindow, PlacesTheScreenAndSendsOnlyTheRunsThatChanged) {
    struct Case {
        const char* name;
        int rows, columns, mode;
        int top, left;  // where screen row 1, column 1 goes
    };
    const Case cases[] = {
        {"a window of the screen's size", 24, 80, 80, 0, 0},
        {"a larger window", 30, 100, 80, 3, 10},
        {"the 40-column mode", 24, 80, 40, 0, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordedSurface surface;
        CellWindow window(surface, "terminal", c.rows, c.columns);
        Screen screen;
        screen.setMode(c.mode, 25);
        screen.moveCursor(1, 1);
        screen.printCodesInline("TOP");
        screen.moveCursor(25, 1);
        screen.printCodesInline("LAST");  // the 25th row has no place in the window
        window.present(screen);
        const auto first = surface.taken();
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(first.front(), "blank");
        EXPECT_EQ(first.back(), "flush");
        // Every row of the area in one run, and nothing for row 25.
        EXPECT_EQ(first.size(), 2u + 24u);
        EXPECT_EQ(first[1], "write " + std::to_string(c.top) + "," + std::to_string(c.left) + " x" +
                                std::to_string(c.mode));
        EXPECT_EQ(surface.text(c.top, c.left, 4), "TOP ");
        EXPECT_EQ(surface.text(c.top + 24, c.left, 4), "....");

        window.present(screen);
        EXPECT_TRUE(surface.taken().empty()) << "nothing changed, nothing sent";

        // Two changes on one row apart, and one on another: a run each.
        for (const auto& [row, column, text] :
             {std::tuple{1, 2, "XY"}, std::tuple{1, 10, "Z"}, std::tuple{3, 5, "W"}}) {
            screen.moveCursor(row, column);
            screen.printCodesInline(text);
        }
        window.present(screen);
        EXPECT_EQ(
            surface.taken(),
            (std::vector<std::string>{
                "write " + std::to_string(c.top) + "," + std::to_string(c.left + 1) + " x2",
                "write " + std::to_string(c.top) + "," + std::to_string(c.left + 9) + " x1",
                "write " + std::to_string(c.top + 2) + "," + std::to_string(c.left + 4) + " x1",
                "flush"}));
        EXPECT_EQ(surface.text(c.top, c.left, 4), "TXY ");
    }
}

TEST(CellWindow, ShowsTheNoticeInATooSmallWindowAndDropsTheKeysMeanwhile) {
    RecordedSurface surface;
    CellWindow window(surface, "window", 20, 70);
    Screen screen;
    screen.printCodesInline("GAME");
    KeyQueue keys;
    keys.push(PcKey{'a'});
    window.dropUnseenKeys(keys);
    EXPECT_TRUE(keys.hasKey()) << "kept while the game can be seen";

    window.present(screen);
    EXPECT_TRUE(window.showsNotice());
    EXPECT_EQ(surface.taken(), (std::vector<std::string>{"notice 1 lines", "flush"}));
    EXPECT_EQ(surface.notice, sizeNotice("window", 20, 70));
    window.dropUnseenKeys(keys);
    EXPECT_FALSE(keys.hasKey());

    // The notice stays until the window changes, whatever the game draws.
    screen.printCodesInline("MORE");
    window.present(screen);
    EXPECT_TRUE(surface.taken().empty());

    // Too narrow for the notice on one row: each line fits the window.
    window.resize(10, 12);
    EXPECT_EQ(surface.notice, sizeNotice("window", 10, 12));
    for (const std::string& line : surface.notice) {
        EXPECT_LE(line.size(), 12u);
    }
    surface.taken();

    window.resize(24, 80);
    EXPECT_FALSE(window.showsNotice());
    const auto redrawn = surface.taken();
    ASSERT_FALSE(redrawn.empty());
    EXPECT_EQ(redrawn.front(), "blank");
    EXPECT_EQ(surface.text(0, 0, 8), "GAMEMORE");
    keys.push(PcKey{'b'});
    window.dropUnseenKeys(keys);
    EXPECT_TRUE(keys.hasKey());
}

// Before any screen a resize has nothing to draw again; the first screen blanks the window
// before its cells, whatever the window held.
TEST(CellWindow, TheFirstScreenBlanksTheWindowAndAResizeBeforeItSendsNothing) {
    RecordedSurface surface;
    CellWindow window(surface, "terminal", 24, 80);
    window.resize(30, 90);
    EXPECT_EQ(surface.taken(), std::vector<std::string>{});
    Screen screen;
    screen.printCodesInline("A");
    window.present(screen);
    const std::vector<std::string> calls = surface.taken();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "blank");
    EXPECT_EQ(calls.back(), "flush");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "blank"), 1);
}

// A press on the window's cell is the game's cell under it, where the window placed the screen;
// off the game's screen, before any screen or while the notice shows it is none.
TEST(CellWindow, TakesAPressToTheGamesCellUnderIt) {
    struct Case {
        int rows, columns, mode;
        int row, column;  // the window's cell, from 0
        std::optional<PointerPress> press;
    };
    const Case cases[] = {
        {24, 80, 80, 0, 0, PointerPress{1, 1}},
        {24, 80, 80, 23, 79, PointerPress{24, 80}},
        {25, 80, 80, 24, 0, std::nullopt},  // row 25 has no place in the window
        {30, 100, 80, 3, 10, PointerPress{1, 1}},
        {30, 100, 80, 9, 25, PointerPress{7, 16}},
        {30, 100, 80, 26, 89, PointerPress{24, 80}},
        {30, 100, 80, 2, 10, std::nullopt},
        {30, 100, 80, 3, 9, std::nullopt},
        {30, 100, 80, 27, 50, std::nullopt},
        {30, 100, 80, 10, 90, std::nullopt},
        {24, 80, 40, 0, 20, PointerPress{1, 1}},
        {24, 80, 40, 5, 59, PointerPress{6, 40}},
        {24, 80, 40, 5, 19, std::nullopt},
        {24, 80, 40, 5, 60, std::nullopt},
        {20, 70, 80, 0, 0, std::nullopt},  // the notice shows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows) + " mode " +
                     std::to_string(c.mode) + " at " + std::to_string(c.row) + "," +
                     std::to_string(c.column));
        RecordedSurface surface;
        CellWindow window(surface, "terminal", c.rows, c.columns);
        Screen screen;
        screen.setMode(c.mode, 25);
        EXPECT_EQ(window.pressAt(c.row, c.column), std::nullopt) << "before any screen";
        window.present(screen);
        EXPECT_EQ(window.pressAt(c.row, c.column), c.press);
    }
}

}  // namespace
}  // namespace vorlask
