#pragma once

#include <optional>
#include <variant>

#include "console/Key.h"

namespace vorlask {

// A press of the pointer (a mouse button, a pen, a finger) on a cell of the game's screen: row 1
// to 25, column 1 to 40 or 80, as the game addresses cells, once where the host placed the screen
// in its window is taken off. A cell outside the screen holds nothing.
struct PointerPress {
    int row = 0;
    int column = 0;

    friend bool operator==(const PointerPress&, const PointerPress&) = default;
};

// One thing the player did: a key, or a press of the pointer, kept in the order done.
using PlayerInput = std::variant<PcKey, PointerPress>;

// The next key that `next` hands over, the presses before it passed over: for a reader of keys
// alone.
template <typename Next>
PcKey nextKeyOf(Next&& next) {
    for (;;) {
        const PlayerInput input = next();
        if (const auto* key = std::get_if<PcKey>(&input)) {
            return *key;
        }
    }
}

// The first key among the inputs that `poll` hands over while any wait, the presses before it
// passed over; none when the inputs run out first.
template <typename Poll>
std::optional<PcKey> polledKeyOf(Poll&& poll) {
    while (const std::optional<PlayerInput> input = poll()) {
        if (const auto* key = std::get_if<PcKey>(&*input)) {
            return *key;
        }
    }
    return std::nullopt;
}

}  // namespace vorlask
