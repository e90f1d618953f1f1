/*
 * Writes what the game says as text into the player's own buffer, while the base class reads the
 * keys. A failed start in open still runs the destructor, but handOver is reached only once the
 * console was taken.
 */
#include "console/windows/LineConsole.h"

#include <windows.h>

#include <string>

#include "console/windows/ConsoleText.h"

namespace vorlask {

std::unique_ptr<LineConsole> LineConsole::open(std::string& error) {
    std::unique_ptr<LineConsole> console(new LineConsole());
    if (!console->start(error)) {
        return nullptr;
    }
    return console;
}

LineConsole::LineConsole() : ConsoleInput(false) {
    readThrough(std::make_unique<KeyWaiter>(source()));
}

// close reaches the virtual handOver, which needs lines_ still alive.
LineConsole::~LineConsole() { close(); }

bool LineConsole::prepare(int columns, int rows, std::string& error) {
    static_cast<void>(columns);
    static_cast<void>(rows);
    static_cast<void>(error);
    return true;
}

void LineConsole::handOver() { writeLines(lines_.close()); }

void LineConsole::say(const Utterance& utterance) {
    std::lock_guard lock(mutex());
    if (!handedBack()) {
        writeLines(lines_.next(utterance));
    }
}

void LineConsole::writeLines(const std::string& text) {
    const std::u16string wide = consoleTextOf(text);
    const auto* data = reinterpret_cast<const WCHAR*>(wide.data());
    std::size_t done = 0;
    while (done < wide.size()) {
        DWORD written = 0;
        // A call may take fewer characters than offered, so the rest follows in the next; none
        // written ends the loop, which would otherwise spin.
        if (WriteConsoleW(playerBuffer(), data + done, static_cast<DWORD>(wide.size() - done),
                          &written, nullptr) == FALSE ||
            written == 0) {
            return;
        }
        done += written;
    }
}

}  // namespace vorlask
