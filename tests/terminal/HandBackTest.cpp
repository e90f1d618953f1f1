// The driver program on a pseudo-terminal of its own: however it ends, the terminal must come
// back as it was.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/terminal/PseudoTerminal.h"

namespace vorlask {
namespace {

using namespace std::chrono_literals;
using testing::PtyProcess;
using testing::readFile;

const std::string kLeaveAlternateScreen = "\x1b[?1049l";
const std::string kEnterAlternateScreen = "\x1b[?1049h";
const std::string kShowCursor = "\x1b[?25h";
const std::string kHideCursor = "\x1b[?25l";

// The process id and the test name keep runs side by side from sharing a report. It needs a
// running test, which holds here because the fixture, and with it report_, is built anew for each
// one.
std::string reportPath() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return (std::filesystem::temp_directory_path() /
            ("terminal-driver-" + std::to_string(getpid()) + "-" + test->name() + ".txt"))
        .string();
}

// An empty term adds no TERM entry at all, which is how the unset case below is made.
PtyProcess::Options driverOptions(const std::string& report, const std::string& term) {
    PtyProcess::Options options;
    options.arguments = {VORLASK_TERMINAL_DRIVER, report};
    options.environment = {"PATH=/usr/bin:/bin"};
    if (!term.empty()) {
        options.environment.push_back("TERM=" + term);
    }
    // The sanitizers' settings, so that a sanitized driver behaves as the tests expect.
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
        if (const char* value = std::getenv(name)) {
            options.environment.push_back(std::string(name) + "=" + value);
        }
    }
    return options;
}

// Compares field by field, since padding inside termios could differ between equal settings. The
// control characters count too: a changed interrupt key is as much a leftover as a missing echo.
bool sameModes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::equal(a.c_cc, a.c_cc + NCCS, b.c_cc);
}

class Driver : public ::testing::Test {
protected:
    void start(const std::string& term = "xterm-256color", bool ignoreHangUp = false) {
        auto options = driverOptions(report_, term);
        options.ignoreHangUp = ignoreHangUp;
        // Taken from a separate pseudo-terminal before the launch, because the driver may change
        // the modes of its own as soon as it runs.
        before_ = probeModes();
        process_.emplace(options);
        // The modes below mean something only after the driver has set them up, so wait for its
        // report first.
        ASSERT_TRUE(process_->waitUntil([this] { return reportHas("ready"); }, 5s))
            << process_->errors();
        // Keys and no echo while it runs.
        const termios running = process_->pty().modes();
        EXPECT_EQ(running.c_lflag & (ICANON | ECHO), 0u);
        // Signal keys must stay on: the terminal itself turns a typed Ctrl-C into SIGINT, which
        // the typed cases below depend on.
        EXPECT_NE(running.c_lflag & ISIG, 0u);
    }
    void TearDown() override { std::remove(report_.c_str()); }

    bool reportHas(const std::string& line) {
        // Searching with the newline finds finished lines only: "key 7", half written, does not
        // pass for "key 70".
        return readFile(report_).find(line + "\n") != std::string::npos;
    }

    // The modes a fresh pseudo-terminal starts with: line mode and echo on.
    static termios probeModes() {
        testing::PseudoTerminal fresh;
        return fresh.modes();
    }

    void expectHandedBack() {
        EXPECT_TRUE(sameModes(process_->pty().modes(), before_)) << "line modes not restored";
        // Checked apart from before_, so that the test does not rest on the probe alone having
        // line mode and echo on.
        const termios after = process_->pty().modes();
        EXPECT_NE(after.c_lflag & ICANON, 0u);
        EXPECT_NE(after.c_lflag & ECHO, 0u);
        const std::string& output = process_->pty().output();
        // The last switch of each kind decides. With the enter sequence at 0 and the leave
        // sequence at 900, 900 > 0 passes. A missing sequence gives npos, the largest value, so a
        // missing leave would pass the second check and needs this one; a missing enter fails the
        // second.
        EXPECT_NE(output.rfind(kLeaveAlternateScreen), std::string::npos);
        EXPECT_GT(output.rfind(kLeaveAlternateScreen), output.rfind(kEnterAlternateScreen));
        EXPECT_NE(output.rfind(kShowCursor), std::string::npos);
        EXPECT_GT(output.rfind(kShowCursor), output.rfind(kHideCursor));
    }

    // Gives -1 after recording a failure when the program is still running or died by a signal.
    // Real exit statuses run from 0 to 255, so -1 matches no expected value.
    int exitStatus(std::chrono::milliseconds within = 2s) {
        const auto status = process_->waitForExit(within);
        if (!status) {
            ADD_FAILURE() << "still running";
            return -1;
        }
        if (!WIFEXITED(*status)) {
            ADD_FAILURE() << "ended by signal " << (WIFSIGNALED(*status) ? WTERMSIG(*status) : 0);
            return -1;
        }
        return WEXITSTATUS(*status);
    }

    std::string report_ = reportPath();
    termios before_{};
    // Optional so that one test can run several drivers in turn, dropping each before the next
    // starts.
    std::optional<PtyProcess> process_;
};

TEST_F(Driver, QuittingNormallyHandsTheTerminalBack) {
    start();
    // ESC [ A is the up arrow, followed by q. The arrow's bytes have to arrive as a single key
    // without a character, reported as code 00.
    process_->pty().type("\x1b[Aq");
    EXPECT_EQ(exitStatus(), 0);
    EXPECT_TRUE(reportHas("key 00"));
    expectHandedBack();
}

// The status follows the shell's convention: SIGINT is 2 and gives 130, SIGTERM is 15 and gives
// 143.
TEST_F(Driver, TerminatingSignalsEndWith128PlusTheSignal) {
    struct Case {
        const char* name;
        int signal;
        const char* key;  // typed at the terminal instead of sent, when not null
    };
    // The bytes 3 and 28 are the terminal's default interrupt and quit characters. SIGINT comes
    // both typed and sent, as the two take different routes to the driver.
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
        // A report left behind already holds "ready", so the next start() would stop waiting
        // before its driver is up.
        std::remove(report_.c_str());
    }
}

TEST_F(Driver, ASignalTakesEffectAtOnceDuringAPause) {
    start();
    process_->pty().type("p");
    // 70 is the hex code of p. Once it is reported the key has been read, so the signal does not
    // overtake it.
    ASSERT_TRUE(process_->waitUntil([this] { return reportHas("key 70"); }, 2s));
    const auto sent = std::chrono::steady_clock::now();
    kill(process_->pid(), SIGTERM);
    EXPECT_EQ(exitStatus(1s), 128 + SIGTERM);
    // Tighter than the wait above: the second allowed there only bounds a hang, while this
    // measures the response itself.
    EXPECT_LT(std::chrono::steady_clock::now() - sent, 500ms);
    EXPECT_FALSE(reportHas("paused"));
    expectHandedBack();
}

// Closing the master end hangs up the terminal. With SIGHUP ignored the driver has to notice the
// loss from the terminal itself, and still ends with 128 + 1 = 129. The modes and output are not
// checked afterwards, as the master they are read through is gone.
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
        // The raw status is used because exitStatus() counts death by a signal as a failure. Here
        // it is the expected end: the driver restores the terminal and still dies of SIGABRT, so
        // its parent sees a crash and not an ordinary exit.
        const auto status = process_->waitForExit(5s);
        ASSERT_TRUE(status.has_value());
        ASSERT_TRUE(WIFSIGNALED(*status));
        EXPECT_EQ(WTERMSIG(*status), SIGABRT);
        expectHandedBack();
        process_.reset();
        std::remove(report_.c_str());
    }
}

// Each case takes away one thing the driver needs. The process is built directly, since start()
// waits for a "ready" that a refused start does not give.
TEST_F(Driver, WithoutAUsableTerminalItSaysSoInOneLineAndEndsWith1) {
    struct Case {
        const char* name;
        std::string term;
        bool inputFromNull;
        bool outputToNull;
        const char* message;
    };
    const Case cases[] = {
        {"input not a terminal", "xterm", true, false, "standard input is not a terminal"},
        {"output not a terminal", "xterm", false, true, "standard output is not a terminal"},
        {"TERM unset", "", false, false, "TERM is not set"},
        {"TERM unknown", "no-such-terminal", false, false,
         "\"no-such-terminal\" (TERM) is unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto options = driverOptions(report_, c.term);
        options.inputFromNull = c.inputFromNull;
        options.outputToNull = c.outputToNull;
        const termios before = probeModes();
        PtyProcess process(options);
        const auto status = process.waitForExit(2s);
        ASSERT_TRUE(status.has_value());
        ASSERT_TRUE(WIFEXITED(*status));
        EXPECT_EQ(WEXITSTATUS(*status), 1);
        const std::string errors = process.errors();
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        // No output at all means no switch to the alternate screen was sent, so there is nothing
        // to undo.
        EXPECT_EQ(process.pty().output(), "");
        EXPECT_TRUE(sameModes(process.pty().modes(), before));
    }
}

}  // namespace
}  // namespace vorlask
