/*
 * Brings every read, poll and pause down to wait(), which fills the queue from the source until a
 * key is ready or the time is up; a key is taken only after wait() has found one.
 */
#include "console/KeyWaiter.h"

#include <algorithm>
#include <utility>
#include <variant>

namespace vorlask {

KeyWaiter::KeyWaiter(InputSource& source, const CellWindow& window, Now now)
    : source_(source), window_(&window), now_(std::move(now)) {}

KeyWaiter::KeyWaiter(InputSource& source, Now now)
    : source_(source), window_(nullptr), now_(std::move(now)) {}

PcKey KeyWaiter::readKey() {
    return nextKeyOf([this] { return readInput(); });
}

std::optional<PcKey> KeyWaiter::pollKey() {
    return polledKeyOf([this] { return pollInput(); });
}

PlayerInput KeyWaiter::readInput() {
    wait(std::nullopt, true);
    return keys_.take();
}

std::optional<PlayerInput> KeyWaiter::pollInput() {
    // With now as the limit, an empty queue still gets one look at the source before the answer is
    // no.
    if (!wait(now_(), true)) {
        return std::nullopt;
    }
    return keys_.take();
}

void KeyWaiter::pause(double seconds) {
    const auto length = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(std::max(0.0, seconds)));
    wait(now_() + length, false);
}

bool KeyWaiter::keyReady() {
    if (window_ != nullptr) {
        window_->dropUnseenKeys(keys_);
    }
    return keys_.hasKey();
}

bool KeyWaiter::wait(std::optional<TimePoint> until, bool stopAtKey) {
    for (;;) {
        if (stopAtKey && keyReady()) {
            return true;
        }
        source_.awaitInput(until, keys_);
        // The source may return early, hence the loop; a pause leaves only here, so keys cannot
        // cut it short.
        if (until && now_() >= *until) {
            return keyReady();
        }
    }
}

}  // namespace vorlask
