#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "console/CellSurface.h"
#include "console/CellWindow.h"
#include "console/Clock.h"
#include "console/Display.h"
#include "console/InputSource.h"
#include "console/Key.h"
#include "console/KeyWaiter.h"
#include "console/Keyboard.h"
#include "console/PlainLines.h"
#include "console/Screen.h"
#include "console/Speech.h"
#include "console/windows/ConsoleCells.h"
#include "console/windows/ConsoleMouse.h"

namespace vorlask {

// The Windows console as keyboard, clock and display. The game draws on a screen buffer of its
// own, so the player's buffer, its size, colours and cursor stay as they were; the title, the
// input mode and the colour table are put back at the end, on Ctrl-C, Ctrl-Break and when the
// window is closed. Opened for lines, it draws nothing: what the game says is written as
// plain lines into the player's own buffer, whose colours stay as they are.
// There is one console per program: only one may be open at a time.
class WindowsConsole final : public Keyboard,
                             public Clock,
                             public Display,
                             public Speech,
                             private CellSurface,
                             private InputSource {
public:
    // The console of the process; nullptr, with one clear line in error, when it has none.
    // With `mouse`, a click of the left button on the game is read among the keys.
    static std::unique_ptr<WindowsConsole> open(std::string& error, bool mouse = false);
    // The same, for the game told in lines rather than drawn.
    static std::unique_ptr<WindowsConsole> openForLines(std::string& error);
    ~WindowsConsole() override;  // hands the console back

    WindowsConsole(const WindowsConsole&) = delete;
    WindowsConsole& operator=(const WindowsConsole&) = delete;

    PcKey readKey() override;
    std::optional<PcKey> pollKey() override;
    PlayerInput readInput() override;
    std::optional<PlayerInput> pollInput() override;
    void waitForKey() override;
    bool keyWaiting() override;

    float secondsSinceMidnight() override;
    void pause(double seconds) override;

    // Keeps a reference to the screen, to draw it again after a resize.
    void present(const Screen& screen) override;
    // Writes the words, opened for lines; otherwise the screen says it all.
    void say(const Utterance& utterance) override;

    // Puts back what the game changed; safe to call more than once, from any thread.
    void handBack();

private:
    using Handle = void*;
    using TimePoint = std::chrono::steady_clock::time_point;
    // The part of the buffer that the window shows: its first row and column, and its size.
    struct Window {
        int top = 0;
        int left = 0;
        int rows = 0;
        int columns = 0;
        friend bool operator==(const Window&, const Window&) = default;
    };

    WindowsConsole();
    static std::unique_ptr<WindowsConsole> opened(bool forLines, bool mouse, std::string& error);
    bool start(std::string& error);
    // The game's own screen buffer, as large as the player's window.
    bool makeScreenBuffer(int columns, int rows, std::string& error);
    // Shows it in the player's stead, with the PC's colours. Called with the lock held.
    void showScreenBuffer();
    // Called with the lock held.
    void writeLines(const std::string& text);

    // Takes every input record waiting, without blocking; returns whether a key came.
    bool takeInput(KeyQueue& keys);
    void awaitInput(std::optional<TimePoint> until, KeyQueue& keys) override;
    // Puts a click of the left button on the game's screen into the queue; returns whether
    // there was one.
    bool takePress(const ConsoleMouseEvent& event, KeyQueue& keys);
    // Takes the lock; setFineTimer is called with it held.
    void useFineTimer(bool fine);
    void setFineTimer(bool fine);
    // Hands the console back and ends the program as a closed window would.
    [[noreturn]] void endProgram();

    Window window() const;
    // Draws what changed; everything after a resize. Called with the lock held.
    void draw();
    void writeCells(int row, int column, std::span<const Cell> cells) override;
    void blank() override;
    void showNotice(const std::vector<std::string>& lines) override;
    void flush() override {}
    // Writes cells onto one row of the window, from a column on.
    void writeConsoleCells(int row, int column, const std::vector<ConsoleCell>& cells);

    Handle input_ = nullptr;
    Handle playerBuffer_ = nullptr;
    Handle buffer_ = nullptr;
    std::uint32_t playerInputMode_ = 0;
    std::vector<wchar_t> playerTitle_;
    std::optional<std::array<std::uint32_t, 16>> playerColours_;
    // The player's input mode, title and buffer have been replaced by the game's.
    bool taken_ = false;
    bool mouse_ = false;
    // The mouse's buttons down at its last event, which tells a press from a button held.
    std::uint32_t mouseButtons_ = 0;
    bool fineTimer_ = false;
    bool handedBack_ = false;

    // Held while the console is drawn on or handed back: a Ctrl-C comes on a thread of its own.
    std::mutex mutex_;
    const Screen* screen_ = nullptr;
    std::optional<Window> drawnWindow_;
    // Opened for lines.
    std::optional<PlainLines> lines_;
    CellWindow cells_;
    KeyWaiter waiter_;
};

}  // namespace vorlask
