// What the terminal shows once the program has ended: on a terminal without an alternate
// screen, the game's screen must not stay behind, however the program ends.

#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "tests/console/terminal/ProgramOnPty.h"
#include "tests/console/terminal/TerminalTestSupport.h"
#include "tests/pty/PseudoTerminal.h"
#include "tests/pty/TerminalOutputParser.h"

namespace vorlask {
namespace {

using namespace std::chrono_literals;
using testing::PtyProcess;
using testing::TerminalOutputParser;

// Whether the bytes hold a sequence that moves the cursor (ESC [ digits H, A to D, d, f, G).
bool movesCursor(std::string_view bytes) {
    for (std::size_t at = bytes.find("\x1b["); at != std::string_view::npos;
         at = bytes.find("\x1b[", at + 1)) {
        std::size_t end = at + 2;
        while (end < bytes.size() &&
               ((bytes[end] >= '0' && bytes[end] <= '9') || bytes[end] == ';')) {
            ++end;
        }
        if (end < bytes.size() &&
            std::string_view("HfABCDdG").find(bytes[end]) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

// Checks that after the program's last text the screen was cleared in grey on black, and
// that nothing was written nor the cursor moved after that.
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
    EXPECT_EQ(TerminalOutputParser(after).text(), "") << after;
    EXPECT_FALSE(movesCursor(after)) << after;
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
        VORLASK_NEED(testing::terminalType(c.term));
        PtyProcess process(testing::programOptions({VORLASK_TERMINAL_DRIVER, report}, c.term));
        ASSERT_TRUE(process.waitUntil(
            [&] { return process.pty().output().find("DRIVER READY") != std::string::npos; }, 5s));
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
            [&] { return process.pty().output().find("DRIVER READY") != std::string::npos; }, 5s));
        process.pty().type(key);
        ASSERT_TRUE(process.waitForExit(5s).has_value());
        const std::string& output = process.pty().output();
        const std::size_t left = output.rfind("\x1b[?1049l");
        ASSERT_NE(left, std::string::npos);
        const std::string after = output.substr(left);
        EXPECT_EQ(after.find("\x1b[2J"), std::string::npos) << after;
        EXPECT_EQ(TerminalOutputParser(after).text(), "") << after;
    }
    std::remove(report.c_str());
}

}  // namespace
}  // namespace vorlask
