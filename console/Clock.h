#pragma once

#include <algorithm>

namespace vorlask {

class Clock {
public:
    static constexpr float kSecondsPerDay = 86400.0f;
    // The float just below a day: floats step by 1/128 between 65536 and 131072.
    static constexpr float kLastReading = kSecondsPerDay - 1.0f / 128;

    // A reading of the seconds since midnight in single precision: rounding must not reach the
    // next midnight.
    static float dayReading(double seconds) {
        return std::min(static_cast<float>(seconds), kLastReading);
    }

    virtual ~Clock() = default;
    // Local seconds since midnight; starts again from 0 at midnight.
    virtual float secondsSinceMidnight() = 0;
    // Lets the given time pass.
    virtual void pause(double seconds) = 0;
};

}  // namespace vorlask
