#include "console/terminal/TerminalSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>

#include "console/terminal/TerminalModes.h"

namespace vorlask {

namespace {

constexpr int kNotedSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH};
// Signals whose "ignore" the player's shell may have set on purpose (nohup, background jobs).
constexpr int kKeptIfIgnored[] = {SIGINT, SIGHUP, SIGQUIT, SIGTSTP};
constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr std::size_t kMostResetBytes = 512;

// What the handlers may touch: plain data only, set up before the handlers are installed.
volatile sig_atomic_t gNoteFd = -1;
struct sigaction gPrevious[NSIG];

struct EmergencyRestore {
    volatile sig_atomic_t armed = 0;
    int outputFd = -1;
    char bytes[kMostResetBytes] = {};
    std::size_t length = 0;
    std::optional<TerminalModes> modes;
};
EmergencyRestore gRestore;
std::terminate_handler gPreviousTerminate = nullptr;

void noteSignal(int signal) {
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signal);
    if (gNoteFd >= 0) {
        [[maybe_unused]] const auto written = write(gNoteFd, &byte, 1);
    }
    errno = savedErrno;
}

void restoreInHandler() {
    if (gRestore.armed == 0) {
        return;
    }
    gRestore.armed = 0;
    std::size_t done = 0;
    while (done < gRestore.length) {
        const ssize_t written =
            write(gRestore.outputFd, gRestore.bytes + done, gRestore.length - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            break;
        }
        done += static_cast<std::size_t>(written);
    }
    gRestore.modes->restore();
}

// Hands the terminal back, then lets whoever handled the signal before (the default action,
// or a sanitizer's report) have it.
void dieOf(int signal) {
    const int savedErrno = errno;
    restoreInHandler();
    sigaction(signal, &gPrevious[signal], nullptr);
    raise(signal);
    errno = savedErrno;
}

void terminateRestoringTerminal() {
    restoreInHandler();
    if (gPreviousTerminate != nullptr) {
        gPreviousTerminate();
    }
    std::abort();
}

template <std::size_t N>
bool contains(const int (&signals)[N], int signal) {
    return std::find(std::begin(signals), std::end(signals), signal) != std::end(signals);
}

}  // namespace

TerminalSignals::TerminalSignals() {
    int fds[2];
    if (pipe(fds) != 0) {
        return;
    }
    for (const int fd : fds) {
        fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | FD_CLOEXEC);
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    readFd_ = fds[0];
    writeFd_ = fds[1];
    gNoteFd = writeFd_;
    for (const int signal : kNotedSignals) {
        install(signal, noteSignal, contains(kKeptIfIgnored, signal));
    }
    for (const int signal : kFatalSignals) {
        install(signal, dieOf, false);
    }
    gPreviousTerminate = std::set_terminate(terminateRestoringTerminal);
}

TerminalSignals::~TerminalSignals() {
    disarmEmergencyRestore();
    if (readFd_ < 0) {
        return;
    }
    std::set_terminate(gPreviousTerminate);
    for (auto it = installed_.rbegin(); it != installed_.rend(); ++it) {
        sigaction(it->signal, &it->previous, nullptr);
    }
    gNoteFd = -1;
    close(readFd_);
    close(writeFd_);
}

void TerminalSignals::install(int signal, void (*handler)(int), bool unlessIgnored) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    struct sigaction previous {};
    if (sigaction(signal, nullptr, &previous) != 0) {
        return;
    }
    if (unlessIgnored && previous.sa_handler == SIG_IGN) {
        return;
    }
    gPrevious[signal] = previous;
    if (sigaction(signal, &action, nullptr) == 0) {
        installed_.push_back({signal, previous});
    }
}

std::vector<int> TerminalSignals::take() {
    std::vector<int> signals;
    unsigned char buffer[64];
    for (;;) {
        const ssize_t got = read(readFd_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        signals.insert(signals.end(), buffer, buffer + got);
    }
    return signals;
}

void TerminalSignals::armEmergencyRestore(int outputFd, std::string_view resetBytes,
                                          const TerminalModes& modes) {
    gRestore.armed = 0;
    gRestore.outputFd = outputFd;
    gRestore.length = std::min(resetBytes.size(), kMostResetBytes);
    std::memcpy(gRestore.bytes, resetBytes.data(), gRestore.length);
    gRestore.modes = modes;
    gRestore.armed = 1;
}

void TerminalSignals::disarmEmergencyRestore() { gRestore.armed = 0; }

void TerminalSignals::stopProcess() {
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    struct sigaction mine {};
    sigaction(SIGTSTP, &stop, &mine);
    raise(SIGTSTP);
    sigaction(SIGTSTP, &mine, nullptr);
}

}  // namespace vorlask
