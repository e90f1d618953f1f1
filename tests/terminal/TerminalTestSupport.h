/*
 * Gives terminal tests a controlled setting and a way to read back the colours sent. The fixture
 * clears the locale and escape-delay variables before each test, opens a Terminal on the slave end
 * on request, and puts the environment back afterwards.
 */
#pragma once

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "console/Terminal.h"
#include "tests/terminal/PseudoTerminal.h"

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
        // The terminal goes first, while the pseudo-terminal it was opened on still exists.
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
            // The function returns a reference, so without a terminal there is nothing to give
            // back.
            std::abort();
        }
        return *terminal;
    }

    PseudoTerminal pty;
    std::unique_ptr<Terminal> terminal;

private:
    std::map<std::string, std::string> saved_;
};

// The parameters of every colour and attribute sequence (ESC [ ... m) in the bytes.
inline std::set<int> sgrParameters(const std::string& bytes) {
    std::set<int> parameters;
    static const std::regex sgr("\x1b\\[([0-9;]*)m");
    for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), sgr);
         it != std::sregex_iterator(); ++it) {
        const std::string list = (*it)[1];
        std::size_t start = 0;
        // With <=, an empty list still gets one pass, so ESC [ m yields 0, the reset it stands
        // for. "1;;31" yields 0, 1 and 31: the empty middle entry counts as 0, and the last one
        // ends at the list's size because find returns npos.
        while (start <= list.size()) {
            const std::size_t end = std::min(list.find(';', start), list.size());
            parameters.insert(end == start ? 0 : std::stoi(list.substr(start, end - start)));
            start = end + 1;
        }
    }
    return parameters;
}

}  // namespace vorlask::testing
