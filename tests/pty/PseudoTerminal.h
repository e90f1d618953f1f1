#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlask::testing {

// A pseudo-terminal for the tests and the benchmarks, which play the terminal emulator on the
// master side.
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
    // Bytes in the program's input before it reads any, as they were typed and unechoed,
    // whatever the modes (which are as before afterwards). An answer typed so is there when
    // the question comes, however late the emulator's side would have been to send it.
    void typeAhead(std::string_view bytes);
    // From now on, while reading, answers every question for the cursor's position (ESC [ 6 n)
    // with the report, as a terminal emulator does; none are answered before this is called.
    void answerCursorQuestions(std::string report);
    void resize(int rows, int columns);
    termios modes() const;

    // Everything the program wrote so far: a marker written after it on the program's side
    // comes out behind it, so no waiting on a timer is needed.
    std::string drain();
    // Reads for up to the timeout, or until the condition on what was read holds.
    void readFor(std::chrono::milliseconds timeout,
                 const std::function<bool(const std::string&)>& done = {});
    // Reads until nothing has come for `quiet` or the timeout is up; the bytes read.
    std::size_t readUntilQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds timeout);
    // Waits, without reading, until there is output to read; false on timeout.
    bool outputWaiting(std::chrono::milliseconds timeout) const;
    std::string& output() { return output_; }
    // Every byte read so far, including those taken out of output() since.
    std::size_t bytesRead() const { return bytesRead_; }
    void closeMaster();

private:
    bool readSome(int timeoutMs);
    void answerQuestionsIn(std::string_view read);

    int master_ = -1;
    int slave_ = -1;
    std::string output_;
    std::size_t bytesRead_ = 0;
    std::string cursorReport_;
    std::string lastBytes_;  // the end of what was read, where a question may have begun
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
        // Blocked in the program's signal mask from its start, as a parent may leave them.
        std::vector<int> blockedSignals;
        bool inputFromNull = false;
        bool outputToNull = false;
        // The terminal's answer to every question for the cursor's position; none if empty.
        std::string cursorReport;
        // In the terminal's input before the program starts (an answer to the question that
        // the program is known to ask first).
        std::string typedAhead;
    };

    explicit PtyProcess(const Options& options);
    ~PtyProcess();

    PseudoTerminal& pty() { return pty_; }
    pid_t pid() const { return pid_; }
    // Just before the program was started.
    std::chrono::steady_clock::time_point started() const { return started_; }

    // Reads the program's output meanwhile, so that it never blocks on a full terminal.
    bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);
    // The wait status, or nothing if the program is still running after the timeout.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);
    std::string errors();
    // The processor time (user and system) used so far, or in all once the program has ended.
    std::chrono::microseconds cpuTime() const;

private:
    PseudoTerminal pty_;
    std::chrono::steady_clock::time_point started_;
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

// How a program of ours is started on a pseudo-terminal of its own: the arguments, TERM (none
// if empty), no locale, and the sanitizers' settings so that a sanitized build behaves as the
// tests expect.
PtyProcess::Options programOptions(std::vector<std::string> arguments, const std::string& term);

// What a terminal answers when asked where its cursor is (ESC [ row ; column R), from 1.
std::string cursorReport(int row, int column);

// What a terminal with SGR mouse reports on sends for a click of the first button, pressed and
// released, on a cell (row and column from 1).
std::string clickReport(int row, int column);

bool sameModes(const termios& a, const termios& b);

// The modes a fresh pseudo-terminal starts with: line mode and echo on.
termios freshModes();

}  // namespace vorlask::testing
