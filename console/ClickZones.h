#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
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

// Room for a lambda over two references, or a reference and a number.
inline constexpr std::size_t kZoneKeysCapacity = 2 * sizeof(void*);

// A lambda that a zone can hold in place: copied as bytes, nothing to destroy, room enough.
template <typename Function>
concept ZoneKeysFunction =
    std::is_trivially_copyable_v<Function> && std::is_trivially_destructible_v<Function> &&
    (sizeof(Function) <= kZoneKeysCapacity) &&
    (alignof(Function) <= alignof(void*)) && std::is_invocable_r_v<std::string, const Function&>;

// The keys a zone types, worked out when it is pressed. Every zone's is a lambda over a few
// references or numbers (the game's state, a die, a letter), so it is kept in place: no
// allocation and nothing to destroy for each zone a screen declares, and far less code than a
// std::function in the browser edition, which downloads all of it.
class ZoneKeys {
public:
    template <ZoneKeysFunction Function>
    ZoneKeys(Function function) : call_(&callStored<Function>) {  // implicit: given a lambda
        ::new (static_cast<void*>(storage_)) Function(function);
    }
    // Copied as bytes, which copies a trivially copyable function.
    ZoneKeys(const ZoneKeys& other) : call_(other.call_) {
        std::memcpy(storage_, other.storage_, kZoneKeysCapacity);
    }
    ZoneKeys& operator=(const ZoneKeys& other) {
        if (this != &other) {
            call_ = other.call_;
            std::memcpy(storage_, other.storage_, kZoneKeysCapacity);
        }
        return *this;
    }
    ~ZoneKeys() = default;

    std::string operator()() const { return call_(storage_); }

private:
    template <typename Function>
    static std::string callStored(const unsigned char* storage) {
        return (*std::launder(reinterpret_cast<const Function*>(storage)))();
    }

    alignas(void*) unsigned char storage_[kZoneKeysCapacity]{};
    std::string (*call_)(const unsigned char*);
};

// Where a click on the screen as it is drawn means keys, and which: a screen declares its zones
// as it draws. The keys are worked out when the press is read, so they follow the game as it
// stands then. Blanking the screen (a mode switch, clear()) forgets every zone: what they lay
// over is gone.
class ClickZones {
public:
    using Keys = ZoneKeys;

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
