/*
 * Snapshots the line modes and file status flags of two descriptors at construction, then changes
 * or reinstates them on request. takeKeys() and restore() are const and leave the snapshot as it
 * was, so they can alternate any number of times. A descriptor whose modes cannot be read gets no
 * entry in saved_.
 */
#include "console/terminal/TerminalModes.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace vorlask {

namespace {

bool sameTerminal(int a, int b) {
    struct stat first {};
    struct stat second {};
    return fstat(a, &first) == 0 && fstat(b, &second) == 0 && first.st_rdev == second.st_rdev;
}

}  // namespace

void readBytesAsTyped(termios& modes) {
    modes.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ECHONL));
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
}

TerminalModes::TerminalModes(int inputFd, int outputFd) : inputFd_(inputFd) {
    // Per descriptor: two descriptors of one terminal may still be two open files.
    flags_ = {SavedFlags{inputFd, fcntl(inputFd, F_GETFL)},
              SavedFlags{outputFd, fcntl(outputFd, F_GETFL)}};
    for (const int fd : {inputFd, outputFd}) {
        // Line modes belong to the terminal, not the descriptor, so one entry serves both. If the
        // input is no terminal, count_ is still 0 here and the output takes slot 0.
        if (count_ == 1 && sameTerminal(saved_[0].fd, fd)) {
            break;
        }
        if (tcgetattr(fd, &saved_[count_].modes) == 0) {
            saved_[count_].fd = fd;
            ++count_;
        }
    }
}

void TerminalModes::takeKeys() const {
    // Starts from the modes in force now, so settings not touched below stay as they are.
    termios modes{};
    if (tcgetattr(inputFd_, &modes) != 0) {
        return;
    }
    readBytesAsTyped(modes);
    modes.c_lflag |= ISIG;
    modes.c_iflag &= static_cast<tcflag_t>(~IXON);
    tcsetattr(inputFd_, TCSANOW, &modes);
    for (const SavedFlags& saved : flags_) {
        // Negative flags mean that F_GETFL failed.
        if (saved.flags >= 0 && (saved.flags & O_NONBLOCK) != 0) {
            fcntl(saved.fd, F_SETFL, saved.flags & ~O_NONBLOCK);
        }
    }
}

void TerminalModes::restore() const {
    for (std::size_t i = 0; i < count_; ++i) {
        tcsetattr(saved_[i].fd, TCSANOW, &saved_[i].modes);
    }
    for (const SavedFlags& saved : flags_) {
        if (saved.flags >= 0) {
            fcntl(saved.fd, F_SETFL, saved.flags);
        }
    }
}

}  // namespace vorlask
