#include "console/terminal/Terminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <ctime>

#include "console/terminal/CursesPresenter.h"
#include "console/terminal/TerminalLocale.h"
#include "console/terminal/TerminalModes.h"
#include "console/terminal/TerminalProbe.h"
#include "console/terminal/TerminalSignals.h"
#include "console/terminal/TerminalType.h"

namespace vorlask {

namespace {

using SteadyClock = std::chrono::steady_clock;

// The terminal went away (hang-up, end of input): end as a hang-up signal would.
constexpr int kHangUpStatus = 128 + SIGHUP;
constexpr std::size_t kReadSize = 256;

timespec toTimespec(SteadyClock::duration left) {
    const auto nanoseconds = std::max<std::int64_t>(
        0, std::chrono::duration_cast<std::chrono::nanoseconds>(left).count());
    return timespec{static_cast<time_t>(nanoseconds / 1'000'000'000),
                    static_cast<long>(nanoseconds % 1'000'000'000)};
}

}  // namespace

// Curses keeps some memory for the life of the process (and leaks a little when a terminal
// type is unknown); the leak checker of a sanitized build must not count that as ours.
#if defined(__SANITIZE_ADDRESS__)
#define VORLASK_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORLASK_LEAK_CHECKED 1
#endif
#endif
#ifdef VORLASK_LEAK_CHECKED
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libncursesw.so\nleak:libtinfo.so\n";
}
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

std::unique_ptr<Terminal> Terminal::open(std::string& error) {
    if (isatty(STDIN_FILENO) == 0) {
        error = "standard input is not a terminal; start the game in a terminal";
        return nullptr;
    }
    if (isatty(STDOUT_FILENO) == 0) {
        error = "standard output is not a terminal; start the game in a terminal";
        return nullptr;
    }
    const char* term = std::getenv("TERM");
    if (term == nullptr || *term == '\0') {
        error = "TERM is not set, so the terminal type is unknown";
        return nullptr;
    }
    return openOn(STDIN_FILENO, STDOUT_FILENO, term, error);
}

std::unique_ptr<Terminal> Terminal::openOn(int inputFd, int outputFd, const std::string& term,
                                           std::string& error) {
    if (isatty(inputFd) == 0 || isatty(outputFd) == 0) {
        error = "the game's input and output must be a terminal";
        return nullptr;
    }
    if (term.empty()) {
        error = "TERM is not set, so the terminal type is unknown";
        return nullptr;
    }
    std::unique_ptr<Terminal> terminal(new Terminal(inputFd, outputFd));
    if (!terminal->start(term, error)) {
        return nullptr;
    }
    return terminal;
}

Terminal::Terminal(int inputFd, int outputFd)
    : inputFd_(inputFd), outputFd_(outputFd), decoder_(escDelayFrom(std::getenv("ESCDELAY"))) {}

bool Terminal::start(const std::string& term, std::string& error) {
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
    modes_->takeKeys();
    signals_->armEmergencyRestore(outputFd_, presenter_->resetBytes(), *modes_);
    return true;
}

Terminal::~Terminal() {
    handBack();
    presenter_.reset();
    signals_.reset();
}

void Terminal::handBack() {
    if (handedBack_) {
        return;
    }
    handedBack_ = true;
    if (signals_) {
        signals_->disarmEmergencyRestore();
    }
    if (presenter_) {
        presenter_->suspend();
    }
    if (modes_) {
        modes_->restore();
    }
}

void Terminal::endProgram(int status) {
    handBack();
    std::exit(status);
}

std::string Terminal::readKey() {
    wait(std::nullopt, true);
    return key::readKeyText(decoder_.takeKey());
}

std::string Terminal::pollKey() {
    if (!wait(SteadyClock::now(), true)) {
        return {};
    }
    return key::polledKeyText(decoder_.takeKey());
}

void Terminal::waitForKey() { wait(std::nullopt, true); }

float Terminal::secondsSinceMidnight() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec +
                           static_cast<double>(now.tv_nsec) / 1e9;
    // Rounding to single precision must not reach the next midnight.
    return std::min(static_cast<float>(seconds), std::nextafter(kSecondsPerDay, 0.0f));
}

void Terminal::pause(double seconds) {
    const auto length = std::chrono::duration_cast<SteadyClock::duration>(
        std::chrono::duration<double>(std::max(0.0, seconds)));
    wait(SteadyClock::now() + length, false);
}

void Terminal::present(const Screen& screen) { presenter_->present(screen); }

bool Terminal::wait(std::optional<TimePoint> until, bool stopAtKey) {
    for (;;) {
        const TimePoint now = SteadyClock::now();
        decoder_.tick(now);
        if (stopAtKey && decoder_.hasKey()) {
            return true;
        }
        std::optional<TimePoint> wake = decoder_.deadline();
        if (until && (!wake || *until < *wake)) {
            wake = until;
        }
        timespec timeout{};
        if (wake) {
            timeout = toTimespec(*wake - now);
        }
        pollfd watched[] = {{inputFd_, POLLIN, 0}, {signals_->fd(), POLLIN, 0}};
        const int ready = ppoll(watched, 2, wake ? &timeout : nullptr, nullptr);
        if (ready < 0 && errno != EINTR) {
            endProgram(kHangUpStatus);
        }
        if (ready > 0) {
            if ((watched[1].revents & POLLIN) != 0) {
                actOnSignals();
            }
            if ((watched[0].revents & POLLIN) != 0) {
                readInput();
            } else if ((watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
                endProgram(kHangUpStatus);
            }
        }
        if (until && SteadyClock::now() >= *until) {
            decoder_.tick(SteadyClock::now());
            return decoder_.hasKey();
        }
    }
}

void Terminal::readInput() {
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
    for (const int signal : signals_->take()) {
        switch (signal) {
            case SIGWINCH:
                takeSize();
                break;
            case SIGTSTP:
                suspend();
                break;
            case SIGCONT:
                // Continued after a stop we did not ask for: whatever ran meanwhile may have
                // drawn over the screen.
                presenter_->resume();
                modes_->takeKeys();
                break;
            default:
                endProgram(128 + signal);
        }
    }
}

void Terminal::suspend() {
    presenter_->suspend();
    modes_->restore();
    signals_->stopProcess();
    presenter_->resume();
    modes_->takeKeys();
}

void Terminal::takeSize() {
    winsize size{};
    if (ioctl(outputFd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        presenter_->resize(size.ws_row, size.ws_col);
    }
}

}  // namespace vorlask
