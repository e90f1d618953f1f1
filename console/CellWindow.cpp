#include "console/CellWindow.h"

#include <array>
#include <utility>

namespace vorlask {

CellWindow::CellWindow(CellSurface& surface, std::string window, int rows, int columns)
    : surface_(surface), window_(std::move(window)), rows_(rows), columns_(columns) {}

void CellWindow::present(const Screen& screen) {
    screen_ = &screen;
    // The notice stays until the window is resized.
    if (noticeShown_) {
        return;
    }
    if (tracker_.extentOf(screen) == ChangeTracker::Extent::kNone) {
        // Nothing to send, but what shows is this screen now.
        tracker_.take(screen, [](int, int, const Cell&) {});
        return;
    }
    draw();
}

void CellWindow::resize(int rows, int columns) {
    rows_ = rows;
    columns_ = columns;
    noticeShown_ = false;
    tracker_.forget();
    // Before the first screen there is nothing to draw again; that screen blanks the window.
    if (screen_ != nullptr) {
        draw();
    }
}

void CellWindow::dropUnseenKeys(KeyQueue& keys) const {
    if (noticeShown_) {
        keys.clear();
    }
}

std::optional<PointerPress> CellWindow::pressAt(int row, int column) const {
    if (noticeShown_ || screen_ == nullptr) {
        return std::nullopt;
    }
    const Placement placement = Placement::of(rows_, columns_, screen_->columns());
    const PointerPress press{row - placement.top + 1, column - placement.left + 1};
    const bool onScreen = placement.fits && press.row >= 1 && press.row <= Placement::kRows &&
                          press.column >= 1 && press.column <= screen_->columns();
    if (!onScreen) {
        return std::nullopt;
    }
    return press;
}

void CellWindow::draw() {
    const Placement placement = Placement::of(rows_, columns_, screen_->columns());
    if (!placement.fits) {
        drawNotice();
        return;
    }
    if (tracker_.extentOf(*screen_) == ChangeTracker::Extent::kWhole) {
        // Only a blank window is sure to show nothing of what was drawn before.
        surface_.blank();
    }
    // Each run of changed cells of a row goes in one write.
    std::array<Cell, Screen::kMaxColumns> run;
    int runRow = 0;
    int runStart = 0;
    int runLength = 0;
    const auto send = [&] {
        if (runLength > 0) {
            surface_.writeCells(placement.top + runRow - 1, placement.left + runStart - 1,
                                std::span<const Cell>(run.data(), runLength));
        }
        runLength = 0;
    };
    tracker_.take(*screen_, [&](int row, int column, const Cell& cell) {
        if (row > Placement::kRows) {
            return;
        }
        if (row != runRow || column != runStart + runLength) {
            send();
            runRow = row;
            runStart = column;
        }
        run[static_cast<std::size_t>(runLength++)] = cell;
    });
    send();
    surface_.flush();
}

void CellWindow::drawNotice() {
    std::vector<std::string> lines = sizeNotice(window_, rows_, columns_);
    if (static_cast<int>(lines.size()) > rows_) {
        lines.resize(static_cast<std::size_t>(rows_));
    }
    for (std::string& line : lines) {
        if (static_cast<int>(line.size()) > columns_) {
            line.resize(static_cast<std::size_t>(columns_));
        }
    }
    surface_.showNotice(lines);
    noticeShown_ = true;
    tracker_.forget();
    surface_.flush();
}

}  // namespace vorlask
