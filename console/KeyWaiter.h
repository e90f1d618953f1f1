#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "console/CellWindow.h"
#include "console/InputSource.h"
#include "console/Key.h"
#include "console/KeyQueue.h"
#include "console/PlayerInput.h"
#include "console/SteadyNow.h"

namespace vorlask {

// The keyboard of a host with a window of cells: keys, and presses of the pointer among them,
// wait in a queue filled from the host's input source, and a wait for a key or for the time is
// written here once. A press counts as a key for the waits; readKey and pollKey pass presses over.
class KeyWaiter {
public:
    using TimePoint = InputSource::TimePoint;
    using Now = std::function<TimePoint()>;

    KeyWaiter(InputSource& source, const CellWindow& window, Now now = steadyNow);
    // For a host with no window of cells (lines of text): every key typed is kept.
    explicit KeyWaiter(InputSource& source, Now now = steadyNow);

    PcKey readKey();
    std::optional<PcKey> pollKey();
    PlayerInput readInput();
    std::optional<PlayerInput> pollInput();
    void waitForKey() { wait(std::nullopt, true); }
    bool keyWaiting() { return wait(now_(), true); }
    // Lets the time pass; the keys typed meanwhile are kept.
    void pause(double seconds);

    // Waits until a key is waiting (stopAtKey) or the time is up (no time: never); returns
    // whether a key is waiting.
    bool wait(std::optional<TimePoint> until, bool stopAtKey);

private:
    bool keyReady();

    InputSource& source_;
    const CellWindow* window_;
    Now now_;
    KeyQueue keys_;
};

}  // namespace vorlask
