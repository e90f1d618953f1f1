#include "console/terminal/LineTerminal.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "console/terminal/TerminalOutput.h"

namespace vorlask {

namespace {

// Handing the terminal over, the line end still owed waits for a terminal that takes no
// output only this long (milliseconds).
constexpr int kLineEndWithin = 100;

}  // namespace

std::unique_ptr<LineTerminal> LineTerminal::open(std::string& error) {
    if (!standardDescriptorsAreTerminal(error)) {
        return nullptr;
    }
    std::unique_ptr<LineTerminal> terminal(new LineTerminal(STDIN_FILENO, STDOUT_FILENO));
    if (!terminal->takeOver(error)) {
        return nullptr;
    }
    terminal->startReading(std::make_unique<KeyWaiter>(terminal->source()));
    return terminal;
}

LineTerminal::~LineTerminal() { handBack(EXIT_SUCCESS); }

void LineTerminal::say(const Utterance& utterance) {
    // In the background the words wait, as a drawing would, until the terminal is ours.
    if (inBackground()) {
        held_ += lines_.next(utterance);
    } else {
        print(lines_.next(utterance));
    }
}

void LineTerminal::handOver() { writeWithin(outputFd(), lines_.close(), kLineEndWithin); }

void LineTerminal::takeBack() {
    print(held_.empty() ? lines_.again() : held_);
    held_.clear();
}

void LineTerminal::print(const std::string& text) const { writeWithin(outputFd(), text, -1); }

}  // namespace vorlask
