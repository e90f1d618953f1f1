// What the terminal shows once the program has ended: on a terminal without an alternate
// screen, the game's screen must not stay behind, however the program ends.

#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "tests/console/terminal/ProgramOnPty.h"
#include "tests/console/terminal/PseudoTerminal.h"
#include "tests/console/terminal/TerminalOutput.h"

namespace vorlask {
namespace {

using namespace std::chrono_literals;
using testing::PtyProcess;
using testing::TerminalOutput;

// What comes after the last clear of the whole screen, or nothing (and a failure) if the
// screen is cleared nowhere after the last text of the program.
void expectLeftClearedInGreyOnBlack(const std::string& output, const std::string& lastText,
                                    const std::string& clear, const std::string& greyOnBlack) {
    const std::size_t text = output.rfind(lastText);
    ASSERT_NE(text, std::string::npos);
    const std::size_t cleared = output.rfind(clear);
    ASSERT_NE(cleared, std::string::npos) << "never cleared";
    ASSERT_GT(cleared, text) << "not cleared at the end";
    const std::string before = output.substr(text, cleared - text);
    EXPECT_NE(before.rfind(greyOnBlack), std::string::npos) << "not cleared in grey on black";
    // Nothing written and the cursor not moved after it: it stays at the top.
    const std::string after = output.substr(cleared + clear.size());
    EXPECT_EQ(TerminalOutput(after).text(), "") << after;
    EXPECT_FALSE(std::regex_search(after, std::regex("\x1b\\[[0-9;]*[HfABCDdGr]"))) << after;
}

TEST(LeftScreen, WithoutAnAlternateScreenTheTerminalIsLeftClearedInGreyOnBlack) {
    struct Case {
        const char* term;
        const char* key;  // q ends normally, a through abort() and the signal handler
        std::string clear;
        std::string greyOnBlack;
    };
    const Case cases[] = {
        {"linux", "q", "\x1b[H\x1b[J", "\x1b[37m\x1b[40m"},
        {"linux", "a", "\x1b[H\x1b[J", "\x1b[37m\x1b[40m"},
        {"xterm-direct2", "q", "\x1b[H\x1b[2J", "\x1b[37m\x1b[40m"},
        {"vt100", "q", "\x1b[H\x1b[J", "\x1b[m"},
    };
    const std::string report =
        (std::filesystem::temp_directory_path() / ("left-screen-" + std::to_string(getpid())))
            .string();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.term) + ", key " + c.key);
        PtyProcess process(testing::programOptions({VORLASK_TERMINAL_DRIVER, report}, c.term));
        ASSERT_TRUE(process.waitUntil(
            [&] { return process.pty().output().find("DRIVER READY") != std::string::npos; },
            5s));
        process.pty().type(c.key);
        ASSERT_TRUE(process.waitForExit(5s).has_value());
        expectLeftClearedInGreyOnBlack(process.pty().output(), "DRIVER READY", c.clear,
                                       c.greyOnBlack);
    }
    std::remove(report.c_str());
}

TEST(LeftScreen, WithAnAlternateScreenThePlayersOwnScreenComesBackUntouched) {
    const std::string report =
        (std::filesystem::temp_directory_path() / ("left-screen-alt-" + std::to_string(getpid())))
            .string();
    for (const char* key : {"q", "a"}) {
        SCOPED_TRACE(key);
        PtyProcess process(
            testing::programOptions({VORLASK_TERMINAL_DRIVER, report}, "xterm-256color"));
        ASSERT_TRUE(process.waitUntil(
            [&] { return process.pty().output().find("DRIVER READY") != std::string::npos; },
            5s));
        process.pty().type(key);
        ASSERT_TRUE(process.waitForExit(5s).has_value());
        const std::string& output = process.pty().output();
        const std::size_t left = output.rfind("\x1b[?1049l");
        ASSERT_NE(left, std::string::npos);
        const std::string after = output.substr(left);
        EXPECT_EQ(after.find("\x1b[2J"), std::string::npos) << after;
        EXPECT_EQ(TerminalOutput(after).text(), "") << after;
    }
    std::remove(report.c_str());
}

}  // namespace
}  // namespace vorlask
