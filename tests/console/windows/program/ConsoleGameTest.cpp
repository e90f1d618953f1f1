// The built game in a console of its own, as a Windows player runs it: typed at and read back
// cell by cell, through every way out and in windows too small and larger than the game, and
// told in lines.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "console/Cp437.h"
#include "console/Placement.h"
#include "console/Screen.h"
#include "scoring/BoardMap.h"
#include "tests/console/windows/program/PseudoConsole.h"
#include "tests/game/TranscriptChecker.h"
#include "tests/support/ScreenFixture.h"

namespace vorlask {
namespace {

using namespace std::chrono_literals;
using testing::PseudoConsole;
using Cells = PseudoConsole::Cells;

const std::string kGame = VORLASK_WINDOWS_GAME;
constexpr DWORD kInterrupted = 0xC000013A;
const std::wstring kPlayersTitle = L"The player's own title";
const std::wstring kPlayersText = L"The player's own screen";
constexpr WORD kPlayersColours = 0x1E;  // yellow on blue
constexpr auto kExit = 20s;

// The game's screen as it shows in the window, from the window's row and column (from 0).
Screen screenAt(const Cells& cells, int top, int left, int columns) {
    Screen screen;
    screen.setMode(columns, Screen::kRows);
    for (int row = 1; row <= Placement::kRows; ++row) {
        for (int column = 1; column <= columns; ++column) {
            const CHAR_INFO& cell = cells.at(top + row - 1, left + column - 1);
            screen.setColour(cell.Attributes & 0x0F, cell.Attributes >> 4 & 0x0F);
            screen.moveCursor(row, column);
            const auto code = cp437::fromUnicode(cell.Char.UnicodeChar).value_or('?');
            screen.printCodesInline(std::string(1, static_cast<char>(code)));
        }
    }
    return screen;
}

std::wstring wide(const std::string& text) { return {text.begin(), text.end()}; }

// Cells' text from a screen position (1-based, as the game addresses it) in an 80x25 window.
std::wstring textAt(const Cells& cells, board::CellPosition at, int count) {
    return cells.text(at.row - 1, at.column - 1, count);
}

// The whole title: it is written from the top down, and its last row is the bottom of the frame.
bool showsTitle(const Cells& cells, int top, int left) {
    return cells.rows > top + 22 && cells.text(top, left, 1) == L"\u2554" &&
           cells.text(top + 9, left + 12, 15) == L"Press Q to Quit" &&
           cells.text(top + 22, left, 1) == L"\u255A";
}

// A console holding the player's own screen and title, with the game started in it.
class GameInConsole : public ::testing::Test {
protected:
    void startIn(short columns, short rows, const std::wstring& arguments = {}) {
        console_.emplace(columns, rows);
        console_->setTitle(kPlayersTitle);
        console_->write(kPlayersText, kPlayersColours);
        playersMode_ = console_->inputMode();
        playersBuffer_ = console_->bufferInfo();
        console_->start(kGame, arguments);
    }

    // What the player had is there again: screen, size, cursor, colours, title and input mode.
    void expectPlayersConsoleBack() {
        const CONSOLE_SCREEN_BUFFER_INFO buffer = console_->bufferInfo();
        EXPECT_EQ(buffer.dwSize.X, playersBuffer_.dwSize.X);
        EXPECT_EQ(buffer.dwSize.Y, playersBuffer_.dwSize.Y);
        EXPECT_EQ(buffer.dwCursorPosition.X, playersBuffer_.dwCursorPosition.X);
        EXPECT_EQ(buffer.dwCursorPosition.Y, playersBuffer_.dwCursorPosition.Y);
        const Cells cells = console_->read();
        EXPECT_EQ(cells.text(0, 0, static_cast<int>(kPlayersText.size())), kPlayersText);
        EXPECT_EQ(cells.at(0, 0).Attributes, kPlayersColours);
        EXPECT_EQ(console_->title(), kPlayersTitle);
        EXPECT_EQ(console_->inputMode(), playersMode_);
    }

    std::optional<PseudoConsole> console_;
    DWORD playersMode_ = 0;
    CONSOLE_SCREEN_BUFFER_INFO playersBuffer_{};
};

TEST_F(GameInConsole, ShowsTheTitleInItsColoursAndQuitsWithQ) {
    startIn(80, 25);
    // The 40-column title in the middle of the 80 columns.
    ASSERT_TRUE(console_->waitUntil([](const Cells& c) { return showsTitle(c, 0, 20); }));
    const Cells cells = console_->read();
    EXPECT_TRUE(testing::matchesFixture(screenAt(cells, 0, 20, 40), "title"));
    EXPECT_EQ(cells.at(0, 20).Attributes, 0x08);       // the frame
    EXPECT_EQ(cells.at(5, 20 + 12).Attributes, 0x09);  // "Press P to Play"
    EXPECT_EQ(console_->title(), L"Vorlask");
    EXPECT_NE(cells.text(0, 0, static_cast<int>(kPlayersText.size())), kPlayersText);
    // No quick edit (a click would stop the game), no line editing or echo while it plays;
    // the player's console had them all.
    constexpr DWORD kEditing = ENABLE_QUICK_EDIT_MODE | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT;
    EXPECT_EQ(playersMode_ & kEditing, kEditing);
    EXPECT_EQ(console_->inputMode() & kEditing, 0u);

    console_->type(L"q");
    EXPECT_EQ(console_->waitForExit(kExit), 0u);
    expectPlayersConsoleBack();
}

TEST_F(GameInConsole, PlaysARollHoldsADieScoresAnAreaAndGoesBackToTheTitleWithEsc) {
    startIn(80, 25);
    ASSERT_TRUE(console_->waitUntil([](const Cells& c) { return showsTitle(c, 0, 20); }));
    const std::wstring holdCursor = L"\u2191";
    const std::wstring holdMarker = L"\u2193";
    const auto cursorUnder = [&](int die) {
        return [&, die](const Cells& c) {
            return textAt(c, {board::kHoldCursorRow, board::centreColumn(die)}, 1) == holdCursor;
        };
    };
    const auto rollNumber = [](const Cells& c) {
        return textAt(c, {board::kRollNumber.row, board::kRollNumber.column + 1}, 1);
    };

    console_->type(L"p");
    // The hold cursor comes once the first roll is over.
    ASSERT_TRUE(console_->waitUntil(cursorUnder(1)));
    EXPECT_EQ(rollNumber(console_->read()), L"1");

    console_->type(L" ");
    ASSERT_TRUE(console_->waitUntil(
        [&](const Cells& c) { return rollNumber(c) == L"2" && cursorUnder(1)(c); }));
    // Only the cells that change are written: a mark put in a blank cell of the board stays
    // through the moves of the cursor and the hold, drawn in the rows above it.
    const board::CellPosition blank{22, 40};
    console_->write(L"X", 0x0C, blank.row - 1, blank.column - 1);
    console_->type(L"6");
    ASSERT_TRUE(console_->waitUntil(cursorUnder(2)));
    console_->type(L"5");
    ASSERT_TRUE(console_->waitUntil([&](const Cells& c) {
        return textAt(c, {board::kHoldMarkerRow, board::centreColumn(2)}, 1) == holdMarker;
    }));
    EXPECT_EQ(textAt(console_->read(), blank, 1), L"X");

    // Yarborough scores the sum of the dice: two digits or one, after the sign position.
    console_->type(L"n");
    const board::CellPosition area = board::categoryCell('N');
    ASSERT_TRUE(console_->waitUntil([&](const Cells& c) {
        const std::wstring value = textAt(c, {area.row, area.column + 1}, 1);
        return value >= L"1" && value <= L"9";
    }));

    // The next turn's first roll, then Esc.
    ASSERT_TRUE(console_->waitUntil(
        [&](const Cells& c) { return rollNumber(c) == L"1" && cursorUnder(1)(c); }));
    // Esc as wine's console gives it, without its character.
    console_->press(VK_ESCAPE, L'\0');
    ASSERT_TRUE(console_->waitUntil([](const Cells& c) { return showsTitle(c, 0, 20); }));
    console_->type(L"Q");
    EXPECT_EQ(console_->waitForExit(kExit), 0u);
    expectPlayersConsoleBack();
}

TEST_F(GameInConsole, CtrlCEndsItWithThePlayersConsoleBack) {
    startIn(80, 25);
    ASSERT_TRUE(console_->waitUntil([](const Cells& c) { return showsTitle(c, 0, 20); }));
    console_->press('C', L'\x03', LEFT_CTRL_PRESSED);
    EXPECT_EQ(console_->waitForExit(kExit), kInterrupted);
    expectPlayersConsoleBack();
}

TEST_F(GameInConsole, AWindowTooSmallShowsTheSizeItNeedsAndTakesNoKeys) {
    startIn(60, 20);
    const std::vector<std::string> notice = sizeNotice("window", 20, 60);
    ASSERT_TRUE(console_->waitUntil([&](const Cells& c) {
        return c.text(0, 0, static_cast<int>(notice[0].size())) == wide(notice[0]);
    }));
    // Q would end the game on its title screen, if it took the key.
    console_->type(L"q");
    ASSERT_TRUE(console_->waitUntil([&](const Cells&) { return console_->inputTaken(); }));
    const Cells cells = console_->read();
    for (std::size_t line = 0; line < notice.size(); ++line) {
        EXPECT_EQ(cells.text(static_cast<int>(line), 0, 60),
                  wide(notice[line]) + std::wstring(60 - notice[line].size(), L' '));
    }
    EXPECT_EQ(cells.at(0, 0).Attributes, 0x07);
    console_->press('C', L'\x03', LEFT_CTRL_PRESSED);
    EXPECT_EQ(console_->waitForExit(kExit), kInterrupted);
}

TEST_F(GameInConsole, ALargerWindowHasTheGameInItsMiddle) {
    startIn(100, 30);
    const Placement placement = Placement::of(30, 100, 40);
    ASSERT_EQ(placement.top, 3);
    ASSERT_EQ(placement.left, 30);
    ASSERT_TRUE(console_->waitUntil(
        [&](const Cells& c) { return showsTitle(c, placement.top, placement.left); }));
    const Cells cells = console_->read();
    EXPECT_TRUE(
        testing::matchesFixture(screenAt(cells, placement.top, placement.left, 40), "title"));
    // Nothing of the game outside its place.
    EXPECT_EQ(cells.text(placement.top - 1, 0, 100), std::wstring(100, L' '));
    EXPECT_EQ(cells.text(placement.top, 0, placement.left), std::wstring(placement.left, L' '));
    console_->type(L"q");
    EXPECT_EQ(console_->waitForExit(kExit), 0u);
}

// Where a text first shows in the window, row and column from 0; {-1, -1} if nowhere.
std::pair<int, int> find(const Cells& cells, const std::wstring& text) {
    for (int row = 0; row < cells.rows; ++row) {
        const std::size_t at = cells.text(row, 0, cells.columns).find(text);
        if (at != std::wstring::npos) {
            return {row, static_cast<int>(at)};
        }
    }
    return {-1, -1};
}

// Clicks in a window larger than the game, which is in its middle: the title's P line, two dice
// held, one released, and an area scored with the rules' points; a wheel or a drag does nothing.
TEST_F(GameInConsole, AClickOfTheLeftButtonDoesWhatItsKeysDo) {
    startIn(100, 30);
    const Placement title = Placement::of(30, 100, 40);
    ASSERT_TRUE(
        console_->waitUntil([&](const Cells& c) { return showsTitle(c, title.top, title.left); }));
    // The mouse's clicks, and still no quick edit.
    EXPECT_NE(console_->inputMode() & ENABLE_MOUSE_INPUT, 0u);
    EXPECT_EQ(console_->inputMode() & ENABLE_QUICK_EDIT_MODE, 0u);
    const auto [playRow, playColumn] = find(console_->read(), L"Press P to Play");
    ASSERT_GE(playRow, 0);
    console_->click(static_cast<SHORT>(playRow), static_cast<SHORT>(playColumn + 7));

    const Placement game = Placement::of(30, 100, 80);
    const auto at = [&](const Cells& c, int row, int column) {
        return c.text(game.top + row - 1, game.left + column - 1, 1);
    };
    const auto click = [&](int row, int column) {
        console_->click(static_cast<SHORT>(game.top + row - 1),
                        static_cast<SHORT>(game.left + column - 1));
    };
    const auto cursorUnder = [&](const Cells& c, int die) {
        return at(c, board::kHoldCursorRow, board::centreColumn(die)) == L"\u2191";
    };
    const auto marks = [&](const Cells& c) {
        std::wstring shown;
        for (int die = 1; die <= 5; ++die) {
            shown +=
                at(c, board::kHoldMarkerRow, board::centreColumn(die)) == L"\u2193" ? L'v' : L'.';
        }
        return shown;
    };
    ASSERT_TRUE(console_->waitUntil([&](const Cells& c) { return cursorUnder(c, 1); }));

    click(board::kDieMiddleRow, board::centreColumn(3));
    ASSERT_TRUE(console_->waitUntil([&](const Cells& c) { return marks(c) == L"..v.."; }));
    // The wheel over die 4, a drag onto it from a blank cell and another button on it: none is
    // a click.
    const SHORT row4 = static_cast<SHORT>(game.top + board::kDieMiddleRow - 1);
    const SHORT column4 = static_cast<SHORT>(game.left + board::centreColumn(4) - 1);
    console_->mouse(row4, column4, 0x00780000, MOUSE_WHEELED);
    console_->mouse(row4, static_cast<SHORT>(game.left + board::lastBodyColumn(5) + 2),
                    FROM_LEFT_1ST_BUTTON_PRESSED);
    console_->mouse(row4, column4, FROM_LEFT_1ST_BUTTON_PRESSED, MOUSE_MOVED);
    console_->mouse(row4, column4, 0);
    console_->mouse(row4, column4, RIGHTMOST_BUTTON_PRESSED);
    console_->mouse(row4, column4, 0);
    click(board::kDieTopRow, board::bodyColumn(5));
    ASSERT_TRUE(console_->waitUntil([&](const Cells& c) { return marks(c) == L"..v.v"; }));
    EXPECT_TRUE(cursorUnder(console_->read(), 5));
    // The second press of a double click is a click too.
    const SHORT row7 = static_cast<SHORT>(game.top + board::kHoldCursorRow - 1);
    const SHORT column3 = static_cast<SHORT>(game.left + board::centreColumn(3) - 1);
    console_->mouse(row7, column3, FROM_LEFT_1ST_BUTTON_PRESSED, DOUBLE_CLICK);
    console_->mouse(row7, column3, 0);
    ASSERT_TRUE(console_->waitUntil([&](const Cells& c) { return marks(c) == L"....v"; }));

    // Yarborough scores the sum of the dice, as they show.
    const Cells shown = console_->read();
    int sum = 0;
    for (int die = 1; die <= 5; ++die) {
        for (int row = board::kDieTopRow; row <= board::kDieBottomRow; ++row) {
            for (int column = board::bodyColumn(die); column <= board::lastBodyColumn(die);
                 ++column) {
                sum += at(shown, row, column) == L"\u25A0" ? 1 : 0;
            }
        }
    }
    const board::CellPosition area = board::categoryCell('N');
    click(area.row, board::labelColumn('N') + 2);
    const auto value = [&](const Cells& c) {
        return c.text(game.top + area.row - 1, game.left + area.column - 1, 3);
    };
    ASSERT_TRUE(console_->waitUntil([&](const Cells& c) { return value(c) != L"   "; }));
    EXPECT_EQ(std::stoi(value(console_->read())), sum);

    console_->press(VK_ESCAPE, L'\0');
    ASSERT_TRUE(
        console_->waitUntil([&](const Cells& c) { return showsTitle(c, title.top, title.left); }));
    console_->type(L"q");
    EXPECT_EQ(console_->waitForExit(kExit), 0u);
    expectPlayersConsoleBack();
}

TEST_F(GameInConsole, WithNoMouseAClickDoesNothing) {
    startIn(80, 25, L"--no-mouse");
    ASSERT_TRUE(console_->waitUntil([](const Cells& c) { return showsTitle(c, 0, 20); }));
    EXPECT_EQ(console_->inputMode() & ENABLE_MOUSE_INPUT, 0u);
    // On the Q line: taken, the click would end the game before the key below.
    console_->click(9, 20 + 12 + 7);
    console_->type(L"h");
    ASSERT_TRUE(
        console_->waitUntil([](const Cells& c) { return find(c, L"Instructions:").first >= 0; }));
    console_->press(VK_ESCAPE, L'\0');
    ASSERT_TRUE(console_->waitUntil([](const Cells& c) { return showsTitle(c, 0, 20); }));
    console_->type(L"q");
    EXPECT_EQ(console_->waitForExit(kExit), 0u);
    expectPlayersConsoleBack();
}

// The text of every row the window shows, without the blanks that end a row.
std::vector<std::string> rowsOf(const Cells& cells) {
    std::vector<std::string> rows;
    for (int row = 0; row < cells.rows; ++row) {
        std::wstring text = cells.text(row, 0, cells.columns);
        text.erase(text.find_last_not_of(L' ') + 1);
        rows.emplace_back(text.begin(), text.end());
    }
    return rows;
}

bool showsRow(const Cells& cells, const std::string& wanted) {
    const std::vector<std::string> rows = rowsOf(cells);
    return std::find(rows.begin(), rows.end(), wanted) != rows.end();
}

// Told in lines, the game writes into the player's own buffer, below what was there, and
// draws nothing: the player's text and colours stay.
TEST_F(GameInConsole, ToldInLinesSaysARollAndItsScoreAndQuitsWithQ) {
    startIn(80, 25, L"--screen-reader");
    const std::string titleKeys = "Keys: P play, H help, Q quit.";
    ASSERT_TRUE(console_->waitUntil([&](const Cells& c) { return showsRow(c, titleKeys); }));
    Cells cells = console_->read();
    EXPECT_EQ(cells.text(0, 0, static_cast<int>(kPlayersText.size())), kPlayersText);
    EXPECT_EQ(cells.at(0, 0).Attributes, kPlayersColours);
    EXPECT_TRUE(showsRow(cells, "Press P to Play"));
    // The cursor waits at the end of the keys.
    const CONSOLE_SCREEN_BUFFER_INFO buffer = console_->bufferInfo();
    const std::vector<std::string> rows = rowsOf(cells);
    const int keysRow = buffer.dwCursorPosition.Y - buffer.srWindow.Top;
    ASSERT_TRUE(keysRow >= 0 && keysRow < cells.rows);
    EXPECT_EQ(rows[keysRow], titleKeys);
    EXPECT_EQ(buffer.dwCursorPosition.X, static_cast<SHORT>(titleKeys.size()));
    // In the console's own colours: the game sets none.
    EXPECT_EQ(cells.at(keysRow, 0).Attributes, buffer.wAttributes);

    console_->type(L"p");
    ASSERT_TRUE(console_->waitUntil([](const Cells& c) {
        const std::vector<std::string> rows = rowsOf(c);
        return std::any_of(rows.begin(), rows.end(), [](const std::string& row) {
            return row.starts_with("Roll 1 of 3: ") && row.ends_with(". Cursor on die 1.");
        });
    }));
    // Yarborough: the sum of the dice said.
    console_->type(L"n");
    ASSERT_TRUE(
        console_->waitUntil([](const Cells& c) { return showsRow(c, "1 of 15 turns played."); }));
    const testing::TranscriptTotals totals = testing::checkTranscript(rowsOf(console_->read()));
    EXPECT_EQ(totals.scores, 1);

    console_->press(VK_ESCAPE, L'\0');
    ASSERT_TRUE(console_->waitUntil([](const Cells& c) { return showsRow(c, "Game left."); }));
    console_->type(L"Q");
    EXPECT_EQ(console_->waitForExit(kExit), 0u);
    EXPECT_EQ(console_->title(), kPlayersTitle);
    EXPECT_EQ(console_->inputMode(), playersMode_);
}

}  // namespace
}  // namespace vorlask
