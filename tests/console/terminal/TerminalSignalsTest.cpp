// Signals that were someone else's when the game started stay theirs.

#include <pthread.h>
#include <signal.h>

#include <csignal>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/console/terminal/TerminalTestSupport.h"

namespace vorlask {
namespace {

using TerminalSignalsOnPty = testing::TerminalOnPty;

volatile sig_atomic_t gTicks = 0;
void countTick(int) { gTicks = gTicks + 1; }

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

}  // namespace
}  // namespace vorlask
