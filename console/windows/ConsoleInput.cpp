#include "console/windows/ConsoleInput.h"

#include <windows.h>
// After windows.h, which it needs.
#include <timeapi.h>

#include <algorithm>
#include <utility>

#include "console/SteadyNow.h"
#include "console/windows/ConsoleKeys.h"
#include "console/windows/ConsoleMouse.h"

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
ConsoleInput* gOpen = nullptr;
std::mutex gOpenLock;

void setOpen(ConsoleInput* console) {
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

// A wait's timeout in whole milliseconds, rounded up so that a wait never ends before its time.
DWORD timeoutOf(SteadyClock::duration left) {
    using Milliseconds = std::chrono::duration<std::int64_t, std::milli>;
    const auto milliseconds = std::chrono::ceil<Milliseconds>(left).count();
    return static_cast<DWORD>(std::clamp<std::int64_t>(milliseconds, 0, 60'000));
}

}  // namespace

ConsoleInput::ConsoleInput(bool mouse) : mouse_(mouse) {}

bool ConsoleInput::start(std::string& error) {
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

    // From here on everything changed is put back however the program ends.
    setOpen(this);
    // A program that started this one may have had Ctrl-C ignored, and that is inherited.
    SetConsoleCtrlHandler(nullptr, FALSE);
    SetConsoleCtrlHandler(onControl, TRUE);

    if (!prepare(player.srWindow.Right - player.srWindow.Left + 1,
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
    show();
    return true;
}

void ConsoleInput::close() {
    handBack();
    setOpen(nullptr);
    SetConsoleCtrlHandler(onControl, FALSE);
}

ConsoleInput::~ConsoleInput() {
    for (Handle handle : {playerBuffer_, input_}) {
        if (handle != nullptr && handle != INVALID_HANDLE_VALUE) {
            CloseHandle(handle);
        }
    }
}

void ConsoleInput::handBack() {
    std::lock_guard lock(mutex_);
    if (handedBack_) {
        return;
    }
    handedBack_ = true;
    setFineTimer(false);
    if (!taken_) {
        return;
    }
    handOver();
    SetConsoleTitleW(playerTitle_.data());
    DWORD mode = playerInputMode_;
    // Quick edit and insert mode come back only with the flag that says they are given.
    if ((mode & (ENABLE_QUICK_EDIT_MODE | ENABLE_INSERT_MODE)) != 0) {
        mode |= ENABLE_EXTENDED_FLAGS;
    }
    SetConsoleMode(input_, mode);
}

void ConsoleInput::endProgram() {
    handBack();
    ExitProcess(kInterruptedStatus);
}

float ConsoleInput::secondsSinceMidnight() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    const double seconds =
        now.wHour * 3600.0 + now.wMinute * 60.0 + now.wSecond + now.wMilliseconds / 1000.0;
    return dayReading(seconds);
}

void ConsoleInput::useFineTimer(bool fine) {
    // A Ctrl-C's thread may be ending the fine timer at the same moment.
    std::lock_guard lock(mutex_);
    if (!handedBack_) {
        setFineTimer(fine);
    }
}

void ConsoleInput::setFineTimer(bool fine) {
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

void ConsoleInput::awaitInput(std::optional<TimePoint> until, KeyQueue& keys) {
    if (takeInput(keys)) {
        return;
    }
    const TimePoint now = steadyNow();
    if (until && now >= *until) {
        return;
    }
    if (WaitForSingleObject(input_, until ? timeoutOf(*until - now) : INFINITE) == WAIT_FAILED) {
        endProgram();
    }
    takeInput(keys);
}

bool ConsoleInput::takeInput(KeyQueue& keys) {
    bool resizedNow = false;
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
                resizedNow = true;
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
    if (resizedNow) {
        resized();
    }
    return any;
}

bool ConsoleInput::takePress(const ConsoleMouseEvent& event, KeyQueue& keys) {
    const std::uint32_t before = std::exchange(mouseButtons_, event.buttons);
    if (!mouse_ || !isLeftPress(event, before)) {
        return false;
    }
    const auto press = pressAt(event.row, event.column);
    if (!press) {
        return false;
    }
    keys.push(*press);
    return true;
}

std::optional<PointerPress> ConsoleInput::pressAt(int row, int column) {
    static_cast<void>(row);
    static_cast<void>(column);
    return std::nullopt;
}

}  // namespace vorlask
