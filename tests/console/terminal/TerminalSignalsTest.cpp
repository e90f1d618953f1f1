// Signals that were someone else's when the game started stay theirs.

#include <pthread.h>
#include <signal.h>

#include <csignal>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/console/terminal/TerminalTestSupport.h"

namespace vorlask {
namespace {

using TerminalSignalsOnPty = testing::TerminalOnPty;

// The handler writes this while the test's own code reads it, so it has the type that the standard
// lets a signal handler assign.
volatile sig_atomic_t gTicks = 0;
void countTick(int) { gTicks = gTicks + 1; }

// With a null new action sigaction only reports the current one, so looking changes nothing.
struct sigaction disposition(int signal) {
    struct sigaction now {};
    sigaction(signal, nullptr, &now);
    return now;
}

// A profiler's SIGPROF handler, and SIGTERM ignored, both before the game starts.
TEST_F(TerminalSignalsOnPty, AHandlerOrAnIgnoreFoundAtTheStartStaysAndATickEndsNothing) {
    struct sigaction profiler {};
    profiler.sa_handler = countTick;
    sigemptyset(&profiler.sa_mask);
    profiler.sa_flags = SA_RESTART;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction savedProfiling {};
    struct sigaction savedTermination {};
    sigaction(SIGPROF, &profiler, &savedProfiling);
    sigaction(SIGTERM, &ignore, &savedTermination);
    ASSERT_EQ(disposition(SIGUSR2).sa_handler, SIG_DFL);
    gTicks = 0;
    {
        Terminal& terminal = open();
        EXPECT_EQ(disposition(SIGPROF).sa_handler, &countTick);
        EXPECT_EQ(disposition(SIGTERM).sa_handler, SIG_IGN);
        EXPECT_NE(disposition(SIGUSR2).sa_handler, SIG_DFL) << "a signal left to its default";

        // A tick while it draws, and one while it waits for a key.
        std::raise(SIGPROF);
        const pthread_t game = pthread_self();
        std::thread profilerTimer([&] {
            pthread_kill(game, SIGPROF);
            pty.type("k");
        });
        EXPECT_EQ(terminal.readKey(), PcKey{'k'});
        profilerTimer.join();
        EXPECT_EQ(gTicks, 2);
    }
    terminal.reset();
    EXPECT_EQ(disposition(SIGPROF).sa_handler, &countTick);
    EXPECT_EQ(disposition(SIGTERM).sa_handler, SIG_IGN);
    EXPECT_EQ(disposition(SIGUSR2).sa_handler, SIG_DFL) << "put back as found";
    sigaction(SIGPROF, &savedProfiling, nullptr);
    sigaction(SIGTERM, &savedTermination, nullptr);
}

void noteInfo(int, siginfo_t*, void*) {}

bool sameDisposition(const struct sigaction& a, const struct sigaction& b) {
    if (a.sa_flags != b.sa_flags) {
        return false;
    }
    if ((a.sa_flags & SA_SIGINFO) != 0 ? a.sa_sigaction != b.sa_sigaction
                                       : a.sa_handler != b.sa_handler) {
        return false;
    }
    for (int signal = 1; signal < NSIG; ++signal) {
        if (sigismember(&a.sa_mask, signal) != sigismember(&b.sa_mask, signal)) {
            return false;
        }
    }
    return true;
}

// What the parent or a tool left, of each kind of signal the game takes: ignored, handled
// plainly, handled with the signal's details; each must be exactly as found while the game
// runs and after. One of them comes while the game starts, held back by the parent's mask:
// once the mask lets it in, it meets what was found (dropped, or a tick) and not the game's.
TEST_F(TerminalSignalsOnPty, FoundDispositionsStayExactlyAndASignalHeldBackMeetsThem) {
    struct Found {
        int signal;
        void (*handler)(int);
        bool withInfo;
        int flags;
    };
    const Found found[] = {
        {SIGINT, SIG_IGN, false, 0},
        {SIGUSR1, SIG_IGN, false, 0},
        {SIGUSR2, countTick, false, SA_RESTART | SA_NODEFER},
        {SIGWINCH, nullptr, true, SA_SIGINFO | SA_RESTART},
        {SIGRTMIN + 2, SIG_IGN, false, 0},
        {SIGRTMIN + 3, countTick, false, 0},
        {SIGBUS, nullptr, true, SA_SIGINFO | SA_ONSTACK},
    };
    std::vector<struct sigaction> saved(std::size(found));
    std::vector<struct sigaction> set(std::size(found));
    for (std::size_t i = 0; i < std::size(found); ++i) {
        set[i].sa_flags = found[i].flags;
        if (found[i].withInfo) {
            set[i].sa_sigaction = noteInfo;
        } else {
            set[i].sa_handler = found[i].handler;
        }
        sigemptyset(&set[i].sa_mask);
        sigaddset(&set[i].sa_mask, SIGALRM);
        sigaction(found[i].signal, &set[i], &saved[i]);
        // Read back: the system adds flags of its own.
        set[i] = disposition(found[i].signal);
    }
    sigset_t heldBack;
    sigemptyset(&heldBack);
    sigaddset(&heldBack, SIGUSR1);
    sigaddset(&heldBack, SIGUSR2);
    sigset_t mask;
    pthread_sigmask(SIG_BLOCK, &heldBack, &mask);
    std::raise(SIGUSR1);
    std::raise(SIGUSR2);
    gTicks = 0;
    {
        Terminal& terminal = open();
        for (std::size_t i = 0; i < std::size(found); ++i) {
            EXPECT_TRUE(sameDisposition(disposition(found[i].signal), set[i]))
                << "signal " << found[i].signal << " while the game runs";
        }
        pthread_sigmask(SIG_SETMASK, &mask, nullptr);
        EXPECT_EQ(gTicks, 1) << "the held-back SIGUSR2 went to the handler found";
        pty.type("k");
        EXPECT_EQ(terminal.readKey(), PcKey{'k'});
    }
    terminal.reset();
    for (std::size_t i = 0; i < std::size(found); ++i) {
        EXPECT_TRUE(sameDisposition(disposition(found[i].signal), set[i]))
            << "signal " << found[i].signal << " after the game";
        sigaction(found[i].signal, &saved[i], nullptr);
    }
}

}  // namespace
}  // namespace vorlask
