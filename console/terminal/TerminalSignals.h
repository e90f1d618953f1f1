#pragma once

#include <signal.h>

#include <exception>
#include <string_view>
#include <vector>

namespace vorlask {

class TerminalModes;

// The signals that concern a terminal program. Their handlers only note the signal in a pipe;
// the terminal acts on them in its next wait, which watches that pipe. The fatal signals and
// std::terminate instead hand the terminal back on the spot and let the program die.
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
    std::vector<int> take();

    // What a fatal signal writes and which modes it restores before the program dies. The
    // bytes and the modes are copied; nothing is allocated in the handler.
    void armEmergencyRestore(int outputFd, std::string_view resetBytes, const TerminalModes& modes);
    void disarmEmergencyRestore();

    // Stops the process as Ctrl-Z would without a handler; returns once it is continued.
    void stopProcess();

private:
    struct Installed {
        int signal;
        struct sigaction previous;
    };

    void install(int signal, void (*handler)(int), bool unlessIgnored);

    int readFd_ = -1;
    int writeFd_ = -1;
    std::vector<Installed> installed_;
};

}  // namespace vorlask
