/*
 * Runs a program on a pseudo-terminal and plays the terminal emulator for it from the master side.
 * What the program writes gathers in one output buffer through a single read routine, which also
 * answers cursor questions once a report is set. The process class sets up the terminal, forks,
 * wires the child's standard streams and then keeps reading while it waits, because a program
 * facing a full terminal would block. Its exit status is collected once and kept, and later calls
 * and the destructor rely on that.
 */
#include "tests/pty/PseudoTerminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace vorlask::testing {

namespace {

// Holds no newline or other character that the terminal's output processing would rewrite, so
// drain() can look for exactly these bytes.
constexpr std::string_view kMarker = "\x1b_end-of-frame\x1b\\";
constexpr std::string_view kCursorQuestion = "\x1b[6n";
using SteadyClock = std::chrono::steady_clock;

// A write may take just part of the bytes, so the loop drops what was taken and goes on; a call
// interrupted by a signal is tried again, and any other failure throws.
void writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            throw std::runtime_error("write to the pseudo-terminal failed");
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

}  // namespace

PseudoTerminal::PseudoTerminal(int rows, int columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
        throw std::runtime_error("openpty failed");
    }
    // Close-on-exec keeps a started program from inheriting these two descriptors. The copies that
    // dup2 makes for its standard streams don't carry the flag and stay open.
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    fcntl(slave_, F_SETFD, FD_CLOEXEC);
}

PseudoTerminal::~PseudoTerminal() {
    closeMaster();
    close(slave_);
}

void PseudoTerminal::closeMaster() {
    if (master_ >= 0) {
        close(master_);
        // The -1 makes a second call, such as the destructor's, do nothing, and tells the waiting
        // functions that there is nothing left to read.
        master_ = -1;
    }
}

void PseudoTerminal::type(std::string_view bytes) { writeAll(master_, bytes); }

void PseudoTerminal::typeAhead(std::string_view bytes) {
    const termios before = modes();
    termios raw = before;
    cfmakeraw(&raw);
    tcsetattr(slave_, TCSANOW, &raw);
    int queued = 0;
    ioctl(slave_, FIONREAD, &queued);
    // Bytes already waiting count too: with 2 queued and 6 typed, the loop below waits for 8.
    const auto wanted = static_cast<std::size_t>(queued) + bytes.size();
    type(bytes);
    // The line discipline takes typed bytes in a moment of its own; raw, it counts them.
    const auto giveUp = SteadyClock::now() + std::chrono::seconds(5);
    while (ioctl(slave_, FIONREAD, &queued) == 0 && static_cast<std::size_t>(queued) < wanted) {
        if (SteadyClock::now() >= giveUp) {
            throw std::runtime_error("typed bytes never reached the program's side");
        }
        // A poll on no descriptors is a sleep of one millisecond.
        poll(nullptr, 0, 1);
    }
    // Turned back into line mode, the bytes already taken stay as they are, and readable.
    tcsetattr(slave_, TCSANOW, &before);
}

void PseudoTerminal::resize(int rows, int columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    // The kernel sends SIGWINCH to the terminal's foreground process group when the size changes.
    ioctl(master_, TIOCSWINSZ, &size);
}

termios PseudoTerminal::modes() const {
    termios modes{};
    tcgetattr(slave_, &modes);
    return modes;
}

void PseudoTerminal::answerCursorQuestions(std::string report) {
    cursorReport_ = std::move(report);
}

void PseudoTerminal::answerQuestionsIn(std::string_view read) {
    // The kept tail lets a question split over two reads be found: "ESC [" at the end of one and
    // "6n" at the start of the next.
    const std::string bytes = lastBytes_ + std::string(read);
    for (std::size_t at = bytes.find(kCursorQuestion); at != std::string::npos;
         at = bytes.find(kCursorQuestion, at + 1)) {
        type(cursorReport_);
    }
    // The tail is at most three bytes, one fewer than a question, so a question already answered
    // cannot be found whole again.
    const std::size_t kept = std::min(bytes.size(), kCursorQuestion.size() - 1);
    lastBytes_ = bytes.substr(bytes.size() - kept);
}

bool PseudoTerminal::readSome(int timeoutMs) {
    pollfd watched{master_, POLLIN, 0};
    // Output still unread after a hang-up is reported with POLLIN and is read; a hang-up alone, an
    // error or the timeout gives false.
    if (poll(&watched, 1, timeoutMs) <= 0 || (watched.revents & POLLIN) == 0) {
        return false;
    }
    char buffer[65536];
    const ssize_t got = read(master_, buffer, sizeof buffer);
    if (got <= 0) {
        return false;
    }
    output_.append(buffer, static_cast<std::size_t>(got));
    bytesRead_ += static_cast<std::size_t>(got);
    if (!cursorReport_.empty()) {
        answerQuestionsIn(std::string_view(buffer, static_cast<std::size_t>(got)));
    }
    return true;
}

std::string PseudoTerminal::drain() {
    writeAll(slave_, kMarker);
    const auto giveUp = SteadyClock::now() + std::chrono::seconds(5);
    std::size_t at = std::string::npos;
    // The buffer is searched before the clock is looked at, so a marker that has arrived counts
    // even when the time is up.
    while ((at = output_.find(kMarker)) == std::string::npos && SteadyClock::now() < giveUp) {
        readSome(100);
    }
    if (at == std::string::npos) {
        throw std::runtime_error("the marker never came through the pseudo-terminal");
    }
    std::string frame = output_.substr(0, at);
    // What came after the marker stays in the buffer for the next call.
    output_.erase(0, at + kMarker.size());
    return frame;
}

void PseudoTerminal::readFor(std::chrono::milliseconds timeout,
                             const std::function<bool(const std::string&)>& done) {
    const auto until = SteadyClock::now() + timeout;
    while (SteadyClock::now() < until && !(done && done(output_))) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - SteadyClock::now());
        // Waits at most 10 ms at a time so that the condition and the clock are looked at often,
        // and at least 1 ms because a remainder below that is cut to 0 and would spin.
        readSome(static_cast<int>(std::max<long>(1, std::min<long>(left.count(), 10))));
    }
}

// Each wait may last the whole quiet time, so the call can run past the timeout by up to that
// much. Counting with bytesRead_ keeps the result independent of the buffer's contents.
std::size_t PseudoTerminal::readUntilQuiet(std::chrono::milliseconds quiet,
                                           std::chrono::milliseconds timeout) {
    const std::size_t before = bytesRead_;
    const auto until = SteadyClock::now() + timeout;
    while (SteadyClock::now() < until && readSome(static_cast<int>(quiet.count()))) {
    }
    return bytesRead_ - before;
}

bool PseudoTerminal::outputWaiting(std::chrono::milliseconds timeout) const {
    pollfd watched{master_, POLLIN, 0};
    return poll(&watched, 1, static_cast<int>(timeout.count())) > 0 &&
           (watched.revents & POLLIN) != 0;
}

PtyProcess::PtyProcess(const Options& options)
    : pty_(options.rows, options.columns), started_(SteadyClock::now()) {
    if (!options.cursorReport.empty()) {
        pty_.answerCursorQuestions(options.cursorReport);
    }
    // Typed before the fork, so the bytes are in the terminal's input before the program can ask
    // for them.
    if (!options.typedAhead.empty()) {
        pty_.typeAhead(options.typedAhead);
    }
    int errorPipe[2];
    if (pipe2(errorPipe, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    // These arrays point into the strings of `options` and end in a null pointer, as execve
    // requires. Building them before the fork spares the child any allocation.
    std::vector<char*> arguments;
    for (const std::string& argument : options.arguments) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);
    std::vector<char*> environment;
    for (const std::string& variable : options.environment) {
        environment.push_back(const_cast<char*>(variable.c_str()));
    }
    environment.push_back(nullptr);

    pid_ = fork();
    if (pid_ < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid_ == 0) {
        // A process can take a controlling terminal if it leads a session that has none, so setsid
        // has to come before TIOCSCTTY.
        setsid();
        ioctl(pty_.slave(), TIOCSCTTY, 0);
        const int input = options.inputFromNull ? open("/dev/null", O_RDONLY) : pty_.slave();
        dup2(input, STDIN_FILENO);
        const int output = options.outputToNull ? open("/dev/null", O_WRONLY) : pty_.slave();
        dup2(output, STDOUT_FILENO);
        dup2(errorPipe[1], STDERR_FILENO);
        // Ignored signals stay ignored across execve, so each of the three is set outright instead
        // of being left as the test runner had it.
        signal(SIGHUP, options.ignoreHangUp ? SIG_IGN : SIG_DFL);
        signal(SIGINT, SIG_DFL);
        signal(SIGPIPE, SIG_DFL);
        sigset_t blocked;
        sigemptyset(&blocked);
        for (const int signal : options.blockedSignals) {
            sigaddset(&blocked, signal);
        }
        // SIG_SETMASK replaces the inherited mask, which execve would otherwise pass on, so
        // exactly the requested signals are blocked.
        sigprocmask(SIG_SETMASK, &blocked, nullptr);
        execve(arguments[0], arguments.data(), environment.data());
        // Reached when execve fails. _exit leaves out the exit handlers and buffered output copied
        // from the parent, and 127 is the shell's status for a command not found.
        _exit(127);
    }
    // With the parent's copy of the write end closed, reading the pipe can reach its end once the
    // program's side is gone.
    close(errorPipe[1]);
    errorFd_ = errorPipe[0];
}

PtyProcess::~PtyProcess() {
    // With a status stored, the process has been reaped and its number may belong to another, so
    // no signal is sent. Otherwise it is killed and waited for, so that no zombie stays behind.
    if (!status_) {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    close(errorFd_);
}

bool PtyProcess::waitUntil(const std::function<bool()>& condition,
                           std::chrono::milliseconds timeout) {
    const auto until = SteadyClock::now() + timeout;
    // The condition is tested before the time, so it is looked at once even with a timeout of
    // zero.
    while (!condition()) {
        if (SteadyClock::now() >= until) {
            return false;
        }
        if (pty_.master() >= 0) {
            pty_.readFor(std::chrono::milliseconds(5));
        } else {
            poll(nullptr, 0, 5);
        }
    }
    return true;
}

std::optional<int> PtyProcess::waitForExit(std::chrono::milliseconds timeout) {
    waitUntil(
        [this] {
            // A process can be reaped once, so wait4 is not asked again after it has given the
            // status.
            if (!status_) {
                int status = 0;
                rusage usage{};
                if (wait4(pid_, &status, WNOHANG, &usage) == pid_) {
                    status_ = status;
                    // Taken along with the status because the /proc entries that cpuTime() reads
                    // for a running program disappear when it is reaped.
                    cpuTimeAtExit_ =
                        std::chrono::seconds(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                        std::chrono::microseconds(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
                }
            }
            return status_.has_value();
        },
        timeout);
    if (status_ && pty_.master() >= 0) {
        pty_.readFor(std::chrono::milliseconds(0));
        // Output may still lie in the terminal after the exit; reading goes on until a pass of one
        // millisecond adds nothing.
        while (true) {
            const std::size_t before = pty_.output().size();
            pty_.readFor(std::chrono::milliseconds(1));
            if (pty_.output().size() == before) {
                break;
            }
        }
    }
    return status_;
}

std::string PtyProcess::errors() {
    std::string text;
    char buffer[512];
    // Non-blocking, so a program that is still running and has written no more ends the loop
    // instead of holding it up. Bytes returned once are gone from the pipe.
    fcntl(errorFd_, F_SETFL, O_NONBLOCK);
    ssize_t got = 0;
    while ((got = read(errorFd_, buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

std::chrono::microseconds PtyProcess::cpuTime() const {
    if (status_) {
        return cpuTimeAtExit_;
    }
    // schedstat counts nanoseconds on the processor, far finer than the ticks of stat.
    std::istringstream schedstat(readFile("/proc/" + std::to_string(pid_) + "/schedstat"));
    long long nanoseconds = 0;
    if (schedstat >> nanoseconds) {
        return std::chrono::microseconds(nanoseconds / 1000);
    }
    // Fields 14 and 15 of the process's status line, after its name in parentheses, count
    // clock ticks in user and system mode.
    const std::string stat = readFile("/proc/" + std::to_string(pid_) + "/stat");
    // The name may itself hold spaces or parentheses, so the search is for the last ")"; two
    // characters on, field 3 begins, which is where the count below starts.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    for (int number = 3; number <= 15 && fields >> field; ++number) {
        if (number >= 14) {
            ticks += std::stol(field);
        }
    }
    // With 100 ticks a second, 7 ticks make 70,000 microseconds.
    return std::chrono::microseconds(ticks * 1'000'000 / sysconf(_SC_CLK_TCK));
}

bool waitForAll(const std::vector<PtyProcess*>& processes, const std::function<bool()>& condition,
                std::chrono::milliseconds timeout) {
    const auto until = SteadyClock::now() + timeout;
    while (!condition()) {
        if (SteadyClock::now() >= until) {
            return false;
        }
        bool anyOpen = false;
        // Each open terminal gets a turn of about a millisecond per pass, so one busy program does
        // not keep the others from being read.
        for (PtyProcess* process : processes) {
            if (process->pty().master() >= 0) {
                process->pty().readFor(std::chrono::milliseconds(1));
                anyOpen = true;
            }
        }
        if (!anyOpen) {
            poll(nullptr, 0, 5);
        }
    }
    return true;
}

std::string readFile(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    // Copies to the end of the stream without asking for a size, which /proc files give as 0. A
    // file that cannot be opened gives an empty text, and cpuTime() then turns to its second
    // source.
    text << file.rdbuf();
    return text.str();
}

PtyProcess::Options programOptions(std::vector<std::string> arguments, const std::string& term) {
    PtyProcess::Options options;
    options.arguments = std::move(arguments);
    // A fixed environment instead of the test runner's own, so its settings cannot change what the
    // program does.
    options.environment = {"PATH=/usr/bin:/bin"};
    if (!term.empty()) {
        options.environment.push_back("TERM=" + term);
    }
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
        if (const char* value = std::getenv(name)) {
            options.environment.push_back(std::string(name) + "=" + value);
        }
    }
    return options;
}

std::string cursorReport(int row, int column) {
    return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "R";
}

std::string clickReport(int row, int column) {
    const std::string at = std::to_string(column) + ";" + std::to_string(row);
    return "\x1b[<0;" + at + "M\x1b[<0;" + at + "m";
}

bool sameModes(const termios& a, const termios& b) {
    // Compares the flag words and control characters, and leaves the line speeds out.
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::equal(a.c_cc, a.c_cc + NCCS, b.c_cc);
}

termios freshModes() {
    PseudoTerminal fresh;
    return fresh.modes();
}

}  // namespace vorlask::testing
