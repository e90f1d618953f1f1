#pragma once

#include <algorithm>
#include <cmath>

namespace vorlask {

class Clock {
public:
    static constexpr float kSecondsPerDay = 86400.0f;

    // A reading of the seconds since midnight in single precision: rounding must not reach the
    // next midnight.
    static float dayReading(double seconds) {
        return std::min(static_cast<float>(seconds), std::nextafter(kSecondsPerDay, 0.0f));
    }

    virtual ~Clock() = default;
    // Local seconds since midnight; starts again from 0 at midnight.
    virtual float secondsSinceMidnight() = 0;
    // Lets the given time pass.
    virtual void pause(double seconds) = 0;
};

}  // namespace vorlask
