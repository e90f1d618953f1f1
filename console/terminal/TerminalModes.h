#pragma once

#include <termios.h>

#include <array>
#include <cstddef>

namespace vorlask {

// Line modes in which each byte is read as it is typed, without a line end and without echo.
void readBytesAsTyped(termios& modes);

// The line modes and file flags of the terminal's descriptors as they were before the game
// touched them, so that they can be handed back exactly; restore() is safe inside a signal
// handler.
class TerminalModes {
public:
    TerminalModes(int inputFd, int outputFd);

    bool saved() const { return count_ > 0; }
    // Single keys without echo; the interrupt keys (Ctrl-C, Ctrl-Z, Ctrl-\) keep working, but
    // Ctrl-S and Ctrl-Q are keys, not flow control. Output blocks while the terminal is full,
    // whatever an earlier program left.
    void takeKeys() const;
    void restore() const;

private:
    struct Saved {
        int fd = -1;
        termios modes{};
    };
    struct SavedFlags {
        int fd = -1;
        int flags = -1;
    };
    std::array<Saved, 2> saved_{};
    std::size_t count_ = 0;
    std::array<SavedFlags, 2> flags_{};
    int inputFd_;
};

}  // namespace vorlask
