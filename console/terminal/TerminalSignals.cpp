#include "console/terminal/TerminalSignals.h"

#include <fcntl.h>
#include <sys/time.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <exception>
#include <optional>

#include "console/terminal/TerminalModes.h"
#include "console/terminal/TerminalOutput.h"

namespace vorlask {

namespace {

// Job control and resizes: always acted on in the terminal's wait.
constexpr int kJobSignals[] = {SIGTSTP, SIGCONT, SIGWINCH};
// Signals whose default action ends the process, sent from outside.
constexpr int kEndingSignals[] = {
    SIGINT,    SIGTERM, SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2,
    SIGALRM,   SIGPIPE, SIGXCPU, SIGXFSZ, SIGPROF, SIGVTALRM,
#ifdef SIGPOLL
    SIGPOLL,
#endif
#if defined(SIGIO) && (!defined(SIGPOLL) || SIGIO != SIGPOLL)
    SIGIO,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGLOST
    SIGLOST,
#endif
#ifdef SIGEMT
    SIGEMT,
#endif
};
// Faults of the program itself: it dies of them, for a core dump.
constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS};
constexpr std::size_t kMostResetBytes = 512;
// How long the reset bytes may wait for a terminal that takes nothing before the output
// waiting for it is dropped, and how long after that.
constexpr int kRestoreWaitMs = 150;
constexpr int kRestoreWaitAfterDropMs = 50;
// How long the program's own hand-back may take before it is done as a handler does it: a
// terminal that takes no output would keep it waiting for good.
constexpr std::chrono::milliseconds kHandBackTime{300};

// What the handlers may touch: plain data only, set up before the handlers are installed.
volatile sig_atomic_t gWakeFd = -1;
volatile sig_atomic_t gWakeSent = 0;
volatile sig_atomic_t gWaiting = 0;
volatile sig_atomic_t gNoted[NSIG] = {};
// The action each signal had before it was taken over; only those taken over are put back.
struct Taken {
    bool taken = false;
    struct sigaction previous {};
};
Taken gTaken[NSIG];

struct EmergencyRestore {
    volatile sig_atomic_t armed = 0;
    int outputFd = -1;
    char bytes[kMostResetBytes] = {};
    std::size_t length = 0;
    std::optional<TerminalModes> modes;
};
EmergencyRestore gRestore;
volatile sig_atomic_t gHandBackStatus = 0;
#if __cpp_exceptions
// Built with exceptions, one that nobody catches ends in std::terminate: the terminal is handed
// back before the runtime says which it was. Without them, failures end in abort() and its signal.
std::terminate_handler gPreviousTerminate = nullptr;
#endif

// Every signal caught here but the faults: blocked while any handler runs, so that a second
// signal cannot end the program in the middle of a hand-back (a handler that ends the program
// never returns to let it in).
sigset_t blockedInHandlers() {
    sigset_t blocked;
    sigemptyset(&blocked);
    for (const int signal : kJobSignals) {
        sigaddset(&blocked, signal);
    }
    for (const int signal : kEndingSignals) {
        sigaddset(&blocked, signal);
    }
#ifdef SIGRTMIN
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) {
        sigaddset(&blocked, signal);
    }
#endif
    return blocked;
}

void noteSignal(int signal) {
    const int savedErrno = errno;
    gNoted[signal] = 1;
    if (gWakeSent == 0 && gWakeFd >= 0) {
        gWakeSent = 1;
        const unsigned char byte = 1;
        [[maybe_unused]] const auto written = write(gWakeFd, &byte, 1);
    }
    errno = savedErrno;
}

// The terminal gets a short while to take the bytes; if it takes nothing, the game's output
// still waiting for it is dropped (the screen it draws is going away) and the bytes get a
// little longer.
void writeReset() {
    const std::string_view bytes(gRestore.bytes, gRestore.length);
    const std::size_t done = writeWithin(gRestore.outputFd, bytes, kRestoreWaitMs);
    if (done < bytes.size()) {
        tcflush(gRestore.outputFd, TCOFLUSH);
        writeWithin(gRestore.outputFd, bytes.substr(done), kRestoreWaitAfterDropMs);
    }
}

void restoreInHandler() {
    if (gRestore.armed == 0) {
        return;
    }
    gRestore.armed = 0;
    // In the background the terminal is the shell's: nothing of it is ours to give back.
    if (!inForegroundOf(gRestore.outputFd)) {
        return;
    }
    writeReset();
    gRestore.modes->restore();
}

// Noted while the terminal waits; otherwise the program may be blocked anywhere, even on a
// terminal that takes no output, so the terminal is handed back here.
void endingSignal(int signal) {
    if (gWaiting != 0) {
        noteSignal(signal);
        return;
    }
    restoreInHandler();
    _exit(128 + signal);
}

// Hands the terminal back, then dies of the signal as it would have.
void dieOf(int signal) {
    const int savedErrno = errno;
    restoreInHandler();
    sigaction(signal, &gTaken[signal].previous, nullptr);
    raise(signal);
    errno = savedErrno;
}

// The hand-back took too long: done as a handler does it.
void handBackOverdue(int) {
    restoreInHandler();
    _exit(gHandBackStatus);
}

#if __cpp_exceptions
void terminateRestoringTerminal() {
    restoreInHandler();
    if (gPreviousTerminate != nullptr) {
        gPreviousTerminate();
    }
    std::abort();
}
#endif

}  // namespace

bool inForegroundOf(int terminalFd) {
    const pid_t foreground = tcgetpgrp(terminalFd);
    return foreground < 0 || foreground == getpgrp();
}

TerminalSignals::TerminalSignals() : blocked_(blockedInHandlers()) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    readFd_ = fds[0];
    writeFd_ = fds[1];
    gWakeSent = 0;
    gWaiting = 0;
    gWakeFd = writeFd_;
    // Each signal is taken with one call that also says what it had; one that was someone
    // else's is put back. Meanwhile all wait: one of theirs that comes in between is theirs
    // once they are back (an ignored one is dropped as it would have been), never ours.
    sigset_t all;
    sigfillset(&all);
    sigset_t mask;
    pthread_sigmask(SIG_BLOCK, &all, &mask);
    for (const int signal : kJobSignals) {
        install(signal, noteSignal);
    }
    for (const int signal : kEndingSignals) {
        install(signal, endingSignal);
    }
#ifdef SIGRTMIN
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) {
        install(signal, endingSignal);
    }
#endif
    for (const int signal : kFatalSignals) {
        install(signal, dieOf);
    }
    pthread_sigmask(SIG_SETMASK, &mask, nullptr);
#if __cpp_exceptions
    gPreviousTerminate = std::set_terminate(terminateRestoringTerminal);
#endif
}

TerminalSignals::~TerminalSignals() {
    disarmEmergencyRestore();
    if (readFd_ < 0) {
        return;
    }
#if __cpp_exceptions
    std::set_terminate(gPreviousTerminate);
#endif
    for (int signal = NSIG - 1; signal > 0; --signal) {
        if (gTaken[signal].taken) {
            gTaken[signal].taken = false;
            sigaction(signal, &gTaken[signal].previous, nullptr);
        }
    }
    gWakeFd = -1;
    gWaiting = 0;
    close(readFd_);
    close(writeFd_);
}

void TerminalSignals::install(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_mask = blocked_;
    action.sa_flags = SA_RESTART;
    struct sigaction previous {};
    if (sigaction(signal, &action, &previous) != 0) {
        return;
    }
    // A signal that someone chose to ignore (nohup, a pipe nobody reads) or to handle (a
    // profiler, a sanitizer, a debugger) stays theirs.
    if ((previous.sa_flags & SA_SIGINFO) != 0 || previous.sa_handler != SIG_DFL) {
        sigaction(signal, &previous, nullptr);
        return;
    }
    gTaken[signal].previous = previous;
    gTaken[signal].taken = true;
}

std::vector<int> TerminalSignals::take() {
    // The wake-up first, then the signals: one that comes in between is taken now or wakes
    // the next wait.
    unsigned char buffer[64];
    for (;;) {
        const ssize_t got = read(readFd_, buffer, sizeof buffer);
        if (got <= 0 && !(got < 0 && errno == EINTR)) {
            break;
        }
    }
    gWakeSent = 0;
    std::vector<int> signals;
    for (int signal = 1; signal < NSIG; ++signal) {
        if (gNoted[signal] != 0) {
            gNoted[signal] = 0;
            signals.push_back(signal);
        }
    }
    return signals;
}

void TerminalSignals::setWaiting(bool waiting) { gWaiting = waiting ? 1 : 0; }

void TerminalSignals::armEmergencyRestore(int outputFd, std::string_view resetBytes,
                                          const TerminalModes& modes) {
    // Armed again without a moment in which a signal would find it disarmed.
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &blocked_, &previous);
    gRestore.outputFd = outputFd;
    gRestore.length = std::min(resetBytes.size(), kMostResetBytes);
    std::copy_n(resetBytes.begin(), gRestore.length, gRestore.bytes);
    gRestore.modes = modes;
    gRestore.armed = 1;
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

void TerminalSignals::disarmEmergencyRestore() { gRestore.armed = 0; }

void TerminalSignals::handBackWithin(const std::function<void()>& handBack, int status) {
    // A timer's signal rather than a watching thread: the program stays one thread, and one
    // signal more is all it takes.
    gHandBackStatus = status;
    struct sigaction overdue {};
    overdue.sa_handler = handBackOverdue;
    overdue.sa_mask = blocked_;
    struct sigaction previous {};
    const bool timed = sigaction(SIGALRM, &overdue, &previous) == 0;
    itimerval timer{};
    timer.it_value.tv_sec = kHandBackTime.count() / 1000;
    timer.it_value.tv_usec = (kHandBackTime.count() % 1000) * 1000;
    // A mask inherited from the parent may block it.
    sigset_t alarm;
    sigemptyset(&alarm);
    sigaddset(&alarm, SIGALRM);
    sigset_t mask;
    pthread_sigmask(SIG_UNBLOCK, &alarm, &mask);
    if (timed) {
        setitimer(ITIMER_REAL, &timer, nullptr);
    }
    handBack();
    if (timed) {
        const itimerval off{};
        setitimer(ITIMER_REAL, &off, nullptr);
        sigaction(SIGALRM, &previous, nullptr);
    }
    pthread_sigmask(SIG_SETMASK, &mask, nullptr);
    disarmEmergencyRestore();
}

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
