/*
 * Decides how much of a screen a host must send, by comparing its width and counters, and after a
 * blanking its cells, with those kept by the last take().
 */
#include "console/ChangeTracker.h"

namespace vorlask {

namespace {

// Blank in the PC's font: only the background shows.
bool isBlank(std::uint8_t code) { return code == ' ' || code == 0 || code == 0xFF; }

}  // namespace

ChangeTracker::Extent ChangeTracker::extentOf(const Screen& screen) const {
    if (!known_ || screen.columns() != columns_) {
        return Extent::kWhole;
    }
    if (screen.blankings() != blankings_) {
        // A screen blanked and then redrawn the same needs nothing, so the cells decide here, not
        // the revision.
        return showsAlready(screen) ? Extent::kNone : Extent::kWhole;
    }
    return screen.revision() == revision_ ? Extent::kNone : Extent::kCells;
}

bool ChangeTracker::showsAlready(const Screen& screen) const {
    for (int row = 1; row <= Screen::kRows; ++row) {
        for (int column = 1; column <= screen.columns(); ++column) {
            if (!looksAlike(shown_[row - 1][column - 1], screen.at(row, column))) {
                return false;
            }
        }
    }
    return true;
}

bool ChangeTracker::looksAlike(const Cell& shown, const Cell& wanted) {
    // Code 0 and a space on the same background are alike, whatever else differs in the two cells.
    return shown == wanted ||
           (isBlank(shown.code) && isBlank(wanted.code) && shown.background == wanted.background);
}

}  // namespace vorlask
