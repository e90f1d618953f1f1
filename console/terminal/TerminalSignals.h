#pragma once

#include <signal.h>

#include <functional>
#include <string_view>
#include <vector>

namespace vorlask {

class TerminalModes;

// Whether the program is in the terminal's foreground, where the terminal is its own. A
// terminal that is not the program's controlling one (tests) has no foreground: it is always
// its own. Safe inside a signal handler.
bool inForegroundOf(int terminalFd);

// The signals that concern a terminal program. Job control and resizes are noted for the
// terminal's next wait, which watches fd(). So is every signal that would end the program,
// while the terminal waits; at any other time (drawing, perhaps blocked on a terminal that
// takes no output) such a signal hands the terminal back on the spot and ends the program.
// Crash signals and std::terminate hand it back on the spot and let the program die.
// Whatever is written on the spot waits for the terminal only briefly.
// Nothing is handed back while the program is in the background: the terminal is the shell's.
// Only signals with their default action are taken over; one ignored or handled by someone
// else when the program starts stays as it was, and all are put back as found at the end.
// One instance at a time; it must exist before curses starts, so that curses keeps its hands
// off these signals.
class TerminalSignals {
public:
    TerminalSignals();
    ~TerminalSignals();
    TerminalSignals(const TerminalSignals&) = delete;
    TerminalSignals& operator=(const TerminalSignals&) = delete;

    bool ok() const { return readFd_ >= 0; }
    // Readable while signals wait to be taken.
    int fd() const { return readFd_; }
    // The signals noted since the last take, each once, in ascending order.
    std::vector<int> take();

    // Whether the terminal is in its wait, where it acts on the signals that end the program.
    void setWaiting(bool waiting);

    // What is written and which modes are restored when the terminal is handed back on the
    // spot. The bytes and the modes are copied; nothing is allocated in a handler.
    void armEmergencyRestore(int outputFd, std::string_view resetBytes, const TerminalModes& modes);
    void disarmEmergencyRestore();
    // Runs the program's own hand-back (curses', which waits as long as the terminal does). If
    // that takes more than a short while, the terminal is handed back as a handler would, within
    // a fraction of a second whatever the terminal does, and the program ends with the status.
    void handBackWithin(const std::function<void()>& handBack, int status);

    // Stops the process as Ctrl-Z would without a handler; returns once it is continued.
    void stopProcess();

private:
    // Takes the signal over only where it has its default action; with the signals blocked.
    void install(int signal, void (*handler)(int));

    // blockedInHandlers(), worked out once.
    sigset_t blocked_;
    int readFd_ = -1;
    int writeFd_ = -1;
};

}  // namespace vorlask
