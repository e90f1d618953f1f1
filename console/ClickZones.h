#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/PlayerInput.h"
#include "console/Screen.h"
#include "console/Utf8.h"

namespace vorlask {

// The cells a text takes on the screen: one a character of its UTF-8, written with the PC's glyphs.
constexpr int textCells(std::string_view text) {
    int cells = 0;
    for (std::size_t i = 0; i < text.size(); i += utf8::decode(text.substr(i)).length) {
        ++cells;
    }
    return cells;
}

// A rectangle of cells, 1-based, both ends included.
struct CellArea {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;

    // The cells a text takes when it is printed from (row, column).
    static constexpr CellArea ofText(int row, int column, std::string_view text) {
        return {row, column, row, column + textCells(text) - 1};
    }

    constexpr bool holds(PointerPress press) const {
        return press.row >= top && press.row <= bottom && press.column >= left &&
               press.column <= right;
    }

    friend bool operator==(const CellArea&, const CellArea&) = default;
};

// Where a click on the screen as it is drawn means keys, and which: a screen declares its zones
// as it draws. The keys are worked out when the press is read, so they follow the game as it
// stands then. Blanking the screen (a mode switch, clear()) forgets every zone: what they lay
// over is gone.
class ClickZones {
public:
    using Keys = std::function<std::string()>;

    explicit ClickZones(const Screen& screen) : screen_(screen) {}

    // A zone declared later lies over the earlier ones it overlaps.
    void add(CellArea area, Keys keys);
    // The keys of the zone under the press, as they are now; none where there is no zone or
    // outside the screen.
    std::string keysAt(PointerPress press) const;

private:
    struct Zone {
        CellArea area;
        Keys keys;
    };

    bool current() const { return blankings_ == screen_.blankings(); }

    const Screen& screen_;
    std::vector<Zone> zones_;
    std::uint64_t blankings_ = 0;  // the screen's blankings when the zones were declared
};

}  // namespace vorlask
