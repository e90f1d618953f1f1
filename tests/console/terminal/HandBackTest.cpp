// The driver program on a pseudo-terminal of its own: however it ends, the terminal must come
// back as it was.

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/console/terminal/ProgramOnPty.h"
#include "tests/pty/PseudoTerminal.h"

namespace vorlask {
namespace {

using namespace std::chrono_literals;
using testing::freshModes;
using testing::programOptions;
using testing::PtyProcess;
using testing::readFile;

std::string reportPath() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return (std::filesystem::temp_directory_path() /
            ("terminal-driver-" + std::to_string(getpid()) + "-" + test->name() + ".txt"))
        .string();
}

class Driver : public ::testing::Test {
protected:
    void start(const std::string& term = "xterm-256color", bool ignoreHangUp = false,
               std::vector<std::string> extraArguments = {}) {
        std::vector<std::string> arguments = {VORLASK_TERMINAL_DRIVER, report_};
        arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
        auto options = programOptions(arguments, term);
        options.ignoreHangUp = ignoreHangUp;
        options.blockedSignals = blockedSignals_;
        options.rows = rows_;
        options.columns = columns_;
        options.environment.insert(options.environment.end(), environment_.begin(),
                                   environment_.end());
        before_ = freshModes();
        process_.emplace(options);
        ASSERT_TRUE(process_->waitUntil([this] { return reportHas("ready"); }, 5s))
            << process_->errors();
        // Keys and no echo while it runs.
        const termios running = process_->pty().modes();
        EXPECT_EQ(running.c_lflag & (ICANON | ECHO), 0u);
        EXPECT_NE(running.c_lflag & ISIG, 0u);
    }
    void TearDown() override {
        std::remove(report_.c_str());
        std::remove((report_ + ".fg").c_str());
    }

    bool waitForReport(const std::string& line, std::chrono::milliseconds within = 2s) {
        return process_->waitUntil([&] { return reportHas(line); }, within);
    }

    bool reportHas(const std::string& line) {
        return readFile(report_).find(line + "\n") != std::string::npos;
    }

    void expectHandedBack() { testing::expectHandedBack(*process_, before_); }

    // Waits, without reading, until the terminal holds output nobody has read and no more has
    // come for a while: the program is blocked on its output.
    bool outputStalls() {
        const auto until = std::chrono::steady_clock::now() + 5s;
        int last = -1;
        auto since = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() < until) {
            int waiting = 0;
            ioctl(process_->pty().master(), FIONREAD, &waiting);
            const auto now = std::chrono::steady_clock::now();
            if (waiting != last) {
                last = waiting;
                since = now;
            } else if (waiting > 0 && now - since >= 200ms) {
                return true;
            }
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    int exitStatus(std::chrono::milliseconds within = 2s) {
        return testing::exitStatusWithin(*process_, within);
    }

    std::string report_ = reportPath();
    int rows_ = 24;
    int columns_ = 80;
    std::vector<std::string> environment_;
    std::vector<int> blockedSignals_;
    termios before_{};
    std::optional<PtyProcess> process_;
};

TEST_F(Driver, QuittingNormallyHandsTheTerminalBack) {
    start();
    process_->pty().type("\x1b[Aq");
    EXPECT_EQ(exitStatus(), 0);
    EXPECT_TRUE(reportHas("key 00"));
    expectHandedBack();
}

TEST_F(Driver, FlowControlKeysReachTheProgramAndNeverFreezeItsOutput) {
    start();
    EXPECT_EQ(process_->pty().modes().c_iflag & IXON, 0u);
    process_->pty().type("\x13k");
    ASSERT_TRUE(waitForReport("key 6b"));
    EXPECT_TRUE(reportHas("key 13"));
    // Only the cells that change are sent: the key's digits after the first.
    EXPECT_TRUE(process_->waitUntil(
        [this] {
            const std::string& output = process_->pty().output();
            const auto first = output.find("last key 13");
            return first != std::string::npos && output.find("6b", first) != std::string::npos;
        },
        2s))
        << "the output stopped at Ctrl-S";
    process_->pty().type("\x11q");
    EXPECT_EQ(exitStatus(), 0);
    expectHandedBack();
}

TEST_F(Driver, ANonBlockingTerminalCostsNoProcessorTimeWhileItsOutputStalls) {
    start("xterm-256color", false, {"--nonblocking"});
    // The program's terminal is the same open file as this slave: its flags show here.
    const int terminal = process_->pty().slave();
    EXPECT_EQ(fcntl(terminal, F_GETFL) & O_NONBLOCK, 0) << "still non-blocking while it runs";
    // Nothing reads the terminal meanwhile: the flood fills it and stalls.
    process_->pty().type("f");
    ASSERT_TRUE(outputStalls());
    const auto before = process_->cpuTime();
    std::this_thread::sleep_for(1s);
    const auto spent = process_->cpuTime() - before;
    std::printf("[ measured ] stalled output on a non-blocking terminal: %lld ms of CPU in 1 s\n",
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(spent).count()));
    EXPECT_LT(spent, 100ms);
    ASSERT_TRUE(waitForReport("flooded", 10s));
    process_->pty().type("q");
    EXPECT_EQ(exitStatus(), 0);
    expectHandedBack();
    EXPECT_NE(fcntl(terminal, F_GETFL) & O_NONBLOCK, 0) << "the flag was not handed back";
}

// The largest row and column that the output moves the cursor to (the usual cursor-address,
// row and column sequences), from 1.
std::pair<int, int> farthestAddressed(const std::string& output) {
    int row = 0;
    int column = 0;
    for (std::size_t at = output.find("\x1b["); at != std::string::npos;
         at = output.find("\x1b[", at + 2)) {
        std::size_t end = at + 2;
        while (end < output.size() &&
               (std::isdigit(static_cast<unsigned char>(output[end])) || output[end] == ';')) {
            ++end;
        }
        if (end >= output.size() || end == at + 2) {
            continue;
        }
        const std::string parameters = output.substr(at + 2, end - at - 2);
        const int first = std::atoi(parameters.c_str());
        const auto semicolon = parameters.find(';');
        switch (output[end]) {
            case 'H':
                row = std::max(row, first);
                if (semicolon != std::string::npos) {
                    column = std::max(column, std::atoi(parameters.c_str() + semicolon + 1));
                }
                break;
            case 'd':
                row = std::max(row, first);
                break;
            case 'G':
                column = std::max(column, first);
                break;
            default:
                break;
        }
    }
    return {row, column};
}

TEST_F(Driver, TakesTheRealWindowSizeWhateverLinesAndColumnsSay) {
    for (const char* columnsAndLines : {"COLUMNS=200 LINES=60", "COLUMNS=40 LINES=10"}) {
        SCOPED_TRACE(columnsAndLines);
        const std::string both = columnsAndLines;
        environment_ = {both.substr(0, both.find(' ')), both.substr(both.find(' ') + 1)};
        start();
        process_->pty().type("k");
        ASSERT_TRUE(waitForReport("key 6b"));
        process_->pty().type("q");
        EXPECT_EQ(exitStatus(), 0);
        const std::string& output = process_->pty().output();
        EXPECT_NE(output.find("DRIVER READY"), std::string::npos);
        EXPECT_EQ(output.find("needs a terminal"), std::string::npos);
        const auto [row, column] = farthestAddressed(output);
        EXPECT_LE(row, 24);
        EXPECT_LE(column, 80);
        process_.reset();
        std::remove(report_.c_str());
    }
}

// The bytes the process has read so far, from the system's account of it.
long bytesRead(pid_t pid) {
    const std::string io = readFile("/proc/" + std::to_string(pid) + "/io");
    const auto at = io.find("rchar:");
    return at == std::string::npos ? -1 : std::stol(io.substr(at + 6));
}

TEST_F(Driver, KeysPressedWhileTheTerminalIsTooSmallActOnNothing) {
    rows_ = 20;
    columns_ = 60;
    start();
    ASSERT_TRUE(process_->waitUntil(
        [&] { return process_->pty().output().find("needs a terminal") != std::string::npos; },
        2s));
    const long before = bytesRead(process_->pid());
    ASSERT_GE(before, 0);
    process_->pty().type("k");
    ASSERT_TRUE(process_->waitUntil([&] { return bytesRead(process_->pid()) > before; }, 2s));
    process_->pty().resize(24, 80);
    ASSERT_TRUE(process_->waitUntil(
        [&] { return process_->pty().output().find("DRIVER READY") != std::string::npos; }, 2s));
    process_->pty().type("j");
    ASSERT_TRUE(waitForReport("key 6a"));
    EXPECT_FALSE(reportHas("key 6b"));
    process_->pty().type("q");
    EXPECT_EQ(exitStatus(), 0);
}

// The most memory the process has held so far, from the system's account of it.
long peakKibibytes(pid_t pid) {
    const std::string status = readFile("/proc/" + std::to_string(pid) + "/status");
    const auto at = status.find("VmHWM:");
    return at == std::string::npos ? -1 : std::stol(status.substr(at + 6));
}

TEST_F(Driver, AHugeWindowCostsNoMoreTimeOrMemoryThanAnOrdinaryOne) {
    start();
    const long ordinaryPeak = peakKibibytes(process_->pid());
    process_->pty().type("q");
    EXPECT_EQ(exitStatus(), 0);
    process_.reset();
    std::remove(report_.c_str());

    struct Size {
        int rows;
        int columns;
    };
    const Size sizes[] = {{24, 40000}, {40000, 80}, {10000, 10000}, {32768, 32768}, {65535, 65535}};
    for (const Size& size : sizes) {
        SCOPED_TRACE(std::to_string(size.columns) + "x" + std::to_string(size.rows));
        rows_ = size.rows;
        columns_ = size.columns;
        start();
        // And turned the other way, then back to an ordinary size, drawn there before the key:
        // a key typed while the terminal is too small to show the game acts on nothing.
        process_->pty().resize(size.columns, size.rows);
        const std::size_t turned = process_->pty().output().size();
        process_->pty().resize(24, 80);
        ASSERT_TRUE(process_->waitUntil(
            [&] {
                return process_->pty().output().find("DRIVER READY", turned) != std::string::npos;
            },
            5s));
        process_->pty().type("k");
        ASSERT_TRUE(waitForReport("key 6b", 5s)) << process_->errors();
        const long peak = peakKibibytes(process_->pid());
        process_->pty().type("q");
        EXPECT_EQ(exitStatus(5s), 0) << process_->errors();
        const auto cpu = process_->cpuTime();
        std::printf("[ measured ] %dx%d: %lld ms of CPU, peak %ld KiB (%ld KiB at 80x24)\n",
                    size.columns, size.rows,
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::milliseconds>(cpu).count()),
                    peak, ordinaryPeak);
        EXPECT_LT(cpu, 1s);
        EXPECT_LT(peak, ordinaryPeak + 16 * 1024);
        expectHandedBack();
        process_.reset();
        std::remove(report_.c_str());
    }
}

std::size_t countOf(const std::string& text, const std::string& part, std::size_t from = 0) {
    std::size_t count = 0;
    for (auto at = text.find(part, from); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

const std::string kClearScreen = "\x1b[2J";

// Resizes spread over half a second, as a window manager or a dragged window sends them: the
// program wakes for many of them, not for one.
TEST_F(Driver, ABurstOfResizesDrawsTheScreenOnceForEachSizeItEndsAt) {
    constexpr int kBatches = 200;
    start();
    ASSERT_TRUE(process_->waitUntil(
        [this] { return process_->pty().output().find("DRIVER READY") != std::string::npos; }, 2s));

    // A burst of signals with the size the same: one redraw, for the new size. A pause in the
    // burst long enough to end it (a busy machine) may cost one more.
    std::size_t before = process_->pty().output().size();
    process_->pty().resize(30, 100);
    std::size_t pauses = 0;
    auto lastBatch = std::chrono::steady_clock::now();
    for (int batch = 0; batch < kBatches; ++batch) {
        for (int i = 0; i < 100; ++i) {
            kill(process_->pid(), SIGWINCH);
        }
        const auto now = std::chrono::steady_clock::now();
        pauses += now - lastBatch > 50ms ? 1 : 0;
        lastBatch = now;
        process_->pty().readFor(2ms);
    }
    process_->pty().readFor(300ms);
    std::size_t redraws = countOf(process_->pty().output(), kClearScreen, before);
    std::printf("[ measured ] 20,000 resizes to one size: %zu redraws, %zu bytes\n", redraws,
                process_->pty().output().size() - before);
    EXPECT_GE(redraws, 1u);
    EXPECT_LE(redraws, 1 + pauses);

    // A window dragged through a new width every few milliseconds, then to its widest: a few
    // redraws a second, and the last one at the size it ends at.
    before = process_->pty().output().size();
    const auto dragged = std::chrono::steady_clock::now();
    for (int batch = 1; batch <= kBatches; ++batch) {
        process_->pty().resize(30, batch < kBatches ? 100 + batch : 400);
        process_->pty().readFor(2ms);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - dragged).count();
    // At 400 columns the game's screen starts at column 161; at 299 or fewer, by column 110.
    const std::string& output = process_->pty().output();
    const auto drawnAtTheWidest = [&] {
        const std::size_t last = output.rfind(kClearScreen);
        return last != std::string::npos && last >= before &&
               output.find("DRIVER READY", last) != std::string::npos &&
               farthestAddressed(output.substr(last)).second >= 161;
    };
    EXPECT_TRUE(process_->waitUntil(drawnAtTheWidest, 2s))
        << ::testing::PrintToString(output.substr(std::min(before, output.size())));
    redraws = countOf(output, kClearScreen, before);
    std::printf("[ measured ] %d widths in %.2f s: %zu redraws, %zu bytes\n", kBatches, seconds,
                redraws, output.size() - before);
    EXPECT_LE(redraws, static_cast<std::size_t>(seconds * 10) + 2);

    process_->pty().type("q");
    EXPECT_EQ(exitStatus(), 0);
    expectHandedBack();
}

// The driver started by a shell with job control, which runs the commands after it once it
// stops.
class DriverUnderAShell : public Driver {
protected:
    void startUnderShell(const std::string& afterStop) {
        // The shell's job control works on its standard error, which must be the terminal.
        auto options =
            programOptions({"/bin/sh", "-c", "exec /bin/bash -mc \"$1\" \"$2\" \"$3\" 2>/dev/tty",
                            "sh", "\"$0\" \"$1\"; echo \"[stopped $?]\"; " + afterStop,
                            VORLASK_TERMINAL_DRIVER, report_},
                           "xterm-256color");
        before_ = freshModes();
        process_.emplace(options);
        ASSERT_TRUE(process_->waitUntil([this] { return reportHas("ready"); }, 5s))
            << process_->errors();
        const std::string report = readFile(report_);
        driver_ = std::atoi(report.c_str() + report.find("pid ") + 4);
        ASSERT_GT(driver_, 0);
    }

    bool waitForOutput(const std::string& text, std::size_t from = 0,
                       std::chrono::milliseconds within = 5s) {
        return process_->waitUntil(
            [&] { return process_->pty().output().find(text, from) != std::string::npos; }, within);
    }

    pid_t driver_ = -1;
};

TEST_F(DriverUnderAShell, SuspendedAndBroughtBackItDrawsTheScreenOnce) {
    startUnderShell("fg; echo \"[status $?]\"");
    process_->pty().type("\x1a");
    ASSERT_TRUE(waitForOutput("[stopped 148]"));
    const std::size_t stopped = process_->pty().output().find("[stopped 148]");
    ASSERT_TRUE(waitForOutput("DRIVER READY", stopped));
    process_->pty().readFor(300ms);
    const std::size_t redraws = countOf(process_->pty().output(), kClearScreen, stopped);
    std::printf("[ measured ] Ctrl-Z and fg: %zu redraws\n", redraws);
    EXPECT_EQ(redraws, 1u);
    process_->pty().type("q");
    EXPECT_TRUE(waitForOutput("[status 0]", stopped));
}

TEST_F(DriverUnderAShell, StoppedFromOutsideAndContinuedInTheBackgroundItLeavesTheTerminalAlone) {
    // The shell takes back its own modes before it continues the program in the background.
    startUnderShell("stty icanon echo; bg; until [ -e " + report_ + ".fg ]; do sleep 0.05; done; " +
                    "echo \"[foreground again]\"; fg; echo \"[status $?]\"");
    kill(driver_, SIGSTOP);
    ASSERT_TRUE(waitForOutput("[stopped 147]"));
    const std::size_t stopped = process_->pty().output().find("[stopped 147]");
    // bg names the job it continued; the shell then waits for the word to bring it back.
    ASSERT_TRUE(waitForOutput("&\n", stopped));
    process_->pty().readFor(500ms);
    // In the background: not a byte drawn, the shell's modes left alone, and not stopped by
    // the terminal for trying.
    EXPECT_EQ(process_->pty().output().find('\x1b', stopped), std::string::npos)
        << ::testing::PrintToString(process_->pty().output());
    EXPECT_NE(process_->pty().modes().c_lflag & ICANON, 0u);
    EXPECT_EQ(countOf(process_->pty().output(), "Stopped", stopped), 0u);
    std::ofstream(report_ + ".fg").close();
    ASSERT_TRUE(waitForOutput("[foreground again]", stopped));
    const std::size_t again = process_->pty().output().find("[foreground again]");

    // In the foreground again: the whole screen and the keys.
    ASSERT_TRUE(waitForOutput("DRIVER READY", again));
    EXPECT_EQ(process_->pty().modes().c_lflag & ICANON, 0u);
    process_->pty().type("k");
    ASSERT_TRUE(waitForReport("key 6b"));
    process_->pty().type("q");
    EXPECT_TRUE(waitForOutput("[status 0]", again));
}

TEST_F(Driver, TerminatingSignalsEndWith128PlusTheSignal) {
    struct Case {
        const char* name;
        int signal;
        const char* key;  // typed at the terminal instead of sent, when not null
    };
    const Case cases[] = {
        {"Ctrl-C", SIGINT, "\x03"},  {"Ctrl-\\", SIGQUIT, "\x1c"}, {"SIGTERM", SIGTERM, nullptr},
        {"SIGHUP", SIGHUP, nullptr}, {"SIGINT", SIGINT, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        if (c.key != nullptr) {
            process_->pty().type(c.key);
        } else {
            kill(process_->pid(), c.signal);
        }
        EXPECT_EQ(exitStatus(), 128 + c.signal);
        expectHandedBack();
        process_.reset();
        std::remove(report_.c_str());
    }
}

// The status a shell reports: 128 + n for a program killed by signal n.
int shellStatus(int status) {
    if (WIFSIGNALED(status)) {
        return 128 + WTERMSIG(status);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct NamedSignal {
    const char* name;
    int signal;
};

TEST_F(Driver, EverySignalThatWouldEndItHandsTheTerminalBackFirst) {
    std::vector<NamedSignal> signals = {
        {"SIGUSR1", SIGUSR1},     {"SIGUSR2", SIGUSR2}, {"SIGALRM", SIGALRM}, {"SIGPIPE", SIGPIPE},
        {"SIGVTALRM", SIGVTALRM}, {"SIGPROF", SIGPROF}, {"SIGXCPU", SIGXCPU}, {"SIGXFSZ", SIGXFSZ},
        {"SIGTRAP", SIGTRAP},     {"SIGSYS", SIGSYS},
    };
#ifdef SIGPOLL
    signals.push_back({"SIGPOLL", SIGPOLL});
#endif
#ifdef SIGPWR
    signals.push_back({"SIGPWR", SIGPWR});
#endif
#ifdef SIGSTKFLT
    signals.push_back({"SIGSTKFLT", SIGSTKFLT});
#endif
#ifdef SIGRTMIN
    signals.push_back({"SIGRTMIN", SIGRTMIN});
    signals.push_back({"SIGRTMAX", SIGRTMAX});
#endif
    for (const NamedSignal& signal : signals) {
        SCOPED_TRACE(signal.name);
        start();
        kill(process_->pid(), signal.signal);
        const auto status = process_->waitForExit(2s);
        ASSERT_TRUE(status.has_value()) << "still running";
        EXPECT_EQ(shellStatus(*status), 128 + signal.signal);
        expectHandedBack();
        process_.reset();
        std::remove(report_.c_str());
    }
}

// Whether the program has ended, without reading its terminal (which would unblock it) and
// without reaping it.
bool endedWithin(pid_t pid, std::chrono::milliseconds within) {
    const auto until = std::chrono::steady_clock::now() + within;
    do {
        siginfo_t info{};
        if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
            info.si_pid == pid) {
            return true;
        }
        std::this_thread::sleep_for(5ms);
    } while (std::chrono::steady_clock::now() < until);
    return false;
}

TEST_F(Driver, SignalsEndItWithinASecondWhileItsOutputIsStalled) {
    const NamedSignal signals[] = {{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT},
                                   {"SIGHUP", SIGHUP},   {"SIGQUIT", SIGQUIT},
                                   {"SIGUSR1", SIGUSR1}, {"SIGABRT, a crash", SIGABRT}};
    for (const NamedSignal& signal : signals) {
        SCOPED_TRACE(signal.name);
        start();
        // Nothing reads the terminal: the flood fills it and the program blocks on its output.
        process_->pty().type("f");
        ASSERT_TRUE(outputStalls());
        const auto sent = std::chrono::steady_clock::now();
        kill(process_->pid(), signal.signal);
        const bool ended = endedWithin(process_->pid(), 1s);
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - sent);
        std::printf("[ measured ] %s with the output stalled: %s after %lld ms\n", signal.name,
                    ended ? "ended" : "still running", static_cast<long long>(took.count()));
        EXPECT_TRUE(ended);
        const auto status = process_->waitForExit(ended ? 1s : 0ms);
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(shellStatus(*status), 128 + signal.signal);
        expectHandedBack();
        process_.reset();
        std::remove(report_.c_str());
    }
}

TEST_F(Driver, ASecondSignalDuringTheHandBackDoesNotCutItShort) {
    start();
    process_->pty().type("f");
    ASSERT_TRUE(outputStalls());
    // The first signal's hand-back waits a while for the stalled terminal; Ctrl-C comes
    // meanwhile, as from a player who sees nothing happen.
    kill(process_->pid(), SIGTERM);
    std::this_thread::sleep_for(30ms);
    kill(process_->pid(), SIGINT);
    EXPECT_TRUE(endedWithin(process_->pid(), 1s));
    const auto status = process_->waitForExit(1s);
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(shellStatus(*status) == 128 + SIGTERM || shellStatus(*status) == 128 + SIGINT)
        << shellStatus(*status);
    expectHandedBack();
}

TEST_F(Driver, ASignalWhileItAsksTheTerminalWhatItShowsHandsTheModesBack) {
    // Without a locale it asks, in modes of its own, and no answer comes for a while.
    before_ = freshModes();
    process_.emplace(programOptions({VORLASK_TERMINAL_DRIVER, report_}, "xterm-256color"));
    ASSERT_TRUE(process_->waitUntil(
        [this] { return process_->pty().output().find("\x1b[6n") != std::string::npos; }, 5s));
    kill(process_->pid(), SIGTERM);
    EXPECT_EQ(exitStatus(), 128 + SIGTERM);
    EXPECT_TRUE(testing::sameModes(process_->pty().modes(), before_));
}

TEST_F(Driver, ASignalWhileItWaitsEndsItWithinASecondOnATerminalThatTakesNoOutput) {
    // Also with the alarm blocked from the start, which the hand-back's time limit rests on.
    for (const bool alarmBlocked : {false, true}) {
        SCOPED_TRACE(alarmBlocked ? "alarm blocked" : "nothing blocked");
        blockedSignals_ = alarmBlocked ? std::vector<int>{SIGALRM} : std::vector<int>{};
        start();
        // Output suspended as by Ctrl-S: curses' hand-back would wait for it for good.
        const int terminal = process_->pty().slave();
        tcflow(terminal, TCOOFF);
        const auto sent = std::chrono::steady_clock::now();
        kill(process_->pid(), SIGTERM);
        const bool ended = endedWithin(process_->pid(), 1s);
        std::printf("[ measured ] SIGTERM with the output suspended: %s after %lld ms\n",
                    ended ? "ended" : "still running",
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                               std::chrono::steady_clock::now() - sent)
                                               .count()));
        EXPECT_TRUE(ended);
        EXPECT_TRUE(testing::sameModes(process_->pty().modes(), before_));
        tcflow(terminal, TCOON);
        const auto status = process_->waitForExit(1s);
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(shellStatus(*status), 128 + SIGTERM);
        process_.reset();
        std::remove(report_.c_str());
    }
}

TEST_F(Driver, ASignalTakesEffectAtOnceDuringAPause) {
    start();
    process_->pty().type("p");
    ASSERT_TRUE(process_->waitUntil([this] { return reportHas("key 70"); }, 2s));
    const auto sent = std::chrono::steady_clock::now();
    kill(process_->pid(), SIGTERM);
    EXPECT_EQ(exitStatus(1s), 128 + SIGTERM);
    // Not after the pause of five seconds; the benchmark judges how soon.
    EXPECT_LT(std::chrono::steady_clock::now() - sent, 1s);
    EXPECT_FALSE(reportHas("paused"));
    expectHandedBack();
}

TEST_F(Driver, AHangUpEndsTheProgramAtOnce) {
    for (const bool ignoreHangUp : {false, true}) {
        SCOPED_TRACE(ignoreHangUp ? "hang-up signal ignored" : "hang-up signal");
        start("xterm-256color", ignoreHangUp);
        process_->pty().closeMaster();
        EXPECT_EQ(exitStatus(1s), 128 + SIGHUP);
        process_.reset();
        std::remove(report_.c_str());
    }
}

TEST_F(Driver, AFatalErrorStillHandsTheTerminalBack) {
    // std::terminate goes through its handler, abort() through the signal handler alone.
    for (const char* key : {"x", "a"}) {
        SCOPED_TRACE(key);
        start();
        process_->pty().type(key);
        const auto status = process_->waitForExit(5s);
        ASSERT_TRUE(status.has_value());
        ASSERT_TRUE(WIFSIGNALED(*status));
        EXPECT_EQ(WTERMSIG(*status), SIGABRT);
        expectHandedBack();
        process_.reset();
        std::remove(report_.c_str());
    }
}

// The driver's screen is the game's 80 columns; the terminal's cells reported are from 1.
TEST_F(Driver, APressReachesTheScreensCellUnderItAndNothingElseOfTheMouseDoes) {
    rows_ = 30;
    columns_ = 100;
    start("xterm-256color", false, {"--mouse"});
    const std::string others[] = {
        testing::clickReport(3, 11),     // the row above the screen
        testing::clickReport(4, 10),     // the column left of it
        testing::clickReport(28, 50),    // the 25th row, which no terminal row shows
        testing::clickReport(10, 91),    // right of it
        "\x1b[<2;12;6M\x1b[<2;12;6m",    // the right button
        "\x1b[<64;12;6M",                // the wheel
        "\x1b[<32;12;6M\x1b[<32;13;6M",  // a drag
    };
    for (const std::string& other : others) {
        process_->pty().type(other);
    }
    process_->pty().type(testing::clickReport(4, 11) + "k" + testing::clickReport(27, 90) + "j");
    ASSERT_TRUE(waitForReport("key 6a"));
    const std::string report = readFile(report_);
    EXPECT_NE(report.find("press 1,1\nkey 6b\npress 24,80\nkey 6a\n"), std::string::npos) << report;
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 2 + 4) << report;
    process_->pty().type("q");
    EXPECT_EQ(exitStatus(), 0);
    expectHandedBack();
}

TEST_F(Driver, PressesWhileTheTerminalIsTooSmallActOnNothing) {
    rows_ = 20;
    columns_ = 60;
    start("xterm-256color", false, {"--mouse"});
    ASSERT_TRUE(process_->waitUntil(
        [&] { return process_->pty().output().find("needs a terminal") != std::string::npos; },
        2s));
    const long before = bytesRead(process_->pid());
    ASSERT_GE(before, 0);
    // Where the screen's first cell will be, and one the notice covers now.
    process_->pty().type(testing::clickReport(1, 1) + testing::clickReport(1, 5));
    ASSERT_TRUE(process_->waitUntil([&] { return bytesRead(process_->pid()) > before; }, 2s));
    process_->pty().resize(24, 80);
    ASSERT_TRUE(process_->waitUntil(
        [&] { return process_->pty().output().find("DRIVER READY") != std::string::npos; }, 2s));
    process_->pty().type(testing::clickReport(1, 2) + "j");
    ASSERT_TRUE(waitForReport("key 6a"));
    EXPECT_FALSE(reportHas("press 1,1"));
    EXPECT_FALSE(reportHas("press 1,5"));
    EXPECT_TRUE(reportHas("press 1,2"));
    process_->pty().type("q");
    EXPECT_EQ(exitStatus(), 0);
}

// The crash's hand-back is the emergency one, written ahead: the mouse's reports are in it.
TEST_F(Driver, AFatalErrorSwitchesTheMouseReportsOff) {
    for (const char* key : {"x", "a"}) {
        SCOPED_TRACE(key);
        start("xterm-256color", false, {"--mouse"});
        ASSERT_TRUE(process_->waitUntil(
            [&] { return process_->pty().output().find("\x1b[?1000h") != std::string::npos; }, 2s));
        process_->pty().type(key);
        const auto status = process_->waitForExit(5s);
        ASSERT_TRUE(status.has_value());
        ASSERT_TRUE(WIFSIGNALED(*status));
        expectHandedBack();
        process_.reset();
        std::remove(report_.c_str());
    }
}

}  // namespace
}  // namespace vorlask
