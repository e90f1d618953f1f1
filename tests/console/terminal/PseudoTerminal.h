#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlask::testing {

// A pseudo-terminal for the tests: the test plays the terminal emulator on the master side.
class PseudoTerminal {
public:
    explicit PseudoTerminal(int rows = 24, int columns = 80);
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    int master() const { return master_; }
    int slave() const { return slave_; }

    // Keys as the terminal would send them.
    void type(std::string_view bytes);
    void resize(int rows, int columns);
    termios modes() const;

    // Everything the program wrote so far: a marker written after it on the program's side
    // comes out behind it, so no waiting on a timer is needed.
    std::string drain();
    // Reads for up to the timeout, or until the condition on what was read holds.
    void readFor(std::chrono::milliseconds timeout,
                 const std::function<bool(const std::string&)>& done = {});
    std::string& output() { return output_; }
    void closeMaster();

private:
    bool readSome(int timeoutMs);

    int master_ = -1;
    int slave_ = -1;
    std::string output_;
};

// A program started on its own pseudo-terminal, as its controlling terminal.
class PtyProcess {
public:
    struct Options {
        std::vector<std::string> arguments;
        std::vector<std::string> environment;
        int rows = 24;
        int columns = 80;
        bool ignoreHangUp = false;
        bool inputFromNull = false;
        bool outputToNull = false;
    };

    explicit PtyProcess(const Options& options);
    ~PtyProcess();

    PseudoTerminal& pty() { return pty_; }
    pid_t pid() const { return pid_; }

    // Reads the program's output meanwhile, so that it never blocks on a full terminal.
    bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);
    // The wait status, or nothing if the program is still running after the timeout.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);
    std::string errors();
    // The processor time (user and system) used so far, or in all once the program has ended.
    std::chrono::microseconds cpuTime() const;

private:
    PseudoTerminal pty_;
    pid_t pid_ = -1;
    int errorFd_ = -1;
    std::optional<int> status_;
    std::chrono::microseconds cpuTimeAtExit_{0};
};

// Reads the output of all the programs meanwhile, so that none of them blocks on a full
// terminal, until the condition holds or the time is up.
bool waitForAll(const std::vector<PtyProcess*>& processes, const std::function<bool()>& condition,
                std::chrono::milliseconds timeout);

std::string readFile(const std::string& path);

}  // namespace vorlask::testing
