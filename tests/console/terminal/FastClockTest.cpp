/*
 * Checks the arithmetic of the fast clock on a fake one set by hand, then rolls dice on a plain
 * and a sped-up clock and compares how often and how long each fake was paused.
 */
#include "tests/console/terminal/FastClock.h"

#include <gtest/gtest.h>

#include "console/Console.h"
#include "dice/DicePanel.h"
#include "dice/RollAnimator.h"
#include "game/GameState.h"
#include "tests/support/ChosenRandom.h"
#include "tests/support/FakeClock.h"
#include "tests/support/ScriptedKeyboard.h"

namespace vorlask {
namespace {

using testing::FakeClock;
using testing::FastClock;

TEST(FastClock, ReadsAndPausesTenTimesAsFastFromWhereTheClockStood) {
    FakeClock slow(1000.0f);
    FastClock fast(slow, 10);
    EXPECT_FLOAT_EQ(fast.secondsSinceMidnight(), 1000.0f);
    fast.pause(0.5);
    EXPECT_DOUBLE_EQ(slow.pausedFor(), 0.05);
    // The fake moves on by the 0.05 s it was paused, which reads as 0.5 s here.
    EXPECT_NEAR(fast.secondsSinceMidnight(), 1000.5f, 1e-3);
    slow.set(1002.0f);
    EXPECT_NEAR(fast.secondsSinceMidnight(), 1020.0f, 1e-3);
}

TEST(FastClock, GoesOnThroughMidnight) {
    FakeClock slow(86399.5f);
    FastClock fast(slow, 10);
    slow.set(0.25f);  // three quarters of a second later, on the next day
    // 0.25 - 86399.5 is negative; a day added makes it 0.75 s, so 7.5 s on from the start is 7.
    EXPECT_NEAR(fast.secondsSinceMidnight(), 7.0f, 1e-2);
    slow.set(86399.75f);  // before the fast clock reaches midnight itself
    // 2.5 s on from the start is 86402, so this reading wraps while the clock underneath has not.
    const float reading = fast.secondsSinceMidnight();
    EXPECT_GE(reading, 0.0f);
    EXPECT_NEAR(reading, 2.0f, 1e-2);
}

// Builds everything but the clock anew, so that two calls differ only in the clock given.
void rollFiveDice(Clock& clock) {
    Screen screen;
    testing::ScriptedKeyboard keyboard{screen};
    testing::ChosenRandom random;
    NoDisplay display;
    Console console{screen, keyboard, clock, random, display};
    GameState state;
    DicePanel panel{state, console};
    RollAnimator animator{state, console, panel};
    for (int n = 1; n <= kDiceCount; ++n) {
        animator.rollDie(n);
    }
}

TEST(FastClock, ARollShowsEveryFaceAsOftenInATenthOfTheTime) {
    FakeClock plain;
    rollFiveDice(plain);
    FakeClock underneath;
    FastClock fast(underneath, 10);
    rollFiveDice(fast);
    // A pause for every face shown.
    EXPECT_EQ(underneath.pauses(), plain.pauses());
    // Without this, two rolls that never paused would pass as equal.
    EXPECT_GT(plain.pauses(), 5 * 6);  // more than one cycle of six faces a die
    EXPECT_NEAR(underneath.pausedFor(), plain.pausedFor() / 10, 1e-9);
}

}  // namespace
}  // namespace vorlask
