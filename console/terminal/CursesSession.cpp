#include "console/terminal/CursesSession.h"

#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "console/terminal/TerminalCapabilities.h"
#include "console/terminal/TerminalType.h"

// Last: curses' macros would clash with the names of the headers above.
#include "console/terminal/Curses.h"

// Curses keeps some memory for the life of the process (and leaks a little when a terminal
// type is unknown); the leak checker of a sanitized build must not count that as ours.
#if defined(__SANITIZE_ADDRESS__)
#define VORLASK_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORLASK_LEAK_CHECKED 1
#endif
#endif
#ifdef VORLASK_LEAK_CHECKED
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libncursesw.so\nleak:libtinfo.so\n";
}
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

namespace vorlask {

namespace {

// Curses takes its first size from LINES and COLUMNS where they are set, else from the window
// (which may be too large to allocate), else from the terminal type (which may have none, as
// TERM=linux). It is given the game's own size for newterm alone; resize() then takes the
// real one, bounded. The player's own values are put back after.
class FirstSize {
public:
    FirstSize() {
        for (Variable& variable : variables_) {
            if (const char* value = std::getenv(variable.name)) {
                variable.saved = value;
            }
            setenv(variable.name, variable.first, 1);
        }
    }
    ~FirstSize() {
        for (const Variable& variable : variables_) {
            if (variable.saved) {
                setenv(variable.name, variable.saved->c_str(), 1);
            } else {
                unsetenv(variable.name);
            }
        }
    }
    FirstSize(const FirstSize&) = delete;
    FirstSize& operator=(const FirstSize&) = delete;

private:
    struct Variable {
        const char* name;
        const char* first;
        std::optional<std::string> saved;
    };
    Variable variables_[2] = {{"LINES", "25", std::nullopt}, {"COLUMNS", "80", std::nullopt}};
};

std::FILE* openCopy(int fd, const char* mode) {
    const int copy = dup(fd);
    if (copy < 0) {
        return nullptr;
    }
    std::FILE* file = fdopen(copy, mode);
    if (file == nullptr) {
        close(copy);
    }
    return file;
}

void closeFiles(std::FILE* output, std::FILE* input) {
    if (output != nullptr) {
        std::fclose(output);
    }
    if (input != nullptr) {
        std::fclose(input);
    }
}

}  // namespace

std::unique_ptr<CursesSession> CursesSession::start(int inputFd, int outputFd,
                                                    const std::string& term, std::string& error) {
    std::FILE* output = openCopy(outputFd, "w");
    std::FILE* input = openCopy(inputFd, "r");
    if (output == nullptr || input == nullptr) {
        closeFiles(output, input);
        error = "cannot use the terminal's descriptors";
        return nullptr;
    }
    SCREEN* curses = nullptr;
    {
        const FirstSize firstSize;
        curses = newterm(term.c_str(), output, input);
    }
    if (curses == nullptr) {
        closeFiles(output, input);
        error = TerminalType::unknown(term);
        return nullptr;
    }
    if (capability("cup").empty()) {
        // Nothing drawn yet, so nothing to end: endwin would write to a terminal that cannot
        // take the game. The modes go back with the rest of the terminal.
        delscreen(curses);
        closeFiles(output, input);
        error = TerminalType::cannotPlaceCursor(term);
        return nullptr;
    }
    // Curses only draws: it must never read the keys, nor stop drawing to look for them.
    typeahead(-1);
    cbreak();
    noecho();
    nonl();
    curs_set(0);
    leaveok(stdscr, TRUE);
    scrollok(stdscr, FALSE);
    return std::unique_ptr<CursesSession>(new CursesSession(curses, output, input));
}

CursesSession::~CursesSession() {
    if (isendwin() == FALSE) {
        endwin();
    }
    delscreen(curses_);
    closeFiles(output_, input_);
}

void CursesSession::end() { endwin(); }

}  // namespace vorlask
