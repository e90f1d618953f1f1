#include "console/terminal/Terminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "console/Placement.h"
#include "console/terminal/CursesPresenter.h"
#include "console/terminal/MouseReports.h"
#include "console/terminal/TerminalLocale.h"
#include "console/terminal/TerminalModes.h"
#include "console/terminal/TerminalOutput.h"
#include "console/terminal/TerminalProbe.h"
#include "console/terminal/TerminalSignals.h"
#include "console/terminal/TerminalType.h"

namespace vorlask {

namespace {

using SteadyClock = std::chrono::steady_clock;

// The terminal went away (hang-up, end of input): end as a hang-up signal would.
constexpr int kHangUpStatus = 128 + SIGHUP;
constexpr std::size_t kReadSize = 256;
// Resizes closer together than this are one burst; within a burst the size is looked at
// again no more often than this.
constexpr std::chrono::milliseconds kResizeQuiet{100};
// How often a program continued in the background looks whether it is in the foreground again.
constexpr std::chrono::milliseconds kBackgroundLook{500};
// Handing the terminal over, the line end still owed waits for a terminal that takes no
// output only this long (milliseconds).
constexpr int kLineEndWithin = 100;

// A poll timeout in whole milliseconds, rounded up so that a wait never ends before its time.
int pollTimeout(SteadyClock::duration left) {
    using Milliseconds = std::chrono::duration<std::int64_t, std::milli>;
    const auto milliseconds = std::chrono::ceil<Milliseconds>(left).count();
    return static_cast<int>(std::clamp<std::int64_t>(milliseconds, 0, 60'000));
}

// Both are the terminal, which the keys come from and the program hands back.
bool standardDescriptorsAreTerminal(std::string& error) {
    if (isatty(STDIN_FILENO) == 0) {
        error = "standard input is not a terminal; start the game in a terminal";
        return false;
    }
    if (isatty(STDOUT_FILENO) == 0) {
        error = "standard output is not a terminal; start the game in a terminal";
        return false;
    }
    return true;
}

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

std::unique_ptr<Terminal> Terminal::openForLines(std::string& error) {
    if (!standardDescriptorsAreTerminal(error)) {
        return nullptr;
    }
    std::unique_ptr<Terminal> terminal(new Terminal(STDIN_FILENO, STDOUT_FILENO));
    if (!terminal->startForLines(error)) {
        return nullptr;
    }
    return terminal;
}

Terminal::Terminal(int inputFd, int outputFd)
    : inputFd_(inputFd), outputFd_(outputFd), decoder_(escDelayFrom(std::getenv("ESCDELAY"))) {}

bool Terminal::takeOver(std::string& error) {
    modes_ = std::make_unique<TerminalModes>(inputFd_, outputFd_);
    if (!modes_->saved()) {
        error = "cannot read the terminal's modes";
        return false;
    }
    // Before curses starts, so that curses installs no handlers of its own.
    signals_ = std::make_unique<TerminalSignals>();
    if (!signals_->ok()) {
        error = "cannot set up the signal handling";
        return false;
    }
    // The question to the terminal and curses' start change the modes already.
    signals_->armEmergencyRestore(outputFd_, {}, *modes_);
    return true;
}

bool Terminal::startForLines(std::string& error) {
    if (!takeOver(error)) {
        return false;
    }
    lines_.emplace();
    waiter_ = std::make_unique<KeyWaiter>(static_cast<InputSource&>(*this));
    modes_->takeKeys();
    return true;
}

bool Terminal::start(const std::string& term, bool mouse, std::string& error) {
    if (!takeOver(error)) {
        return false;
    }
    if (!TerminalType::usable(term, outputFd_, error)) {
        return false;
    }
    const GlyphSet glyphs = chooseTerminalLocale([this] {
        std::string typedAhead;
        const bool utf8 = terminalShowsUtf8(inputFd_, outputFd_, typedAhead);
        decoder_.feed(typedAhead, SteadyClock::now());
        return utf8;
    });
    presenter_ = CursesPresenter::start(inputFd_, outputFd_, term, glyphs, error);
    if (!presenter_) {
        return false;
    }
    mouse_ = mouse && mouse_reports::reportedByTerminal();
    decoder_.keepPresses(mouse_);
    signals_->armEmergencyRestore(
        outputFd_, std::string(mouse_ ? mouse_reports::kOff : "") + presenter_->resetBytes(),
        *modes_);
    window_ = std::make_unique<CellWindow>(*presenter_, "terminal", presenter_->rows(),
                                           presenter_->columns());
    waiter_ = std::make_unique<KeyWaiter>(static_cast<InputSource&>(*this), *window_);
    takeSize();
    modes_->takeKeys();
    reportMouse(true);
    return true;
}

Terminal::~Terminal() {
    handBack(EXIT_SUCCESS);
    presenter_.reset();
    signals_.reset();
}

void Terminal::handBack(int status) {
    if (handedBack_) {
        return;
    }
    handedBack_ = true;
    if (signals_ && (background_ || handedOver_ || !inForeground())) {
        // The terminal is the shell's now (or already as it was): nothing to give back.
        signals_->disarmEmergencyRestore();
        return;
    }
    if (!signals_ || !presenter_) {
        if (lines_) {
            writeWithin(outputFd_, lines_->close(), kLineEndWithin);
        }
        if (modes_) {
            modes_->restore();
        }
        return;
    }
    signals_->handBackWithin(
        [this] {
            reportMouse(false);
            presenter_->suspend();
            modes_->restore();
        },
        status);
}

void Terminal::endProgram(int status) {
    handBack(status);
    std::exit(status);
}

PcKey Terminal::readKey() { return waiter_->readKey(); }

std::optional<PcKey> Terminal::pollKey() { return waiter_->pollKey(); }

PlayerInput Terminal::readInput() { return waiter_->readInput(); }

std::optional<PlayerInput> Terminal::pollInput() { return waiter_->pollInput(); }

void Terminal::waitForKey() { waiter_->waitForKey(); }

bool Terminal::keyWaiting() { return waiter_->keyWaiting(); }

float Terminal::secondsSinceMidnight() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec +
                           static_cast<double>(now.tv_nsec) / 1e9;
    return dayReading(seconds);
}

void Terminal::pause(double seconds) { waiter_->pause(seconds); }

void Terminal::present(const Screen& screen) {
    lastScreen_ = &screen;
    // In the background the screen is drawn once the terminal is ours again.
    if (!background_ && window_) {
        window_->present(screen);
    }
}

void Terminal::say(const Utterance& utterance) {
    if (!lines_) {
        return;
    }
    // In the background the words wait, as a drawing would, until the terminal is ours.
    if (background_) {
        heldLines_ += lines_->next(utterance);
    } else {
        printLines(lines_->next(utterance));
    }
}

void Terminal::printLines(const std::string& text) { writeWithin(outputFd_, text, -1); }

bool Terminal::takeDecoded(KeyQueue& keys) {
    decoder_.tick(SteadyClock::now());
    bool any = false;
    while (decoder_.hasInput()) {
        const KeyDecoder::Input input = decoder_.takeInput();
        if (const auto* key = std::get_if<PcKey>(&input)) {
            keys.push(*key);
            any = true;
        } else {
            // The report counts the terminal's cells from 1, the window from 0.
            const auto& press = std::get<MousePress>(input);
            if (const auto onGame = window_->pressAt(press.row - 1, press.column - 1)) {
                keys.push(*onGame);
                any = true;
            }
        }
    }
    return any;
}

void Terminal::reportMouse(bool on) const {
    if (mouse_) {
        writeWithin(outputFd_, on ? mouse_reports::kOn : mouse_reports::kOff, -1);
    }
}

void Terminal::awaitInput(std::optional<TimePoint> until, KeyQueue& keys) {
    if (takeDecoded(keys)) {
        return;
    }
    const TimePoint now = SteadyClock::now();
    std::optional<TimePoint> wake = decoder_.deadline();
    if (until && (!wake || *until < *wake)) {
        wake = until;
    }
    if (resizeDue_ && (!wake || *resizeDue_ < *wake)) {
        wake = resizeDue_;
    }
    // In the background the keys are not read (that would stop the program), and whether
    // the terminal came back is looked at now and then.
    if (background_ && (!wake || now + kBackgroundLook < *wake)) {
        wake = now + kBackgroundLook;
    }
    pollfd watched[] = {{signals_->fd(), POLLIN, 0}, {inputFd_, POLLIN, 0}};
    signals_->setWaiting(true);
    const int ready = poll(watched, background_ ? 1 : 2, wake ? pollTimeout(*wake - now) : -1);
    const int pollError = errno;
    // From here on a signal that ends the program does so on the spot; those noted before
    // are all taken now.
    signals_->setWaiting(false);
    actOnSignals();
    if (background_ && inForeground()) {
        comeBack();
    }
    if (resizeDue_ && SteadyClock::now() >= *resizeDue_) {
        takeSizeIfChanged();
    }
    if (ready < 0 && pollError != EINTR) {
        endProgram(kHangUpStatus);
    }
    if (ready > 0 && !background_) {
        if ((watched[1].revents & POLLIN) != 0) {
            readTerminal();
        } else if ((watched[1].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
            endProgram(kHangUpStatus);
        }
    }
    takeDecoded(keys);
}

void Terminal::readTerminal() {
    char buffer[kReadSize];
    const ssize_t got = read(inputFd_, buffer, sizeof buffer);
    if (got > 0) {
        decoder_.feed(std::string_view(buffer, static_cast<std::size_t>(got)), SteadyClock::now());
        return;
    }
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) {
        return;
    }
    // 0 is the end of input; EIO a terminal that hung up.
    endProgram(kHangUpStatus);
}

void Terminal::actOnSignals() {
    bool continued = false;
    for (;;) {
        const std::vector<int> signals = signals_->take();
        if (signals.empty()) {
            break;
        }
        bool stop = false;
        for (const int signal : signals) {
            switch (signal) {
                case SIGWINCH:
                    noteResize();
                    break;
                case SIGTSTP:
                    stop = true;
                    break;
                case SIGCONT:
                    continued = true;
                    break;
                default:
                    endProgram(128 + signal);
            }
        }
        if (stop) {
            // The continue that ends the stop is taken with what else came meanwhile.
            suspend();
            continued = true;
        }
    }
    if (continued) {
        comeBack();
    }
}

void Terminal::suspend() {
    if (!background_) {
        reportMouse(false);
        if (presenter_) {
            presenter_->suspend();
        } else {
            writeWithin(outputFd_, lines_->close(), kLineEndWithin);
        }
        modes_->restore();
        handedOver_ = true;
    }
    signals_->stopProcess();
}

void Terminal::comeBack() {
    // Continued after a stop, ours or not: whatever ran meanwhile may have drawn over the
    // screen or changed the modes. But the terminal is ours only in the foreground.
    if (!inForeground()) {
        background_ = true;
        return;
    }
    background_ = false;
    handedOver_ = false;
    takeSize();
    modes_->takeKeys();
    reportMouse(true);
    if (lines_) {
        printLines(heldLines_.empty() ? lines_->again() : heldLines_);
        heldLines_.clear();
    }
}

void Terminal::noteResize() {
    const TimePoint now = SteadyClock::now();
    const bool inBurst = lastResize_ && now - *lastResize_ < kResizeQuiet;
    lastResize_ = now;
    if (background_) {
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
    if (!background_ && windowSize() != takenSize_) {
        takeSize();
    }
}

bool Terminal::inForeground() const { return inForegroundOf(outputFd_); }

std::optional<Terminal::Size> Terminal::windowSize() const {
    winsize size{};
    if (ioctl(outputFd_, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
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
