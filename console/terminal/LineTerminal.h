#pragma once

#include <memory>
#include <string>

#include "console/PlainLines.h"
#include "console/terminal/TerminalInput.h"

namespace vorlask {

// The player's terminal with the game told in lines rather than drawn: what the game says is
// printed as plain lines, with no terminal type, curses or escape sequence needed.
class LineTerminal final : public TerminalInput {
public:
    // The real terminal on standard input/output; nullptr, with one clear line in `error`,
    // when either is not a terminal.
    static std::unique_ptr<LineTerminal> open(std::string& error);
    ~LineTerminal() override;  // hands the terminal back exactly as it was

    // The words say it all.
    void present(const Screen& screen) override { static_cast<void>(screen); }
    // Prints the words; in the background they wait until the terminal is ours again.
    void say(const Utterance& utterance) override;

private:
    LineTerminal(int inputFd, int outputFd) : TerminalInput(inputFd, outputFd) {}

    void handOver() override;
    void takeBack() override;
    void print(const std::string& text) const;

    PlainLines lines_;
    std::string held_;
};

}  // namespace vorlask
