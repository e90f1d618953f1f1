#include "console/terminal/Terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "console/Placement.h"
#include "console/SteadyNow.h"
#include "console/terminal/CursesPresenter.h"
#include "console/terminal/TerminalLocale.h"
#include "console/terminal/TerminalProbe.h"
#include "console/terminal/TerminalSignals.h"
#include "console/terminal/TerminalType.h"

namespace vorlask {

namespace {

// Resizes closer together than this are one burst; within a burst the size is looked at
// again no more often than this.
constexpr std::chrono::milliseconds kResizeQuiet{100};

}  // namespace

std::unique_ptr<Terminal> Terminal::open(std::string& error, bool mouse) {
    if (!standardDescriptorsAreTerminal(error)) {
        return nullptr;
    }
    const char* term = std::getenv("TERM");
    return openOn(STDIN_FILENO, STDOUT_FILENO, term != nullptr ? term : "", error, mouse);
}

std::unique_ptr<Terminal> Terminal::openOn(int inputFd, int outputFd, const std::string& term,
                                           std::string& error, bool mouse) {
    if (isatty(inputFd) == 0 || isatty(outputFd) == 0) {
        error = "the game's input and output must be a terminal";
        return nullptr;
    }
    if (term.empty()) {
        error = "TERM is not set, so the terminal type is unknown";
        return nullptr;
    }
    std::unique_ptr<Terminal> terminal(new Terminal(inputFd, outputFd));
    if (!terminal->start(term, mouse, error)) {
        return nullptr;
    }
    return terminal;
}

Terminal::Terminal(int inputFd, int outputFd) : TerminalInput(inputFd, outputFd) {}

bool Terminal::start(const std::string& term, bool mouse, std::string& error) {
    if (!takeOver(error)) {
        return false;
    }
    // A terminal is asked what it shows only once its type is known to be one that draws the
    // game; without the question, curses' start finds that out, and reads the type once.
    bool unusable = false;
    const GlyphSet glyphs = chooseTerminalLocale([&] {
        if (!TerminalType::usable(term, outputFd(), error)) {
            unusable = true;
            return false;
        }
        std::string typedAhead;
        const bool utf8 = terminalShowsUtf8(inputFd(), outputFd(), typedAhead);
        feed(typedAhead);
        return utf8;
    });
    if (unusable) {
        return false;
    }
    presenter_ = CursesPresenter::start(inputFd(), outputFd(), term, glyphs, error);
    if (!presenter_) {
        return false;
    }
    takeMouse(mouse, presenter_->resetBytes());
    window_ = std::make_unique<CellWindow>(*presenter_, "terminal", presenter_->rows(),
                                           presenter_->columns());
    takeSize();
    startReading(std::make_unique<KeyWaiter>(source(), *window_));
    return true;
}

Terminal::~Terminal() {
    handBack(EXIT_SUCCESS);
    presenter_.reset();
}

void Terminal::writeWithNextFrame(std::string_view bytes) {
    if (presenter_) {
        presenter_->writeWithNextFrame(bytes);
    } else {
        TerminalInput::writeWithNextFrame(bytes);
    }
}

void Terminal::writeHeldOutput() {
    if (presenter_) {
        presenter_->writeHeldOutput();
    }
}

void Terminal::handOver() {
    if (presenter_) {
        presenter_->suspend();
    }
}

void Terminal::handBackAtEnd(int status) {
    if (!presenter_) {
        giveBack();
        return;
    }
    signals().handBackWithin([this] { giveBack(); }, status);
}

void Terminal::present(const Screen& screen) {
    lastScreen_ = &screen;
    // In the background the screen is drawn once the terminal is ours again.
    if (!inBackground() && window_) {
        window_->present(screen);
    }
}

std::optional<PointerPress> Terminal::pressAt(int row, int column) const {
    return window_->pressAt(row, column);
}

void Terminal::noteResize() {
    const TimePoint now = steadyNow();
    const bool inBurst = lastResize_ && now - *lastResize_ < kResizeQuiet;
    lastResize_ = now;
    if (inBackground()) {
        return;
    }
    // The first resize of a burst is drawn at once, whatever its size: the terminal may have
    // lost the screen. The rest of the burst is drawn once, and only if the size changed;
    // a long burst (a window dragged) a few times a second.
    if (!inBurst) {
        takeSize();
    } else if (!resizeDue_) {
        resizeDue_ = now + kResizeQuiet;
    }
}

void Terminal::takeSizeIfChanged() {
    resizeDue_.reset();
    if (!inBackground() && windowSize() != takenSize_) {
        takeSize();
    }
}

std::optional<Terminal::Size> Terminal::windowSize() const {
    winsize size{};
    if (ioctl(outputFd(), TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
        return std::nullopt;
    }
    return Size{std::min<int>(size.ws_row, Placement::kMostRows),
                std::min<int>(size.ws_col, Placement::kMostColumns)};
}

void Terminal::takeSize() {
    resizeDue_.reset();
    if (!window_) {
        return;
    }
    takenSize_ = windowSize();
    if (takenSize_) {
        presenter_->resize(takenSize_->rows, takenSize_->columns);
        window_->resize(takenSize_->rows, takenSize_->columns);
    }
    if (lastScreen_ != nullptr) {
        window_->present(*lastScreen_);
    }
}

}  // namespace vorlask
