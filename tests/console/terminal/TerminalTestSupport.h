#pragma once

#include <unistd.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "console/terminal/Terminal.h"
#include "console/terminal/TerminalProbe.h"
#include "console/terminal/TerminalType.h"
#include "tests/pty/PseudoTerminal.h"
#include "tests/pty/TerminalOutputParser.h"
#include "tests/support/Needs.h"

namespace vorlask::testing {

// A terminal type the tests use: ncurses-base has only the commonest, ncurses-term the rest.
inline Need terminalType(const std::string& term) {
    const std::set<std::string> base = {"linux", "vt100", "xterm", "xterm-256color"};
    std::string error;
    return {TerminalType::usable(term, STDOUT_FILENO, error), "the terminal type " + term,
            base.count(term) != 0 ? "ncurses-base" : "ncurses-term"};
}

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
    // `answer` (none if empty). The answer is typed before the question is asked, so that what
    // the terminal is taken for cannot depend on how soon the answer comes.
    Terminal& open(const std::string& term = "xterm-256color",
                   const std::string& answer = utf8Answer()) {
        if (!answer.empty()) {
            pty.typeAhead(answer);
        }
        std::string error;
        terminal = Terminal::openOn(pty.slave(), pty.slave(), term, error);
        if (!terminal) {
            ADD_FAILURE() << error;
            std::abort();
        }
        return *terminal;
    }

    // Where a UTF-8 terminal's cursor is after the question, one column a character.
    static std::string utf8Answer() { return cursorReport(1, kUtf8AnswerColumn); }

    PseudoTerminal pty;
    std::unique_ptr<Terminal> terminal;

private:
    std::map<std::string, std::string> saved_;
};

}  // namespace vorlask::testing
