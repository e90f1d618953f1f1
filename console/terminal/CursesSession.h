#pragma once

#include <cstdio>
#include <memory>
#include <string>

struct screen;  // curses' own, kept out of this header

namespace vorlask {

// Curses started on the terminal's descriptors for drawing only, and ended with it: it never
// reads the keys. One at a time, as curses' own screen is one.
class CursesSession {
public:
    // Nothing, with the reason in error, where curses cannot start or cannot place the cursor.
    static std::unique_ptr<CursesSession> start(int inputFd, int outputFd, const std::string& term,
                                                std::string& error);
    ~CursesSession();
    CursesSession(const CursesSession&) = delete;
    CursesSession& operator=(const CursesSession&) = delete;

    // Puts the terminal's modes back and the cursor at the bottom left, until curses next draws.
    // Whatever curses held back goes first.
    void end();
    // The terminal, for the bytes that are not curses'.
    int outputFd() const { return terminalFd_; }
    // What curses has written since its start, held back from the terminal so that the first
    // frame can take it along, and handed out once; empty after that. Only drawing may happen
    // while curses' output is held: nothing that asks the terminal for its modes or size.
    std::string releaseHeldOutput();

private:
    CursesSession(::screen* curses, std::FILE* output, std::FILE* input, int terminalFd)
        : curses_(curses), output_(output), input_(input), terminalFd_(terminalFd) {}
    void holdOutput();

    ::screen* curses_;
    std::FILE* output_;
    std::FILE* input_;
    int terminalFd_;
    // Where curses' output goes while it is held.
    int heldFd_ = -1;
};

}  // namespace vorlask
