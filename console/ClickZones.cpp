/*
 * Keeps the zones declared since the screen was last blanked and finds the one under a press;
 * stale zones are ignored at once but erased only by the next add.
 */
#include "console/ClickZones.h"

#include <utility>

namespace vorlask {

void ClickZones::add(CellArea area, Keys keys) {
    if (!current()) {
        zones_.clear();
        blankings_ = screen_.blankings();
    }
    zones_.push_back({area, std::move(keys)});
}

std::string ClickZones::keysAt(PointerPress press) const {
    const bool onScreen = press.row >= 1 && press.row <= Screen::kRows && press.column >= 1 &&
                          press.column <= screen_.columns();
    if (!onScreen || !current()) {
        return {};
    }
    // Backwards, so the latest of overlapping zones wins.
    for (auto zone = zones_.rbegin(); zone != zones_.rend(); ++zone) {
        if (zone->area.holds(press)) {
            return zone->keys();
        }
    }
    return {};
}

}  // namespace vorlask
