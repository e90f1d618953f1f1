/*
 * Each reading is worked out afresh from the starting reading and the clock underneath, so no
 * state changes between calls.
 */
#include "tests/console/terminal/FastClock.h"

#include <algorithm>
#include <cmath>

namespace vorlask::testing {

FastClock::FastClock(Clock& clock, double factor)
    : clock_(clock), factor_(factor), start_(clock.secondsSinceMidnight()) {}

float FastClock::secondsSinceMidnight() {
    double elapsed = clock_.secondsSinceMidnight() - start_;
    if (elapsed < 0) {
        elapsed += kSecondsPerDay;  // midnight has passed since the start
    }
    // From 86399.5 at factor 10, 0.75 s gives 86407, which wraps to 7.
    const double reading = std::fmod(start_ + elapsed * factor_, kSecondsPerDay);
    return dayReading(reading);
}

void FastClock::pause(double seconds) { clock_.pause(seconds / factor_); }

}  // namespace vorlask::testing
