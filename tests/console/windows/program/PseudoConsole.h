#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vorlask::testing {

// A console of the test's own, as a player's console window would be, without a window: a
// pseudo console that the test is attached to, so that it types into it with
// WriteConsoleInputW and reads back whatever buffer it shows, cell by cell.
class PseudoConsole {
public:
    PseudoConsole(short columns, short rows);
    ~PseudoConsole();
    PseudoConsole(const PseudoConsole&) = delete;
    PseudoConsole& operator=(const PseudoConsole&) = delete;

    // Writes text into the buffer shown, in the given colours, from a row and column (from 0),
    // and leaves the cursor after it.
    void write(const std::wstring& text, WORD attributes, SHORT row = 0, SHORT column = 0);
    void setTitle(const std::wstring& title);
    std::wstring title() const;
    DWORD inputMode() const;
    // The size, window and cursor of the buffer shown.
    CONSOLE_SCREEN_BUFFER_INFO bufferInfo() const;

    // Starts a program in this console, with its arguments if any; its exit status, once it
    // has ended, from waitForExit().
    void start(const std::string& program, const std::wstring& arguments = {});
    std::optional<DWORD> waitForExit(std::chrono::milliseconds limit);

    // Types each character as a key pressed and released.
    void type(const std::wstring& keys);
    void press(WORD virtualKey, wchar_t character, DWORD controlKeys = 0);
    // A mouse event on a cell of the buffer (from 0): the buttons down then, and what happened
    // (0 for a button pressed or released).
    void mouse(SHORT row, SHORT column, DWORD buttons, DWORD flags = 0);
    // The left button pressed and released on a cell.
    void click(SHORT row, SHORT column);
    // Whether everything typed has been read.
    bool inputTaken() const;

    // The buffer the console shows, as much of it as its window shows.
    struct Cells {
        int rows = 0;
        int columns = 0;
        std::vector<CHAR_INFO> cells;
        const CHAR_INFO& at(int row, int column) const { return cells[row * columns + column]; }
        // The characters of a row (from 0) from a column on.
        std::wstring text(int row, int column, int count) const;
    };
    Cells read() const;

    // Reads the console until the condition holds of what it shows; false after the limit.
    bool waitUntil(const std::function<bool(const Cells&)>& condition,
                   std::chrono::milliseconds limit = std::chrono::seconds(30)) const;

private:
    HPCON console_ = nullptr;
    HANDLE input_ = INVALID_HANDLE_VALUE;   // what the console reads as typed (unused)
    HANDLE output_ = INVALID_HANDLE_VALUE;  // what it sends to show, drained
    std::thread drain_;
    PROCESS_INFORMATION holder_{};
    PROCESS_INFORMATION program_{};
};

}  // namespace vorlask::testing
