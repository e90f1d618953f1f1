#pragma once

#include <chrono>
#include <optional>

#include "console/KeyQueue.h"

namespace vorlask {

// Where a host's input comes from: its one job is to wait for it and hand it over.
class InputSource {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~InputSource() = default;
    // Waits until input comes or the time is up (no time: for ever), puts the keys that came
    // into the queue and acts on whatever else did (a resize, a signal). May return sooner; a
    // time already past only takes what is waiting.
    virtual void awaitInput(std::optional<TimePoint> until, KeyQueue& keys) = 0;
};

}  // namespace vorlask
