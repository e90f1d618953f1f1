#pragma once

namespace vorlask {

class Clock {
public:
    static constexpr float kSecondsPerDay = 86400.0f;

    virtual ~Clock() = default;
    // Local seconds since midnight; starts again from 0 at midnight.
    virtual float secondsSinceMidnight() = 0;
    // Lets the given time pass.
    virtual void pause(double seconds) = 0;
};

}  // namespace vorlask
