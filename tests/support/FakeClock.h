#pragma once

#include <vector>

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
    const std::vector<double>& pauses() const { return pauses_; }

private:
    void advance(double seconds);

    double now_;
    double stepPerReading_ = 0;
    int readings_ = 0;
    std::vector<double> pauses_;
};

}  // namespace vorlask::testing
