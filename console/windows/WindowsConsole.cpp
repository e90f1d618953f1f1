#include "console/windows/WindowsConsole.h"

#include <windows.h>
// After windows.h, which it needs.
#include <timeapi.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "console/Placement.h"
#include "console/windows/ConsoleKeys.h"
#include "console/windows/ConsoleMouse.h"
#include "console/windows/ConsoleText.h"

namespace vorlask {

static_assert(windows_console::kRightAlt == RIGHT_ALT_PRESSED &&
              windows_console::kLeftAlt == LEFT_ALT_PRESSED &&
              windows_console::kRightCtrl == RIGHT_CTRL_PRESSED &&
              windows_console::kLeftCtrl == LEFT_CTRL_PRESSED &&
              windows_console::kShift == SHIFT_PRESSED &&
              windows_console::kEnhancedKey == ENHANCED_KEY);
static_assert(
    windows_console::kVkTab == VK_TAB && windows_console::kVkShift == VK_SHIFT &&
    windows_console::kVkControl == VK_CONTROL && windows_console::kVkMenu == VK_MENU &&
    windows_console::kVkCapital == VK_CAPITAL && windows_console::kVkEscape == VK_ESCAPE &&
    windows_console::kVkLeftWindows == VK_LWIN && windows_console::kVkRightWindows == VK_RWIN &&
    windows_console::kVkNumpad0 == VK_NUMPAD0 && windows_console::kVkNumpad9 == VK_NUMPAD9 &&
    windows_console::kVkF11 == VK_F11 && windows_console::kVkF12 == VK_F12 &&
    windows_console::kVkNumLock == VK_NUMLOCK && windows_console::kVkScrollLock == VK_SCROLL &&
    windows_console::kVkLeftShift == VK_LSHIFT && windows_console::kVkRightAlt == VK_RMENU);
static_assert(windows_console::kLeftButton == FROM_LEFT_1ST_BUTTON_PRESSED &&
              windows_console::kMouseMoved == MOUSE_MOVED &&
              windows_console::kDoubleClick == DOUBLE_CLICK &&
              windows_console::kMouseWheeled == MOUSE_WHEELED &&
              windows_console::kMouseHWheeled == MOUSE_HWHEELED);

namespace {

using SteadyClock = std::chrono::steady_clock;

// How Windows ends a console program on Ctrl-C, Ctrl-Break or a closed window.
constexpr UINT kInterruptedStatus = 0xC000013A;  // STATUS_CONTROL_C_EXIT
constexpr DWORD kRecordsAtOnce = 64;
// A key held down comes as one record with a count; more than this is the keyboard's own
// repeat running ahead of the game, not the player's intent.
constexpr WORD kMostRepeats = 16;
constexpr WCHAR kTitle[] = L"Vorlask";
constexpr int kMostTitle = 32768;

// The console that the control handler, on a thread of its own, hands back; the lock keeps
// the console from going away while the handler uses it.
WindowsConsole* gOpen = nullptr;
std::mutex gOpenLock;

void setOpen(WindowsConsole* console) {
    std::lock_guard lock(gOpenLock);
    gOpen = console;
}

void handBackOpen() {
    std::lock_guard lock(gOpenLock);
    if (gOpen != nullptr) {
        gOpen->handBack();
    }
}

BOOL WINAPI onControl(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            handBackOpen();
            ExitProcess(kInterruptedStatus);
        default:
            return FALSE;
    }
}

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

// A wait's timeout in whole milliseconds, rounded up so that a wait never ends before its time.
DWORD timeoutOf(SteadyClock::duration left) {
    using Milliseconds = std::chrono::duration<std::int64_t, std::milli>;
    const auto milliseconds = std::chrono::ceil<Milliseconds>(left).count();
    return static_cast<DWORD>(std::clamp<std::int64_t>(milliseconds, 0, 60'000));
}

CHAR_INFO charInfoOf(const ConsoleCell& cell) {
    CHAR_INFO info{};
    info.Char.UnicodeChar = static_cast<WCHAR>(cell.character);
    info.Attributes = cell.attributes;
    return info;
}

}  // namespace

std::unique_ptr<WindowsConsole> WindowsConsole::open(std::string& error, bool mouse) {
    return opened(false, mouse, error);
}

std::unique_ptr<WindowsConsole> WindowsConsole::openForLines(std::string& error) {
    return opened(true, false, error);
}

std::unique_ptr<WindowsConsole> WindowsConsole::opened(bool forLines, bool mouse,
                                                       std::string& error) {
    std::unique_ptr<WindowsConsole> console(new WindowsConsole());
    if (forLines) {
        console->lines_.emplace();
    }
    console->mouse_ = mouse;
    if (!console->start(error)) {
        return nullptr;
    }
    return console;
}

WindowsConsole::WindowsConsole()
    : cells_(*this, "window", 0, 0), waiter_(static_cast<InputSource&>(*this), cells_) {}

bool WindowsConsole::start(std::string& error) {
    // The console itself, whatever the standard handles were redirected to.
    input_ = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    playerBuffer_ =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (input_ == INVALID_HANDLE_VALUE || playerBuffer_ == INVALID_HANDLE_VALUE) {
        error = "there is no console to play in; start the game in a console window";
        return false;
    }
    DWORD mode = 0;
    CONSOLE_SCREEN_BUFFER_INFO player{};
    if (GetConsoleMode(input_, &mode) == FALSE ||
        GetConsoleScreenBufferInfo(playerBuffer_, &player) == FALSE) {
        error = "cannot read the console's modes";
        return false;
    }
    playerInputMode_ = mode;
    playerTitle_.assign(kMostTitle, L'\0');
    const DWORD titleLength = GetConsoleTitleW(playerTitle_.data(), kMostTitle);
    playerTitle_.resize(std::min<DWORD>(titleLength, kMostTitle - 1));
    playerTitle_.push_back(L'\0');
    std::array<std::uint32_t, 16> colours{};
    if (colourTableOf(playerBuffer_, colours)) {
        playerColours_ = colours;
    }

    // From here on everything changed is put back however the program ends.
    setOpen(this);
    // A program that started this one may have had Ctrl-C ignored, and that is inherited.
    SetConsoleCtrlHandler(nullptr, FALSE);
    SetConsoleCtrlHandler(onControl, TRUE);

    if (!lines_ && !makeScreenBuffer(player.srWindow.Right - player.srWindow.Left + 1,
                                     player.srWindow.Bottom - player.srWindow.Top + 1, error)) {
        return false;
    }

    std::lock_guard lock(mutex_);
    // No line editing, echo or quick edit (a click would select text and stop the game until
    // the next key), the mouse's clicks read unless the player said no; Ctrl-C stays the
    // player's way out.
    taken_ = true;
    SetConsoleMode(input_, ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS |
                               (mouse_ ? ENABLE_MOUSE_INPUT : 0));
    SetConsoleTitleW(kTitle);
    if (!lines_) {
        showScreenBuffer();
    }
    return true;
}

bool WindowsConsole::makeScreenBuffer(int columns, int rows, std::string& error) {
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

void WindowsConsole::showScreenBuffer() {
    SetConsoleActiveScreenBuffer(buffer_);
    if (playerColours_) {
        setColourTable(buffer_, vgaColourTable());
    }
    blank();
}

WindowsConsole::~WindowsConsole() {
    handBack();
    setOpen(nullptr);
    SetConsoleCtrlHandler(onControl, FALSE);
    for (Handle handle : {buffer_, playerBuffer_, input_}) {
        if (handle != nullptr && handle != INVALID_HANDLE_VALUE) {
            CloseHandle(handle);
        }
    }
}

void WindowsConsole::handBack() {
    std::lock_guard lock(mutex_);
    if (handedBack_) {
        return;
    }
    handedBack_ = true;
    setFineTimer(false);
    if (!taken_) {
        return;
    }
    if (lines_) {
        writeLines(lines_->close());
    } else {
        // The colour table belongs to the whole console: it is put back through the game's
        // buffer, so that the player's window is not touched.
        if (playerColours_) {
            setColourTable(buffer_, *playerColours_);
        }
        SetConsoleActiveScreenBuffer(playerBuffer_);
    }
    SetConsoleTitleW(playerTitle_.data());
    DWORD mode = playerInputMode_;
    // Quick edit and insert mode come back only with the flag that says they are given.
    if ((mode & (ENABLE_QUICK_EDIT_MODE | ENABLE_INSERT_MODE)) != 0) {
        mode |= ENABLE_EXTENDED_FLAGS;
    }
    SetConsoleMode(input_, mode);
}

void WindowsConsole::endProgram() {
    handBack();
    ExitProcess(kInterruptedStatus);
}

PlayerInput WindowsConsole::readInput() {
    useFineTimer(false);
    return waiter_.readInput();
}

std::optional<PlayerInput> WindowsConsole::pollInput() { return waiter_.pollInput(); }

PcKey WindowsConsole::readKey() {
    // A wait for the player: the roll is over.
    useFineTimer(false);
    return waiter_.readKey();
}

std::optional<PcKey> WindowsConsole::pollKey() { return waiter_.pollKey(); }

void WindowsConsole::waitForKey() {
    useFineTimer(false);
    waiter_.waitForKey();
}

bool WindowsConsole::keyWaiting() { return waiter_.keyWaiting(); }

float WindowsConsole::secondsSinceMidnight() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    const double seconds =
        now.wHour * 3600.0 + now.wMinute * 60.0 + now.wSecond + now.wMilliseconds / 1000.0;
    return dayReading(seconds);
}

void WindowsConsole::pause(double seconds) {
    // The roll pauses for a few milliseconds at a time; the usual timer tick of 15.6 ms would
    // stretch every pause to it.
    useFineTimer(true);
    waiter_.pause(seconds);
}

void WindowsConsole::useFineTimer(bool fine) {
    // A Ctrl-C's thread may be ending the fine timer at the same moment.
    std::lock_guard lock(mutex_);
    if (!handedBack_) {
        setFineTimer(fine);
    }
}

void WindowsConsole::setFineTimer(bool fine) {
    if (fine == fineTimer_) {
        return;
    }
    fineTimer_ = fine;
    if (fine) {
        timeBeginPeriod(1);
    } else {
        timeEndPeriod(1);
    }
}

void WindowsConsole::awaitInput(std::optional<TimePoint> until, KeyQueue& keys) {
    if (takeInput(keys)) {
        return;
    }
    const TimePoint now = SteadyClock::now();
    if (until && now >= *until) {
        return;
    }
    if (WaitForSingleObject(input_, until ? timeoutOf(*until - now) : INFINITE) == WAIT_FAILED) {
        endProgram();
    }
    takeInput(keys);
}

bool WindowsConsole::takeInput(KeyQueue& keys) {
    bool resized = false;
    bool any = false;
    DWORD waiting = 0;
    for (;;) {
        // A console that went away has no keys to give: the program ends, as when its window
        // is closed, rather than wait on it for ever.
        if (GetNumberOfConsoleInputEvents(input_, &waiting) == FALSE) {
            endProgram();
        }
        if (waiting == 0) {
            break;
        }
        INPUT_RECORD records[kRecordsAtOnce];
        DWORD read = 0;
        if (ReadConsoleInputW(input_, records, std::min(waiting, kRecordsAtOnce), &read) == FALSE) {
            endProgram();
        }
        for (DWORD i = 0; i < read; ++i) {
            const INPUT_RECORD& record = records[i];
            if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
                resized = true;
            }
            if (record.EventType == MOUSE_EVENT) {
                const MOUSE_EVENT_RECORD& event = record.Event.MouseEvent;
                any = takePress({event.dwMousePosition.Y, event.dwMousePosition.X,
                                 event.dwButtonState, event.dwEventFlags},
                                keys) ||
                      any;
            }
            if (record.EventType != KEY_EVENT) {
                continue;
            }
            const KEY_EVENT_RECORD& event = record.Event.KeyEvent;
            const auto pressed =
                pcKeyOf({event.bKeyDown != FALSE, event.wVirtualKeyCode, event.wVirtualScanCode,
                         static_cast<char16_t>(event.uChar.UnicodeChar), event.dwControlKeyState});
            if (!pressed) {
                continue;
            }
            const WORD repeats = std::clamp<WORD>(event.wRepeatCount, 1, kMostRepeats);
            for (WORD k = 0; k < repeats; ++k) {
                keys.push(*pressed);
            }
            any = true;
        }
    }
    if (resized) {
        std::lock_guard lock(mutex_);
        draw();
    }
    return any;
}

bool WindowsConsole::takePress(const ConsoleMouseEvent& event, KeyQueue& keys) {
    const std::uint32_t before = std::exchange(mouseButtons_, event.buttons);
    if (!mouse_ || !isLeftPress(event, before)) {
        return false;
    }
    std::lock_guard lock(mutex_);
    if (!drawnWindow_) {
        return false;
    }
    // The position is the buffer's cell; the window core takes off where in the window the
    // game is.
    const auto press =
        cells_.pressAt(event.row - drawnWindow_->top, event.column - drawnWindow_->left);
    if (!press) {
        return false;
    }
    keys.push(*press);
    return true;
}

void WindowsConsole::present(const Screen& screen) {
    if (lines_) {
        return;
    }
    std::lock_guard lock(mutex_);
    screen_ = &screen;
    draw();
}

void WindowsConsole::say(const Utterance& utterance) {
    if (!lines_) {
        return;
    }
    std::lock_guard lock(mutex_);
    if (!handedBack_) {
        writeLines(lines_->next(utterance));
    }
}

void WindowsConsole::writeLines(const std::string& text) {
    const std::u16string wide = consoleTextOf(text);
    const auto* data = reinterpret_cast<const WCHAR*>(wide.data());
    std::size_t done = 0;
    while (done < wide.size()) {
        DWORD written = 0;
        if (WriteConsoleW(playerBuffer_, data + done, static_cast<DWORD>(wide.size() - done),
                          &written, nullptr) == FALSE ||
            written == 0) {
            return;
        }
        done += written;
    }
}

WindowsConsole::Window WindowsConsole::window() const {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (GetConsoleScreenBufferInfo(buffer_, &info) == FALSE) {
        return {};
    }
    return {info.srWindow.Top, info.srWindow.Left,
            std::min(info.srWindow.Bottom - info.srWindow.Top + 1, Placement::kMostRows),
            std::min(info.srWindow.Right - info.srWindow.Left + 1, Placement::kMostColumns)};
}

void WindowsConsole::draw() {
    if (handedBack_ || screen_ == nullptr) {
        return;
    }
    const Window now = window();
    if (now != drawnWindow_) {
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
    const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    DWORD written = 0;
    FillConsoleOutputCharacterW(buffer_, static_cast<WCHAR>(kConsoleBlank.character), cells,
                                COORD{0, 0}, &written);
    FillConsoleOutputAttribute(buffer_, kConsoleBlank.attributes, cells, COORD{0, 0}, &written);
}

void WindowsConsole::writeConsoleCells(int row, int column, const std::vector<ConsoleCell>& cells) {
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
    SMALL_RECT region{static_cast<SHORT>(column), static_cast<SHORT>(row),
                      static_cast<SHORT>(column + count - 1), static_cast<SHORT>(row)};
    WriteConsoleOutputW(buffer_, infos.data(), COORD{static_cast<SHORT>(count), 1}, COORD{0, 0},
                        &region);
}

}  // namespace vorlask
