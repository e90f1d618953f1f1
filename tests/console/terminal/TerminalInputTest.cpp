#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <string>

#include <gtest/gtest.h>

#include "tests/console/terminal/TerminalTestSupport.h"

namespace vorlask {
namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;
using TerminalInput = testing::TerminalOnPty;

// Upper bounds on time only tell a hang from a wait, with room for a busy machine: the
// delays themselves are the decoder's, tested on its own, and the benchmark judges latency.
constexpr double kHangGuard = 1000.0;

double millisecondsSince(SteadyClock::time_point start) {
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

TEST_F(TerminalInput, ReadsKeysTypedInTheTerminalInOrder) {
    Terminal& terminal = open();
    pty.type("a\x1b[A\x1bOt\r\xc3\xa9 ");
    EXPECT_EQ(terminal.readKey(), PcKey{'a'});
    EXPECT_EQ(terminal.readKey(), (PcKey{0, scan::kUp}));
    EXPECT_EQ(terminal.readKey(), PcKey{'4'});
    EXPECT_EQ(terminal.readKey(), PcKey{'\r'});
    EXPECT_EQ(terminal.readKey(), PcKey{'\x82'});
    EXPECT_EQ(terminal.readKey(), PcKey{' '});

    pty.type("\x1b[D");
    terminal.waitForKey();
    EXPECT_EQ(terminal.pollKey(), (PcKey{0, scan::kLeft}));
    EXPECT_EQ(terminal.pollKey(), std::nullopt);
}

TEST_F(TerminalInput, ALoneEscArrivesAfterTheEscDelay) {
    setenv("ESCDELAY", "40", 1);
    Terminal& terminal = open();
    pty.type("\x1b");
    const auto start = SteadyClock::now();
    EXPECT_EQ(terminal.readKey(), PcKey{'\x1b'});
    const double latency = millisecondsSince(start);
    std::printf("[ measured ] lone Esc with ESCDELAY=40: %.1f ms\n", latency);
    EXPECT_GE(latency, 39.0);
    EXPECT_LT(latency, kHangGuard);
}

TEST_F(TerminalInput, DefaultEscDelayIsShort) {
    Terminal& terminal = open();
    // The best of three, so that a busy machine running other tests cannot fail it.
    double latency = 1e9;
    for (int attempt = 0; attempt < 3; ++attempt) {
        pty.type("\x1b");
        const auto start = SteadyClock::now();
        EXPECT_EQ(terminal.readKey(), PcKey{'\x1b'});
        const double took = millisecondsSince(start);
        EXPECT_GE(took, 24.0);
        latency = std::min(latency, took);
    }
    std::printf("[ measured ] lone Esc with the default delay: %.1f ms\n", latency);
    EXPECT_LT(latency, kHangGuard);
}

TEST_F(TerminalInput, PauseLastsItsTimeAndKeepsTheKeysTypedMeanwhile) {
    Terminal& terminal = open();
    const auto start = SteadyClock::now();
    EXPECT_EQ(terminal.pollKey(), std::nullopt);
    // A poll never waits for more input.
    EXPECT_LT(millisecondsSince(start), kHangGuard);

    pty.type("56");
    const auto pauseStart = SteadyClock::now();
    terminal.pause(0.03);
    const double paused = millisecondsSince(pauseStart);
    EXPECT_GE(paused, 30.0);
    EXPECT_LT(paused, kHangGuard);
    pty.type("4");
    terminal.waitForKey();
    EXPECT_EQ(terminal.pollKey(), PcKey{'5'});
    EXPECT_EQ(terminal.readKey(), PcKey{'6'});
    EXPECT_EQ(terminal.readKey(), PcKey{'4'});
}

TEST_F(TerminalInput, ClockGivesLocalSecondsSinceMidnight) {
    Terminal& terminal = open();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const double expected = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    const float seconds = terminal.secondsSinceMidnight();
    EXPECT_GE(seconds, 0.0f);
    EXPECT_LT(seconds, 86400.0f);
    // Within two seconds, allowing for midnight falling in between.
    const double difference = std::fmod(seconds - expected + 86400.0 + 43200.0, 86400.0) - 43200.0;
    EXPECT_LT(std::abs(difference), 2.0);
}

TEST_F(TerminalInput, ClockCountsTheFractionsOfASecond) {
    // A roll ends by the clock a sixth of a second after it began; on a clock of whole
    // seconds it would last until the next second.
    Terminal& terminal = open();
    const float before = terminal.secondsSinceMidnight();
    terminal.pause(0.1);
    const float after = terminal.secondsSinceMidnight();
    const double passed = std::fmod(after - before + 86400.0, 86400.0);
    EXPECT_GE(passed, 0.08);
    EXPECT_LT(passed, 1.0);
}

}  // namespace
}  // namespace vorlask
