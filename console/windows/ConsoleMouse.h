#pragma once

#include <cstdint>

namespace vorlask {

// A mouse event as the Windows console reports it, in the console's own numbers, so that the
// translation needs no Windows header and is tested on any system.
struct ConsoleMouseEvent {
    int row = 0;  // the cell of the buffer, from 0
    int column = 0;
    std::uint32_t buttons = 0;  // the buttons down now
    std::uint32_t flags = 0;    // what happened: 0 for a button pressed or released
};

// The console's numbers that the translation looks at; the host checks them against the
// Windows headers.
namespace windows_console {
constexpr std::uint32_t kLeftButton = 0x0001;
constexpr std::uint32_t kMouseMoved = 0x0001;
constexpr std::uint32_t kDoubleClick = 0x0002;  // the second press of one
constexpr std::uint32_t kMouseWheeled = 0x0004;
constexpr std::uint32_t kMouseHWheeled = 0x0008;
}  // namespace windows_console

// Whether the event is a press of the left button, which was up at the mouse event before
// (its buttons `before`): a click, the second of a double one included; never a release, a
// move, a drag, the wheel or another button.
bool isLeftPress(const ConsoleMouseEvent& event, std::uint32_t before);

}  // namespace vorlask
