/*
 * Runs KeyWaiter against scripted input on a simulated clock, so waits and pauses are checked to
 * the millisecond without real time passing. The source hands over keys and pointer presses at set
 * times, and the waiter reads its time from that same source, so a wait moves the clock both of
 * them see. A window over a surface that draws nothing lets a test put up the notice and take it
 * down again.
 */
#include "console/KeyWaiter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <optional>
#include <vector>

#include "console/CellSurface.h"
#include "console/CellWindow.h"
#include "console/Screen.h"

namespace vorlask {
namespace {

using namespace std::chrono_literals;
using TimePoint = InputSource::TimePoint;

// Keys that arrive at given times on a clock of its own, which moves only while it is waited on.
class TimedKeys final : public InputSource {
public:
    // Times count from the start and must not decrease, since only the front arrival is looked at.
    struct Arrival {
        std::chrono::milliseconds at;
        PlayerInput input;
    };

    explicit TimedKeys(std::deque<Arrival> arrivals) : arrivals_(std::move(arrivals)) {}

    void awaitInput(std::optional<TimePoint> until, KeyQueue& keys) override {
        asked.push_back(until ? std::optional(*until - start_) : std::nullopt);
        if (spuriousWakes > 0) {
            // Woken by something that was no key (a signal, a resize).
            --spuriousWakes;
            return;
        }
        // An arrival due exactly at the limit counts, so a poll at 0ms gets a key set for 0ms. One
        // call hands over one arrival at most.
        if (!arrivals_.empty() && (!until || start_ + arrivals_.front().at <= *until)) {
            // Keeps the clock from running back when the key was due before now.
            now_ = std::max(now_, start_ + arrivals_.front().at);
            keys.push(arrivals_.front().input);
            arrivals_.pop_front();
            return;
        }
        // With no arrivals left and no limit, the test fails here, and Escape is pushed so that
        // the caller gets a key instead of waiting again.
        if (!until) {
            ADD_FAILURE() << "waits for ever for a key that never comes";
            keys.push(PcKey{'\x1b'});
            return;
        }
        now_ = std::max(now_, *until);
    }

    TimePoint now() const { return now_; }
    std::chrono::steady_clock::duration elapsed() const { return now_ - start_; }

    int spuriousWakes = 0;
    // Each wait's time, from the start; none for a wait for ever.
    std::vector<std::optional<std::chrono::steady_clock::duration>> asked;

private:
    // Must stay above now_, which is initialised from it.
    TimePoint start_ = TimePoint{} + 1h;
    TimePoint now_ = start_;
    std::deque<Arrival> arrivals_;
};

class NoSurface final : public CellSurface {
public:
    void writeCells(int, int, std::span<const Cell>) override {}
    void blank() override {}
    void showNotice(const std::vector<std::string>&) override {}
    void flush() override {}
};

struct Waiting {
    explicit Waiting(std::deque<TimedKeys::Arrival> arrivals, int rows = 24)
        : source(std::move(arrivals)), window(surface, "terminal", rows, 80) {}

    TimedKeys source;
    NoSurface surface;
    CellWindow window;
    // Declared last because it is built on source and window. The lambda reads the clock through
    // this, so a copied Waiting would go on reading the first one's time.
    KeyWaiter waiter{source, window, [this] { return source.now(); }};
};

TEST(KeyWaiter, ReadsKeysInOrderWaitingForThoseNotYetTyped) {
    Waiting w({{0ms, PcKey{'a'}}, {0ms, PcKey{0, scan::kUp}}, {40ms, PcKey{'b'}}});
    EXPECT_EQ(w.waiter.readKey(), PcKey{'a'});
    // The outer parentheses keep the macro from splitting the braces at the comma.
    EXPECT_EQ(w.waiter.readKey(), (PcKey{0, scan::kUp}));
    EXPECT_EQ(w.source.elapsed(), 0ms);
    EXPECT_EQ(w.waiter.readKey(), PcKey{'b'});
    EXPECT_EQ(w.source.elapsed(), 40ms);
    EXPECT_EQ(w.source.asked.back(), std::nullopt) << "a wait for a key has no time";
}

TEST(KeyWaiter, APollOrALookNeverWaitsAndALookTakesNothing) {
    Waiting w({{10ms, PcKey{'k'}}});
    EXPECT_FALSE(w.waiter.keyWaiting());
    EXPECT_EQ(w.waiter.pollKey(), std::nullopt);
    EXPECT_EQ(w.source.elapsed(), 0ms);
    for (const auto& asked : w.source.asked) {
        EXPECT_EQ(asked, std::optional(std::chrono::steady_clock::duration{0}));
    }
    w.waiter.waitForKey();
    EXPECT_EQ(w.source.elapsed(), 10ms);
    EXPECT_TRUE(w.waiter.keyWaiting());
    EXPECT_EQ(w.waiter.pollKey(), PcKey{'k'});
    EXPECT_EQ(w.waiter.pollKey(), std::nullopt);
}

TEST(KeyWaiter, APauseLastsItsTimeThroughWakesAndKeepsTheKeysTypedMeanwhile) {
    Waiting w({{5ms, PcKey{'5'}}, {20ms, PcKey{'6'}}, {80ms, PcKey{'4'}}});
    w.source.spuriousWakes = 2;
    // Two wakes leave the clock at 0ms, the keys of 5ms and 20ms each end a wait early, and the
    // last wait runs to 50ms. The key of 80ms stays with the source until the final read.
    w.waiter.pause(0.05);
    EXPECT_EQ(w.source.elapsed(), 50ms);
    EXPECT_EQ(w.waiter.pollKey(), PcKey{'5'});
    EXPECT_EQ(w.waiter.readKey(), PcKey{'6'});
    EXPECT_EQ(w.waiter.readKey(), PcKey{'4'});
    EXPECT_EQ(w.source.elapsed(), 80ms);
}

TEST(KeyWaiter, DropsTheKeysTypedWhileTheWindowShowsTheNotice) {
    Waiting w({{0ms, PcKey{'x'}}, {10ms, PcKey{'y'}}, {30ms, PcKey{'z'}}}, 20);
    Screen screen;
    w.window.present(screen);
    ASSERT_TRUE(w.window.showsNotice());
    // Reaches 20ms, past x and y but short of z, which arrives after the resize.
    w.waiter.pause(0.02);
    EXPECT_EQ(w.waiter.pollKey(), std::nullopt);
    w.window.resize(24, 80);
    EXPECT_EQ(w.waiter.readKey(), PcKey{'z'});
}

TEST(KeyWaiter, HandsPressesOverInOrderAmongTheKeysWhichAloneReadKeyPassesOver) {
    const PointerPress first{3, 4};
    const PointerPress second{5, 6};
    Waiting w({{0ms, PcKey{'a'}},
               {0ms, first},
               {10ms, second},
               {20ms, PcKey{'b'}},
               {30ms, PointerPress{7, 8}},
               {40ms, PcKey{'c'}}});
    EXPECT_EQ(w.waiter.readInput(), PlayerInput{PcKey{'a'}});
    EXPECT_TRUE(w.waiter.keyWaiting()) << "a press waiting counts as a key";
    EXPECT_EQ(w.waiter.pollInput(), std::optional<PlayerInput>{first});
    EXPECT_EQ(w.waiter.pollInput(), std::nullopt);
    w.waiter.waitForKey();
    EXPECT_EQ(w.source.elapsed(), 10ms) << "a press ends the wait for a key";
    EXPECT_EQ(w.waiter.readInput(), PlayerInput{second});
    EXPECT_EQ(w.waiter.readInput(), PlayerInput{PcKey{'b'}});
    // Skips the press of 30ms and waits on to 40ms for c.
    EXPECT_EQ(w.waiter.readKey(), PcKey{'c'});
    EXPECT_EQ(w.source.elapsed(), 40ms);
}

TEST(KeyWaiter, WithoutAWindowKeepsEveryKeyTyped) {
    TimedKeys source({{0ms, PcKey{'x'}}, {10ms, PcKey{'y'}}});
    KeyWaiter waiter{source, [&] { return source.now(); }};
    waiter.pause(0.02);
    EXPECT_EQ(waiter.pollKey(), PcKey{'x'});
    EXPECT_EQ(waiter.readKey(), PcKey{'y'});
}

}  // namespace
}  // namespace vorlask
