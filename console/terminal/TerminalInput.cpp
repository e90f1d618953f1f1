#include "console/terminal/TerminalInput.h"

#include <poll.h>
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

#include "console/SteadyNow.h"
#include "console/terminal/MouseReports.h"
#include "console/terminal/TerminalModes.h"
#include "console/terminal/TerminalOutput.h"
#include "console/terminal/TerminalProbe.h"
#include "console/terminal/TerminalSignals.h"

namespace vorlask {

namespace {

using SteadyClock = std::chrono::steady_clock;

// The terminal went away (hang-up, end of input): end as a hang-up signal would.
constexpr int kHangUpStatus = 128 + SIGHUP;
constexpr std::size_t kReadSize = 256;
// How often a program continued in the background looks whether it is in the foreground again.
constexpr std::chrono::milliseconds kBackgroundLook{500};

// A poll timeout in whole milliseconds, rounded up so that a wait never ends before its time.
int pollTimeout(SteadyClock::duration left) {
    using Milliseconds = std::chrono::duration<std::int64_t, std::milli>;
    const auto milliseconds = std::chrono::ceil<Milliseconds>(left).count();
    return static_cast<int>(std::clamp<std::int64_t>(milliseconds, 0, 60'000));
}

}  // namespace

bool TerminalInput::standardDescriptorsAreTerminal(std::string& error) {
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

TerminalInput::TerminalInput(int inputFd, int outputFd)
    : inputFd_(inputFd), outputFd_(outputFd), decoder_(escDelayFrom(std::getenv("ESCDELAY"))) {}

TerminalInput::~TerminalInput() = default;

bool TerminalInput::takeOver(std::string& error) {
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

void TerminalInput::takeMouse(bool mouse, const std::string& resetBytes) {
    mouse_ = mouse && mouse_reports::reportedByTerminal();
    decoder_.keepPresses(mouse_);
    signals_->armEmergencyRestore(
        outputFd_, std::string(mouse_ ? mouse_reports::kOff : "") + resetBytes, *modes_);
}

void TerminalInput::feed(std::string_view typedAhead) { decoder_.feed(typedAhead, steadyNow()); }

void TerminalInput::startReading(std::unique_ptr<KeyWaiter> waiter) {
    readThrough(std::move(waiter));
    modes_->takeKeys();
    reportMouse(true);
}

void TerminalInput::handBack(int status) {
    if (handedBack_) {
        return;
    }
    handedBack_ = true;
    if (signals_ && (background_ || handedOver_ || !inForeground())) {
        // The terminal is the shell's now (or already as it was): nothing to give back.
        signals_->disarmEmergencyRestore();
        return;
    }
    handBackAtEnd(status);
}

void TerminalInput::handBackAtEnd(int status) {
    static_cast<void>(status);
    giveBack();
}

void TerminalInput::giveBack() {
    writeHeldOutput();
    reportMouse(false);
    handOver();
    if (modes_) {
        modes_->restore();
    }
}

std::optional<PointerPress> TerminalInput::pressAt(int row, int column) const {
    static_cast<void>(row);
    static_cast<void>(column);
    return std::nullopt;
}

void TerminalInput::endProgram(int status) {
    handBack(status);
    std::exit(status);
}

float TerminalInput::secondsSinceMidnight() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec +
                           static_cast<double>(now.tv_nsec) / 1e9;
    return dayReading(seconds);
}

bool TerminalInput::takeDecoded(KeyQueue& keys) {
    decoder_.tick(steadyNow());
    bool any = false;
    while (decoder_.hasInput()) {
        const KeyDecoder::Input input = decoder_.takeInput();
        if (const auto* key = std::get_if<PcKey>(&input)) {
            keys.push(*key);
            any = true;
        } else {
            // The report counts the terminal's cells from 1, the shown game from 0.
            const auto& press = std::get<MousePress>(input);
            if (const auto onGame = pressAt(press.row - 1, press.column - 1)) {
                keys.push(*onGame);
                any = true;
            }
        }
    }
    return any;
}

void TerminalInput::writeWithNextFrame(std::string_view bytes) {
    writeWithin(outputFd_, bytes, -1);
}

void TerminalInput::reportMouse(bool on) {
    if (!mouse_) {
        return;
    }
    if (on) {
        writeWithNextFrame(mouse_reports::kOn);
    } else {
        writeWithin(outputFd_, mouse_reports::kOff, -1);
    }
}

void TerminalInput::awaitInput(std::optional<TimePoint> until, KeyQueue& keys) {
    if (takeDecoded(keys)) {
        return;
    }
    const TimePoint now = steadyNow();
    std::optional<TimePoint> wake = decoder_.deadline();
    if (until && (!wake || *until < *wake)) {
        wake = until;
    }
    if (const auto look = lookAgainAt(); look && (!wake || *look < *wake)) {
        wake = look;
    }
    // In the background the keys are not read (that would stop the program), and whether
    // the terminal came back is looked at now and then.
    if (background_ && (!wake || now + kBackgroundLook < *wake)) {
        wake = now + kBackgroundLook;
    }
    const int timeout = wake ? pollTimeout(*wake - now) : -1;
    // A look whether a key is there waits for nothing; anything longer does not keep bytes.
    if (timeout != 0) {
        writeHeldOutput();
    }
    pollfd watched[] = {{signals_->fd(), POLLIN, 0}, {inputFd_, POLLIN, 0}};
    signals_->setWaiting(true);
    const int ready = poll(watched, background_ ? 1 : 2, timeout);
    const int pollError = errno;
    // From here on a signal that ends the program does so on the spot; those noted before
    // are all taken now.
    signals_->setWaiting(false);
    actOnSignals();
    if (background_ && inForeground()) {
        comeBack();
    }
    if (const auto look = lookAgainAt(); look && steadyNow() >= *look) {
        lookAgain();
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

void TerminalInput::readTerminal() {
    char buffer[kReadSize];
    const ssize_t got = read(inputFd_, buffer, sizeof buffer);
    if (got > 0) {
        decoder_.feed(std::string_view(buffer, static_cast<std::size_t>(got)), steadyNow());
        return;
    }
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) {
        return;
    }
    // 0 is the end of input; EIO a terminal that hung up.
    endProgram(kHangUpStatus);
}

void TerminalInput::actOnSignals() {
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

void TerminalInput::suspend() {
    if (!background_) {
        giveBack();
        handedOver_ = true;
    }
    signals_->stopProcess();
}

void TerminalInput::comeBack() {
    // Continued after a stop, ours or not: whatever ran meanwhile may have drawn over the
    // screen or changed the modes. But the terminal is ours only in the foreground.
    if (!inForeground()) {
        background_ = true;
        return;
    }
    background_ = false;
    handedOver_ = false;
    takeBack();
    modes_->takeKeys();
    reportMouse(true);
}

bool TerminalInput::inForeground() const { return inForegroundOf(outputFd_); }

}  // namespace vorlask
