#pragma once

#include <string>
#include <variant>

namespace vorlask {

// A press of the pointer (a mouse button, a pen, a finger) on a cell of the game's screen: row 1
// to 25, column 1 to 40 or 80, as the game addresses cells, once the host has taken off where it
// placed the screen in its window. A cell outside the screen holds nothing.
struct PointerPress {
    int row = 0;
    int column = 0;

    friend bool operator==(const PointerPress&, const PointerPress&) = default;
};

// What a keyboard with a pointer hands over next: a key, as readKey or pollKey gives it, or a
// press of the pointer, in the order the player made them.
using KeyOrPress = std::variant<std::string, PointerPress>;

}  // namespace vorlask
