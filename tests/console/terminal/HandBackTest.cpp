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
    void start(const std::string& term = "xterm-256color", bool ignoreHangUp = false) {
        auto options = programOptions({VORLASK_TERMINAL_DRIVER, report_}, term);
        options.ignoreHangUp = ignoreHangUp;
        before_ = freshModes();
        process_.emplace(options);
        ASSERT_TRUE(process_->waitUntil([this] { return reportHas("ready"); }, 5s))
            << process_->errors();
        // Keys and no echo while it runs.
        const termios running = process_->pty().modes();
        EXPECT_EQ(running.c_lflag & (ICANON | ECHO), 0u);
        EXPECT_NE(running.c_lflag & ISIG, 0u);
    }
    void TearDown() override { std::remove(report_.c_str()); }

    bool reportHas(const std::string& line) {
        return readFile(report_).find(line + "\n") != std::string::npos;
    }

    void expectHandedBack() { testing::expectHandedBack(*process_, before_); }

    int exitStatus(std::chrono::milliseconds within = 2s) {
        return testing::exitStatusWithin(*process_, within);
    }

    std::string report_ = reportPath();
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

}  // namespace
}  // namespace vorlask
