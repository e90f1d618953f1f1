/*
 * Looks a terminal type up in the terminal database through a temporary entry, leaving the current
 * terminal as it was, and words the reasons for refusal.
 */
#include "console/terminal/TerminalType.h"

// Kept to this file: the terminal database names its capabilities by macros (lines, columns).
#define NCURSES_NOMACROS 1
#ifdef VORLASK_NCURSESW_FOLDER
#include <ncursesw/curses.h>
#include <ncursesw/term.h>
#else
#include <curses.h>
#include <term.h>
#endif

namespace vorlask {

bool TerminalType::usable(const std::string& term, int outputFd, std::string& error) {
    TERMINAL* const before = cur_term;
    int status = 0;
    // Given a status pointer, setupterm returns an error instead of printing a message and
    // exiting.
    if (setupterm(term.c_str(), outputFd, &status) != OK) {
        set_curterm(before);
        error = unknown(term);
        return false;
    }
    const char* cup = tigetstr("cup");
    // tigetstr gives null for an absent capability and -1 for a name that is no string capability.
    const bool placesCursor =
        cup != nullptr && cup != reinterpret_cast<const char*>(-1) && *cup != '\0';
    // set_curterm returns the entry it replaces, here the temporary one, which is then freed.
    del_curterm(set_curterm(before));
    if (!placesCursor) {
        error = cannotPlaceCursor(term);
        return false;
    }
    return true;
}

std::string TerminalType::unknown(const std::string& term) {
    return "the terminal type \"" + term + "\" (TERM) is unknown";
}

std::string TerminalType::cannotPlaceCursor(const std::string& term) {
    return "the terminal type \"" + term + "\" (TERM) cannot place the cursor";
}

}  // namespace vorlask
