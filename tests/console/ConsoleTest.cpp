#include "console/Console.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/ClickZones.h"
#include "console/Display.h"
#include "console/Key.h"
#include "console/Keyboard.h"
#include "tests/support/ChosenRandom.h"
#include "tests/support/FakeClock.h"

namespace vorlask {
namespace {

// Keys typed ahead, which it tells of; it never blocks.
class TypedAhead final : public Keyboard {
public:
    // Takes plain characters only; keys that carry a scan code need the deque constructor.
    explicit TypedAhead(const std::string& keys) {
        for (const char key : keys) {
            keys_.push_back(PcKey{key});
        }
    }
    explicit TypedAhead(std::deque<PcKey> keys) : keys_(std::move(keys)) {}
    // An empty queue gives a default key instead of blocking, so a test that reads past its keys
    // still ends.
    PcKey readKey() override { return take().value_or(PcKey{}); }
    std::optional<PcKey> pollKey() override { return take(); }
    void waitForKey() override {}
    bool keyWaiting() override { return !keys_.empty(); }

private:
    std::optional<PcKey> take() {
        if (keys_.empty()) {
            return std::nullopt;
        }
        const PcKey key = keys_.front();
        keys_.pop_front();
        return key;
    }
    std::deque<PcKey> keys_;
};

// The first cell of every screen it was shown.
class Shown final : public Display {
public:
    // Adds one character for each present, so the length of frames tells how often the screen was
    // shown and its letters tell in what state.
    void present(const Screen& screen) override { frames.push_back(screen.at(1, 1).code); }
    std::string frames;
};

TEST(Clock, ReadsTheDayInSinglePrecisionWithoutReachingMidnight) {
    EXPECT_EQ(Clock::kLastReading, std::nextafter(Clock::kSecondsPerDay, 0.0f));
    EXPECT_EQ(Clock::dayReading(100.5), 100.5f);
    // Floats near 86400 lie 1/128 apart, so 86399.999 would round up to 86400 itself; the reading
    // has to stop at the float below, 86399.9921875.
    EXPECT_EQ(Clock::dayReading(86399.999), Clock::kLastReading);
    EXPECT_LT(Clock::dayReading(86399.999), Clock::kSecondsPerDay);
}

TEST(Console, ShowsTheScreenBeforeEveryWaitButAKeysAlreadyWaitingAndEveryPause) {
    struct Case {
        const char* name;
        std::string typed;
        std::function<void(Console&)> wait;
        std::string shown;  // the screens shown, by their first cell
    };
    const auto readKey = [](Console& c) { c.readKey(); };
    const auto pollKey = [](Console& c) { c.pollKey(); };
    const auto waitForKey = [](Console& c) { c.waitForKey(); };
    const auto pause = [](Console& c) { c.pause(0.018); };
    const auto showNow = [](Console& c) { c.showNow(); };
    // Each case runs three rounds with A, B and C in the first cell. With "xy" typed, the first
    // two reads find a key and show nothing, and the third has to wait, so only C is shown. One
    // "x" is enough for all three waitForKey rounds, since waiting does not take the key. Pause
    // and showNow present whatever is queued.
    const Case cases[] = {
        {"readKey, nothing typed ahead", "", readKey, "ABC"},
        {"readKey, keys typed ahead", "xyz", readKey, ""},
        {"readKey, the keys run out", "xy", readKey, "C"},
        {"pollKey, nothing typed ahead", "", pollKey, "ABC"},
        {"pollKey, keys typed ahead", "xyz", pollKey, ""},
        {"waitForKey, nothing typed ahead", "", waitForKey, "ABC"},
        {"waitForKey, a key typed ahead", "x", waitForKey, ""},
        {"pause, keys typed ahead", "xyz", pause, "ABC"},
        {"showNow, keys typed ahead", "xyz", showNow, "ABC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen screen;
        TypedAhead keyboard(c.typed);
        testing::FakeClock clock;
        testing::ChosenRandom random;
        Shown display;
        Console console(screen, keyboard, clock, random, display);
        for (const char* frame : {"A", "B", "C"}) {
            console.moveCursor(1, 1);
            console.printInline(frame);
            c.wait(console);
        }
        EXPECT_EQ(display.frames, c.shown);
    }
}

// At each present, what a press on one cell would type through the zones it was told of.
class ZonesSeen final : public Display {
public:
    void pointerZones(const ClickZones& zones) override { zones_ = &zones; }
    void present(const Screen&) override {
        // Asks the zones during the present itself, so the record shows what a press would type at
        // that moment; "untold" would mean that a screen came before the zones were announced.
        typed.push_back(zones_ == nullptr ? "untold" : zones_->keysAt(PointerPress{2, 3}));
    }
    std::vector<std::string> typed;

private:
    const ClickZones* zones_ = nullptr;
};

TEST(Console, TellsTheDisplayWhereAPressTypesKeysAsItPresents) {
    Screen screen;
    TypedAhead keyboard("");
    testing::FakeClock clock;
    testing::ChosenRandom random;
    ZonesSeen display;
    Console console(screen, keyboard, clock, random, display);
    std::string keys = "x";
    console.onClick(CellArea{2, 3, 2, 5}, [&keys] { return keys; });
    console.showNow();
    keys = "yz";  // worked out when asked, as the game stands then
    console.pause(0.01);
    console.clear();  // a blanked screen forgets its zones
    // Nothing is typed, so this read presents the blanked screen and adds the third, empty record.
    console.readKey();
    EXPECT_EQ(display.typed, (std::vector<std::string>{"x", "yz", ""}));
}

TEST(Console, MakesTheGamesStringsOfTheKeys) {
    struct Case {
        const char* name;
        PcKey key;
        std::string read;    // what readKey gives
        std::string polled;  // what pollKey gives
    };
    // A key with a scan code differs between the two calls: readKey gives the zero character
    // alone, while pollKey adds the scan code after it. The expected strings state their length
    // because a literal would otherwise end at the zero.
    const Case cases[] = {
        {"a letter", PcKey{'k'}, "k", "k"},
        {"Esc", PcKey{'\x1b'}, "\x1b", "\x1b"},
        {"a character past 127", PcKey{'\x82'}, "\x82", "\x82"},
        {"an arrow", PcKey{0, scan::kUp}, std::string(1, '\0'), std::string("\0\x48", 2)},
        {"F12", PcKey{0, scan::kF12}, std::string(1, '\0'), std::string("\0\x86", 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen screen;
        // The key is queued twice, as readKey and pollKey each take one; the last poll then proves
        // that neither left anything behind.
        TypedAhead keyboard(std::deque<PcKey>{c.key, c.key});
        testing::FakeClock clock;
        testing::ChosenRandom random;
        NoDisplay display;
        Console console(screen, keyboard, clock, random, display);
        EXPECT_EQ(console.readKey(), c.read);
        EXPECT_EQ(console.pollKey(), c.polled);
        EXPECT_EQ(console.pollKey(), "") << "no key left";
    }
}

}  // namespace
}  // namespace vorlask
