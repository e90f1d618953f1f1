#include "tests/console/terminal/ProgramOnPty.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

namespace vorlask::testing {

namespace {

const std::string kLeaveAlternateScreen = "\x1b[?1049l";
const std::string kEnterAlternateScreen = "\x1b[?1049h";
const std::string kShowCursor = "\x1b[?25h";
const std::string kHideCursor = "\x1b[?25l";

}  // namespace

PtyProcess::Options programOptions(std::vector<std::string> arguments, const std::string& term) {
    PtyProcess::Options options;
    options.arguments = std::move(arguments);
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

bool sameModes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::equal(a.c_cc, a.c_cc + NCCS, b.c_cc);
}

termios freshModes() {
    PseudoTerminal fresh;
    return fresh.modes();
}

void expectHandedBack(PtyProcess& process, const termios& before) {
    const termios after = process.pty().modes();
    EXPECT_TRUE(sameModes(after, before)) << "line modes not restored";
    EXPECT_NE(after.c_lflag & ICANON, 0u);
    EXPECT_NE(after.c_lflag & ECHO, 0u);
    const std::string& output = process.pty().output();
    EXPECT_NE(output.rfind(kLeaveAlternateScreen), std::string::npos);
    EXPECT_GT(output.rfind(kLeaveAlternateScreen), output.rfind(kEnterAlternateScreen));
    EXPECT_NE(output.rfind(kShowCursor), std::string::npos);
    EXPECT_GT(output.rfind(kShowCursor), output.rfind(kHideCursor));
}

int exitStatusWithin(PtyProcess& process, std::chrono::milliseconds within) {
    const auto status = process.waitForExit(within);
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

}  // namespace vorlask::testing
