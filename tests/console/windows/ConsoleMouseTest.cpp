/*
 * Checks that isLeftPress reports a press just when the left button goes from up to down, by
 * comparing an event's buttons with those held before it; moves and wheel turns never count.
 */
#include "console/windows/ConsoleMouse.h"

#include <gtest/gtest.h>

namespace vorlask {
namespace {

using windows_console::kDoubleClick;
using windows_console::kLeftButton;
using windows_console::kMouseHWheeled;
using windows_console::kMouseMoved;
using windows_console::kMouseWheeled;

constexpr std::uint32_t kRightButton = 0x0002;
constexpr std::uint32_t kSecondButton = 0x0004;  // the middle one

TEST(ConsoleMouse, OnlyTheLeftButtonGoingDownIsAPress) {
    struct Case {
        const char* what;
        // The low bits are the buttons held now. A wheel event carries its turn in the upper half,
        // so 0x00780000 holds no button.
        std::uint32_t buttons;
        std::uint32_t flags;
        // Tells a new press from a held button: going from right to left and right is a press, but
        // from left to left and right is not, since the left bit was already set.
        std::uint32_t before;
        bool press;
    };
    const Case cases[] = {
        {"the left button down", kLeftButton, 0, 0, true},
        {"the second press of a double click", kLeftButton, kDoubleClick, 0, true},
        {"the left button down with the right one held", kLeftButton | kRightButton, 0,
         kRightButton, true},
        {"the left button up", 0, 0, kLeftButton, false},
        {"the right button down", kRightButton, 0, 0, false},
        {"the middle button down", kSecondButton, 0, 0, false},
        {"the right button down with the left one held", kLeftButton | kRightButton, 0, kLeftButton,
         false},
        {"a move with the left button held: a drag", kLeftButton, kMouseMoved, kLeftButton, false},
        {"a move onto the cell as the button goes down", kLeftButton, kMouseMoved, 0, false},
        {"the wheel", 0x00780000, kMouseWheeled, 0, false},
        {"the wheel with the left button held", 0x00780000 | kLeftButton, kMouseWheeled, 0, false},
        {"the wheel across", 0x00780000, kMouseHWheeled, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isLeftPress({0, 0, c.buttons, c.flags}, c.before), c.press) << c.what;
    }
}

}  // namespace
}  // namespace vorlask
