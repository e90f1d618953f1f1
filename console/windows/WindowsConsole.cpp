/*
 * Draws the game in a screen buffer of its own, so that the text in the player's buffer stays as
 * it was. The base class's start calls prepare, which makes the buffer, then show, which switches
 * to it; handOver switches back. Both present and a resize lead to draw, which measures the window
 * and passes the screen to cells_. Cells reach the buffer through writeConsoleCells, which shifts
 * them by the origin in drawnWindow_. One lock covers drawing and handing back, and draw does
 * nothing after a hand-back.
 */
#include "console/windows/WindowsConsole.h"

#include <windows.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "console/Placement.h"

namespace vorlask {

namespace {

bool colourTableOf(HANDLE buffer, std::array<std::uint32_t, 16>& colours) {
    CONSOLE_SCREEN_BUFFER_INFOEX info{};
    info.cbSize = sizeof info;
    if (GetConsoleScreenBufferInfoEx(buffer, &info) == FALSE) {
        return false;
    }
    std::copy(std::begin(info.ColorTable), std::end(info.ColorTable), colours.begin());
    return true;
}

// Sets the console's colour table without moving or resizing the window. Windows reads the
// window's right and bottom edges one cell differently from how it reports them, so the call
// alone would shrink the window at every use: the window is put back as it was.
void setColourTable(HANDLE buffer, const std::array<std::uint32_t, 16>& colours) {
    // The structure sets much more than the colours, so it is read first and written back with
    // only the table replaced.
    CONSOLE_SCREEN_BUFFER_INFOEX info{};
    info.cbSize = sizeof info;
    if (GetConsoleScreenBufferInfoEx(buffer, &info) == FALSE) {
        return;
    }
    const SMALL_RECT window = info.srWindow;
    std::copy(colours.begin(), colours.end(), std::begin(info.ColorTable));
    if (SetConsoleScreenBufferInfoEx(buffer, &info) == FALSE) {
        return;
    }
    CONSOLE_SCREEN_BUFFER_INFO after{};
    if (GetConsoleScreenBufferInfo(buffer, &after) != FALSE &&
        (after.srWindow.Right != window.Right || after.srWindow.Bottom != window.Bottom ||
         after.srWindow.Left != window.Left || after.srWindow.Top != window.Top)) {
        SetConsoleWindowInfo(buffer, TRUE, &window);
    }
}

CHAR_INFO charInfoOf(const ConsoleCell& cell) {
    CHAR_INFO info{};
    info.Char.UnicodeChar = static_cast<WCHAR>(cell.character);
    info.Attributes = cell.attributes;
    return info;
}

}  // namespace

std::unique_ptr<WindowsConsole> WindowsConsole::open(std::string& error, bool mouse) {
    std::unique_ptr<WindowsConsole> console(new WindowsConsole(mouse));
    if (!console->start(error)) {
        return nullptr;
    }
    return console;
}

WindowsConsole::WindowsConsole(bool mouse) : ConsoleInput(mouse), cells_(*this, "window", 0, 0) {
    readThrough(std::make_unique<KeyWaiter>(source(), cells_));
}

bool WindowsConsole::prepare(int columns, int rows, std::string& error) {
    std::array<std::uint32_t, 16> colours{};
    // Without a table to put back, playerColours_ stays empty, and both show and handOver leave
    // the console's colours alone.
    if (colourTableOf(playerBuffer(), colours)) {
        playerColours_ = colours;
    }
    buffer_ =
        CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
    if (buffer_ == INVALID_HANDLE_VALUE) {
        buffer_ = nullptr;
        error = "cannot make a screen buffer for the game";
        return false;
    }
    // As large as the player's window, so that it needs no scroll bars.
    SetConsoleScreenBufferSize(buffer_,
                               COORD{static_cast<SHORT>(columns), static_cast<SHORT>(rows)});
    const CONSOLE_CURSOR_INFO hidden{25, FALSE};
    SetConsoleCursorInfo(buffer_, &hidden);
    return true;
}

void WindowsConsole::show() {
    SetConsoleActiveScreenBuffer(buffer_);
    if (playerColours_) {
        setColourTable(buffer_, vgaColourTable());
    }
    blank();
}

WindowsConsole::~WindowsConsole() {
    // This must come first: it may call handOver, which needs buffer_ open, and a virtual call
    // from the base destructor would no longer reach this class.
    close();
    if (buffer_ != nullptr && buffer_ != INVALID_HANDLE_VALUE) {
        CloseHandle(buffer_);
    }
}

void WindowsConsole::handOver() {
    // The colour table belongs to the whole console: it is put back through the game's
    // buffer, so that the player's window is not touched.
    if (playerColours_) {
        setColourTable(buffer_, *playerColours_);
    }
    SetConsoleActiveScreenBuffer(playerBuffer());
}

void WindowsConsole::resized() {
    // takeInput calls this without the lock, and the mutex is not recursive, so draw itself takes
    // none.
    std::lock_guard lock(mutex());
    draw();
}

std::optional<PointerPress> WindowsConsole::pressAt(int row, int column) {
    std::lock_guard lock(mutex());
    if (!drawnWindow_) {
        return std::nullopt;
    }
    // The position is the buffer's cell; the cell window takes off where in the window the game
    // is.
    return cells_.pressAt(row - drawnWindow_->top, column - drawnWindow_->left);
}

void WindowsConsole::present(const Screen& screen) {
    std::lock_guard lock(mutex());
    // Only the address is kept, because resized draws the same screen again later: it must stay
    // alive until another replaces it or the console is handed back.
    screen_ = &screen;
    draw();
}

WindowsConsole::Window WindowsConsole::window() const {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (GetConsoleScreenBufferInfo(buffer_, &info) == FALSE) {
        return {};
    }
    // Both edges are inclusive, hence the 1: top 0 and bottom 24 make 25 rows. The counts are
    // capped at what Placement allows.
    return {info.srWindow.Top, info.srWindow.Left,
            std::min(info.srWindow.Bottom - info.srWindow.Top + 1, Placement::kMostRows),
            std::min(info.srWindow.Right - info.srWindow.Left + 1, Placement::kMostColumns)};
}

void WindowsConsole::draw() {
    if (handedBack() || screen_ == nullptr) {
        return;
    }
    const Window now = window();
    if (now != drawnWindow_) {
        // Stored before cells_ hears of the new size, so that anything written during that call
        // lands at the new origin, which writeConsoleCells adds.
        drawnWindow_ = now;
        cells_.resize(now.rows, now.columns);
    }
    cells_.present(*screen_);
}

void WindowsConsole::writeCells(int row, int column, std::span<const Cell> cells) {
    std::vector<ConsoleCell> converted;
    converted.reserve(cells.size());
    for (const Cell& cell : cells) {
        converted.push_back(consoleCellOf(cell));
    }
    writeConsoleCells(row, column, converted);
}

void WindowsConsole::showNotice(const std::vector<std::string>& lines) {
    // This clears what an earlier drawing or a longer notice left, since each line below writes
    // only its own cells.
    blank();
    for (int row = 0; row < static_cast<int>(lines.size()); ++row) {
        std::vector<ConsoleCell> cells;
        for (const char c : lines[row]) {
            cells.push_back({static_cast<char16_t>(c), kConsoleBlank.attributes});
        }
        writeConsoleCells(row, 0, cells);
    }
}

void WindowsConsole::blank() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (GetConsoleScreenBufferInfo(buffer_, &info) == FALSE) {
        return;
    }
    // The whole buffer is filled, not only the window: 120 by 30 gives 3600 cells, and a fill from
    // the top left runs on over the row ends.
    const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    DWORD written = 0;
    FillConsoleOutputCharacterW(buffer_, static_cast<WCHAR>(kConsoleBlank.character), cells,
                                COORD{0, 0}, &written);
    FillConsoleOutputAttribute(buffer_, kConsoleBlank.attributes, cells, COORD{0, 0}, &written);
}

void WindowsConsole::writeConsoleCells(int row, int column, const std::vector<ConsoleCell>& cells) {
    // Before the first draw there is no origin to add, and an empty row would make a region whose
    // right edge lies before its left.
    if (cells.empty() || !drawnWindow_) {
        return;
    }
    row += drawnWindow_->top;
    column += drawnWindow_->left;
    const int count = static_cast<int>(cells.size());
    std::vector<CHAR_INFO> infos;
    infos.reserve(cells.size());
    for (const ConsoleCell& cell : cells) {
        infos.push_back(charInfoOf(cell));
    }
    // The region's edges are inclusive: 3 cells from column 5 cover columns 5 to 7.
    SMALL_RECT region{static_cast<SHORT>(column), static_cast<SHORT>(row),
                      static_cast<SHORT>(column + count - 1), static_cast<SHORT>(row)};
    WriteConsoleOutputW(buffer_, infos.data(), COORD{static_cast<SHORT>(count), 1}, COORD{0, 0},
                        &region);
}

}  // namespace vorlask
