#include "console/ChangeTracker.h"

namespace vorlask {

namespace {

// Blank in the PC's font: only the background shows.
bool isBlank(std::uint8_t code) { return code == ' ' || code == 0 || code == 0xFF; }

}  // namespace

ChangeTracker::Extent ChangeTracker::extentOf(const Screen& screen) const {
    if (!known_ || screen.columns() != columns_ || screen.blankings() != blankings_) {
        return Extent::kWhole;
    }
    return screen.revision() == revision_ ? Extent::kNone : Extent::kCells;
}

bool ChangeTracker::looksAlike(const Cell& shown, const Cell& wanted) {
    return shown == wanted ||
           (isBlank(shown.code) && isBlank(wanted.code) && shown.background == wanted.background);
}

}  // namespace vorlask
