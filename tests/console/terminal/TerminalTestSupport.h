#pragma once

#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include <gtest/gtest.h>

#include "console/terminal/Terminal.h"
#include "console/terminal/TerminalProbe.h"
#include "tests/pty/PseudoTerminal.h"
#include "tests/pty/TerminalOutput.h"

namespace vorlask::testing {

// A Terminal on a pseudo-terminal of this process, with no locale chosen, as in a bare shell.
class TerminalOnPty : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"LANG", "LC_ALL", "LC_CTYPE", "ESCDELAY"}) {
            if (const char* value = std::getenv(name)) {
                saved_[name] = value;
            }
            unsetenv(name);
        }
    }
    void TearDown() override {
        terminal.reset();
        for (const auto& [name, value] : saved_) {
            setenv(name.c_str(), value.c_str(), 1);
        }
    }

    // Opens the terminal as a UTF-8 terminal would take it: asked where its cursor is, it sends
    // `answer` (none if empty).
    Terminal& open(const std::string& term = "xterm-256color",
                   const std::string& answer = utf8Answer()) {
        std::string error;
        std::atomic<bool> opened = false;
        std::thread emulator([&] {
            pty.readFor(std::chrono::seconds(5), [&](const std::string& output) {
                return opened || output.find(kCursorQuestion) != std::string::npos;
            });
            if (!answer.empty() && pty.output().find(kCursorQuestion) != std::string::npos) {
                pty.type(answer);
            }
        });
        terminal = Terminal::openOn(pty.slave(), pty.slave(), term, error);
        opened = true;
        emulator.join();
        if (!terminal) {
            ADD_FAILURE() << error;
            std::abort();
        }
        return *terminal;
    }

    static constexpr std::string_view kCursorQuestion = "\x1b[6n";
    // Where a UTF-8 terminal's cursor is after the question, one column a character.
    static std::string utf8Answer() { return cursorReport(1, kUtf8AnswerColumn); }

    PseudoTerminal pty;
    std::unique_ptr<Terminal> terminal;

private:
    std::map<std::string, std::string> saved_;
};

}  // namespace vorlask::testing
