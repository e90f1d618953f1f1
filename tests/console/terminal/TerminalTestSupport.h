#pragma once

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "console/terminal/Terminal.h"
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

    Terminal& open(const std::string& term = "xterm-256color") {
        std::string error;
        terminal = Terminal::openOn(pty.slave(), pty.slave(), term, error);
        if (!terminal) {
            ADD_FAILURE() << error;
            std::abort();
        }
        return *terminal;
    }

    PseudoTerminal pty;
    std::unique_ptr<Terminal> terminal;

private:
    std::map<std::string, std::string> saved_;
};

}  // namespace vorlask::testing
