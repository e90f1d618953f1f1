#pragma once

#include "console/Clock.h"

namespace vorlask::testing {

// Time stands still except when the game pauses, or by a fixed step at every reading.
class FakeClock final : public Clock {
public:
    explicit FakeClock(float start = 43200.0f) : now_(start) {}

    float secondsSinceMidnight() override;
    void pause(double seconds) override;

    void set(float seconds) { now_ = seconds; }
    void advanceOnEveryReading(double seconds) { stepPerReading_ = seconds; }

    int readings() const { return readings_; }
    int pauses() const { return pauses_; }
    double pausedFor() const { return pausedFor_; }

private:
    void advance(double seconds);

    double now_;
    double stepPerReading_ = 0;
    int readings_ = 0;
    int pauses_ = 0;
    double pausedFor_ = 0;
};

}  // namespace vorlask::testing
