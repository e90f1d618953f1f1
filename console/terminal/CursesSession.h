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
    void end();
    int outputFd() const { return fileno(output_); }

private:
    CursesSession(::screen* curses, std::FILE* output, std::FILE* input)
        : curses_(curses), output_(output), input_(input) {}

    ::screen* curses_;
    std::FILE* output_;
    std::FILE* input_;
};

}  // namespace vorlask
