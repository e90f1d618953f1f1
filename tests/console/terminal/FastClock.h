#pragma once

#include "console/Clock.h"

namespace vorlask::testing {

// Another clock run faster by a factor: its pauses last that many times less, and its
// reading goes on that many times faster from where the clock stood at the start. A roll
// then shows the same faces in a fraction of the time, while the pauses still wait on the
// clock underneath, with all it does meanwhile.
class FastClock final : public Clock {
public:
    FastClock(Clock& clock, double factor);

    float secondsSinceMidnight() override;
    void pause(double seconds) override;

private:
    Clock& clock_;
    double factor_;
    double start_;
};

}  // namespace vorlask::testing
