/*
 * Checks how RollAnimator rolls a die: the faces it shows, how long it takes, the draw and the
 * result. Each test builds a Rig, whose console gets a WatchingClock around a FakeClock, so
 * readings and pauses are recorded together with what the watched die shows at that moment.
 * Rig::roll() empties the record before it rolls, so events() and trace() cover the latest roll
 * only. Tests compare the trace with cycle() and take the rest from the state, the screen and the
 * ChosenRandom.
 */
#include "dice/RollAnimator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/Clock.h"
#include "console/Console.h"
#include "dice/DicePanel.h"
#include "tests/dice/DieFaces.h"
#include "tests/support/ChosenRandom.h"
#include "tests/support/FakeClock.h"
#include "tests/support/ScriptedKeyboard.h"

namespace vorlask {
namespace {

using testing::faceShown;

// Notes what the watched die shows at every clock reading and every pause, i.e. at every
// moment the terminal is brought up to date or time is measured.
class WatchingClock final : public Clock {
public:
    // A pause has reading 0 and a reading has seconds 0, so check kind before using either.
    struct Event {
        char kind;  // 'R' reading, 'P' pause
        int shown;  // faceShown of the watched die
        float reading;
        double seconds;
    };

    WatchingClock(testing::FakeClock& inner, const Screen& screen)
        : inner_(inner), screen_(screen) {}

    void watch(int die) {
        die_ = die;
        events_.clear();
    }

    float secondsSinceMidnight() override {
        const float reading = inner_.secondsSinceMidnight();
        note({'R', faceShown(screen_, die_), reading, 0});
        return reading;
    }
    void pause(double seconds) override {
        // Noted before the inner clock moves on, so the event holds the face that stays visible
        // during the pause.
        note({'P', faceShown(screen_, die_), 0, seconds});
        inner_.pause(seconds);
    }

    const std::vector<Event>& events() const { return events_; }

    // The events after the first reading, e.g. "P1P2P3P4P5R6Rb".
    std::string trace() const {
        std::string out;
        // Skips the first event, the reading that the end time is counted from, which comes before
        // the cycle begins. An empty record gives an empty string.
        for (std::size_t i = 1; i < events_.size(); ++i) {
            const int shown = events_[i].shown;
            out += events_[i].kind;
            // A blank body gives 'b', a picture that matches no face gives '?', and face 3 gives
            // '3'.
            out += shown == 0 ? 'b' : shown < 0 ? '?' : static_cast<char>('0' + shown);
        }
        return out;
    }

private:
    void note(const Event& event) {
        // A roll that never ends would run here for ever.
        if (events_.size() > 100000) {
            std::fputs("WatchingClock: the roll does not end\n", stderr);
            std::abort();
        }
        events_.push_back(event);
    }

    testing::FakeClock& inner_;
    const Screen& screen_;
    int die_ = 1;
    std::vector<Event> events_;
};

// Members are built in the order written and later ones refer to earlier ones, so the order
// matters: the clock needs the fake clock and screen, the console needs the clock, and the
// animator needs the panel.
struct Rig {
    Screen screen;
    testing::ScriptedKeyboard keyboard{screen};
    testing::FakeClock fake;
    WatchingClock clock{fake, screen};
    testing::ChosenRandom random;
    NoDisplay display;
    Console console{screen, keyboard, clock, random, display};
    GameState state;
    DicePanel panel{state, console};
    RollAnimator animator{state, console, panel};

    void roll(int n) {
        clock.watch(n);
        animator.rollDie(n);
    }
};

// One cycle of the faces as seen: each face at its pause, then six at the clock test.
std::string cycle(int n) { return n <= 3 ? "P1P2P3P4P5R6" : "P1P2P3P4P5P6R6"; }

// How many whole cycles the trace holds before its closing blank; 0 if it is not made so.
int wholeCycles(const std::string& trace, int n) {
    // For die 1 a cycle is 12 characters, so a trace of 26 is 24 plus the closing "Rb", which
    // makes 2 cycles. Dice 4 and 5 pause on the six as well, which makes 14.
    const std::string one = cycle(n);
    const std::string ending = "Rb";
    // The length is tested first because the subtraction below would wrap round on a shorter
    // trace. It also rules out a trace with no whole cycle.
    if (trace.size() < one.size() + ending.size() ||
        trace.compare(trace.size() - ending.size(), ending.size(), ending) != 0) {
        return 0;
    }
    const std::size_t body = trace.size() - ending.size();
    if (body % one.size() != 0) {
        return 0;
    }
    for (std::size_t i = 0; i < body; i += one.size()) {
        if (trace.compare(i, one.size(), one) != 0) {
            return 0;
        }
    }
    return static_cast<int>(body / one.size());
}

TEST(RollAnimator, CyclesTheFacesUntilPastTheEndTimeThenBlankThenTheDrawnFace) {
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(::testing::Message() << "die " << n);
        Rig rig;
        // Gives dice 1 to 5 the faces 6 down to 2, so a result can't pass by being the same for
        // each die.
        const int drawn = 7 - n;
        rig.random.choose({testing::ChosenRandom::forFace(drawn)});
        rig.roll(n);

        const auto& events = rig.clock.events();
        const std::string trace = rig.clock.trace();
        ASSERT_FALSE(events.empty());
        ASSERT_EQ(events.front().kind, 'R');
        EXPECT_GE(wholeCycles(trace, n), 1) << trace;

        const float start = events.front().reading;
        // Compared exactly, so the end time must be the same single precision sum of the first
        // reading and 0.15.
        EXPECT_EQ(rig.state.rollEndTime, start + 0.15f);
        // The clock is tested after each cycle's six; only the last test is past the end.
        std::vector<float> tests;
        for (const auto& event : events) {
            // The opening reading and the one before the draw don't show a six, so this picks out
            // just the tests that end a cycle.
            if (event.kind == 'R' && event.shown == 6) {
                tests.push_back(event.reading);
            }
        }
        ASSERT_FALSE(tests.empty());
        for (std::size_t i = 0; i + 1 < tests.size(); ++i) {
            // A reading equal to the end time is not past it, and the roll goes on for another
            // cycle.
            EXPECT_LE(tests[i], rig.state.rollEndTime) << "test " << i;
        }
        EXPECT_GT(tests.back(), rig.state.rollEndTime);

        // Reseeded from a fresh reading taken while the body is blank, then one draw.
        ASSERT_EQ(rig.random.reseeds().size(), 1u);
        EXPECT_EQ(rig.random.reseeds()[0], events.back().reading);
        EXPECT_EQ(rig.random.draws(), 1u);
        EXPECT_EQ(rig.state.die(n).value, drawn);
        EXPECT_EQ(faceShown(rig.screen, n), drawn);
    }
}

TEST(RollAnimator, SlowMachineStillShowsExactlyOneWholeCycle) {
    for (const int n : {1, 4}) {
        SCOPED_TRACE(::testing::Message() << "die " << n);
        Rig rig;
        // Readings are now at least a second apart, so the first clock test is already past the
        // start plus 0.15.
        rig.fake.advanceOnEveryReading(1.0);
        rig.roll(n);
        EXPECT_EQ(rig.clock.trace(), cycle(n) + "Rb");
        EXPECT_EQ(rig.state.die(n).value, 1);
    }
}

TEST(RollAnimator, RollAcrossMidnightEndsAsAtAnyOtherTime) {
    for (const int n : {1, 5}) {
        // A roll from the fake clock's own starting time, whose trace the rolls over midnight must
        // repeat.
        Rig noon;
        noon.roll(n);
        // A day has 86400 seconds. From 86399.95 the end would be about 86400.10, which the clock
        // never reaches because it starts again from 0, so a plain comparison with the end time
        // would never stop the roll.
        for (const float start : {86399.85f, 86399.95f, 86399.99f}) {
            SCOPED_TRACE(::testing::Message() << "die " << n << " from " << start);
            Rig rig;
            rig.fake.set(start);
            rig.roll(n);
            EXPECT_EQ(rig.clock.trace(), noon.clock.trace());
            EXPECT_LT(rig.clock.events().back().reading, 1.0f) << "the roll crossed midnight";
            EXPECT_EQ(faceShown(rig.screen, n), 1);
        }
    }
}

TEST(RollAnimator, HeldDieReadsNoClockDrawsNothingAndKeepsItsValue) {
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(::testing::Message() << "die " << n);
        Rig rig;
        rig.state.die(n).held = 1;
        rig.state.die(n).value = 4;
        // An equal revision afterwards shows that nothing was drawn, not even the same picture
        // again.
        const auto revision = rig.screen.revision();
        rig.roll(n);
        EXPECT_TRUE(rig.clock.events().empty());
        EXPECT_TRUE(rig.random.reseeds().empty());
        EXPECT_EQ(rig.random.draws(), 0u);
        EXPECT_EQ(rig.screen.revision(), revision);
        EXPECT_EQ(rig.state.die(n).value, 4);
    }
}

TEST(RollAnimator, DrawsFromZeroToJustBelowOneGiveOneToSix) {
    struct Case {
        float draw;
        int face;
    };
    // Just below 5/6 the product rounds up to 5 in single precision.
    const Case cases[] = {{0.0f, 1}, {0.5f, 4}, {5.0f / 6.0f, 5}, {std::nextafter(1.0f, 0.0f), 6}};
    for (const Case c : cases) {
        SCOPED_TRACE(::testing::Message() << "draw " << c.draw);
        Rig rig;
        rig.random.choose({c.draw});
        rig.roll(2);
        EXPECT_EQ(rig.state.die(2).value, c.face);
        EXPECT_EQ(faceShown(rig.screen, 2), c.face);
    }
}

TEST(RollAnimator, RollOfFiveDiceLastsAboutASecondAtNoMoreThanSixtyFacesASecond) {
    Rig rig;
    // Read from the fake clock directly, so that it isn't recorded as an event. The clock runs on
    // from one die to the next.
    const double start = rig.fake.secondsSinceMidnight();
    for (int n = 1; n <= 5; ++n) {
        rig.roll(n);
        for (const auto& event : rig.clock.events()) {
            if (event.kind == 'P') {
                EXPECT_GE(event.seconds, 1.0 / 60);
            }
        }
    }
    const double seconds = rig.fake.secondsSinceMidnight() - start;
    // Each roll must run past its 0.15 seconds, and 5 x 0.15 is 0.75. The upper limit leaves 0.45
    // seconds, or 0.09 a die, for finishing the last cycle.
    EXPECT_GE(seconds, 0.75);
    EXPECT_LE(seconds, 1.2);
    RecordProperty("rollOfFiveDiceSeconds", std::to_string(seconds));
}

}  // namespace
}  // namespace vorlask
