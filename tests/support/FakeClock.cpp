/*
 * Keeps a simulated time of day: a reading returns the time before its own step is added, and
 * advancing wraps past midnight to 0.
 */
#include "tests/support/FakeClock.h"

#include <cmath>

namespace vorlask::testing {

float FakeClock::secondsSinceMidnight() {
    ++readings_;
    const auto reading = static_cast<float>(now_);
    advance(stepPerReading_);
    return reading;
}

void FakeClock::pause(double seconds) {
    ++pauses_;
    pausedFor_ += seconds;
    advance(seconds);
}

void FakeClock::advance(double seconds) {
    now_ = std::fmod(now_ + seconds, static_cast<double>(kSecondsPerDay));
}

}  // namespace vorlask::testing
