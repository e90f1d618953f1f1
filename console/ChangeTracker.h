#pragma once

#include <array>
#include <cstdint>

#include "console/Screen.h"

namespace vorlask {

// Remembers what a host last showed of the screen, so that it sends only the cells that
// changed since. A host that loses track of what it shows (a resize, a resume, a repaint)
// calls forget(), and the next present sends everything.
class ChangeTracker {
public:
    enum class Extent {
        kNone,   // nothing to send
        kCells,  // only the cells that changed
        kWhole,  // every cell, onto a surface that the host should blank first
    };

    // How much the next take() sends. The whole screen goes after forget(), and after a mode
    // switch or a blanking of the screen (clear()) that changed what shows, so that nothing a
    // host drew before can stay behind. A screen that looks as the one shown needs nothing,
    // however it was drawn.
    Extent extentOf(const Screen& screen) const;

    // Calls draw(row, column, cell) for every cell to send, 1-based, then counts the screen as
    // shown. A blank is taken to look like any other blank on the same background.
    template <typename Draw>
    void take(const Screen& screen, Draw&& draw);

    void forget() { known_ = false; }

private:
    static bool looksAlike(const Cell& shown, const Cell& wanted);
    bool showsAlready(const Screen& screen) const;

    bool known_ = false;
    std::uint64_t revision_ = 0;
    std::uint64_t blankings_ = 0;
    int columns_ = 0;
    std::array<std::array<Cell, Screen::kMaxColumns>, Screen::kRows> shown_{};
};

template <typename Draw>
void ChangeTracker::take(const Screen& screen, Draw&& draw) {
    const Extent extent = extentOf(screen);
    if (extent != Extent::kNone) {
        const bool whole = extent == Extent::kWhole;
        for (int row = 1; row <= Screen::kRows; ++row) {
            for (int column = 1; column <= screen.columns(); ++column) {
                const Cell& cell = screen.at(row, column);
                Cell& shown = shown_[row - 1][column - 1];
                if (!whole && looksAlike(shown, cell)) {
                    continue;
                }
                draw(row, column, cell);
                shown = cell;
            }
        }
    }
    known_ = true;
    revision_ = screen.revision();
    blankings_ = screen.blankings();
    columns_ = screen.columns();
}

}  // namespace vorlask
