/*
 * Picks new left clicks out of mouse events by one bit: buttons going from 2 to 3 count, 1 to 3 do
 * not.
 */
#include "console/windows/ConsoleMouse.h"

namespace vorlask {

bool isLeftPress(const ConsoleMouseEvent& event, std::uint32_t before) {
    const bool buttonEvent = event.flags == 0 || event.flags == windows_console::kDoubleClick;
    return buttonEvent && (event.buttons & windows_console::kLeftButton) != 0 &&
           (before & windows_console::kLeftButton) == 0;
}

}  // namespace vorlask
