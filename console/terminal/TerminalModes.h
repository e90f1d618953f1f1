#pragma once

#include <termios.h>

#include <array>
#include <cstddef>

namespace vorlask {

// The line modes of the terminal's descriptors as they were before the game touched them, so
// that they can be handed back exactly; restore() is safe inside a signal handler.
class TerminalModes {
public:
    TerminalModes(int inputFd, int outputFd);

    bool saved() const { return count_ > 0; }
    // Single keys without echo; the interrupt keys (Ctrl-C, Ctrl-Z, Ctrl-\) keep working, but
    // Ctrl-S and Ctrl-Q are keys, not flow control.
    void takeKeys() const;
    void restore() const;

private:
    struct Saved {
        int fd = -1;
        termios modes{};
    };
    std::array<Saved, 2> saved_{};
    std::size_t count_ = 0;
    int inputFd_;
};

}  // namespace vorlask
