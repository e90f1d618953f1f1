#pragma once

#include <span>
#include <string>
#include <vector>

#include "console/Screen.h"

namespace vorlask {

// A host's window of character cells, as the cell window draws on it. Rows and columns are
// the window's, from 0.
class CellSurface {
public:
    virtual ~CellSurface() = default;
    // Writes a run of the screen's cells onto one row, from a column on.
    virtual void writeCells(int row, int column, std::span<const Cell> cells) = 0;
    // Blanks the whole window in grey on black, whatever it showed.
    virtual void blank() = 0;
    // Shows the size notice on a blank window: line i on row i, from column 0.
    virtual void showNotice(const std::vector<std::string>& lines) = 0;
    // Sends what was written since the last flush.
    virtual void flush() = 0;
};

}  // namespace vorlask
