#pragma once

#include <cstdint>
#include <optional>

#include "console/Key.h"

namespace vorlask {

// A key event as the Windows console reports it, in the console's own numbers, so that the
// translation needs no Windows header and is tested on any system.
struct ConsoleKeyEvent {
    bool down = true;
    std::uint16_t virtualKey = 0;
    std::uint16_t scanCode = 0;
    char16_t character = 0;
    std::uint32_t controlKeys = 0;
};

// The console's numbers that the translation looks at; the host checks them against the
// Windows headers.
namespace windows_console {
constexpr std::uint32_t kRightAlt = 0x0001;
constexpr std::uint32_t kLeftAlt = 0x0002;
constexpr std::uint32_t kRightCtrl = 0x0004;
constexpr std::uint32_t kLeftCtrl = 0x0008;
constexpr std::uint32_t kShift = 0x0010;
constexpr std::uint32_t kEnhancedKey = 0x0100;  // the grey keys beside the keypad

constexpr std::uint16_t kVkTab = 0x09;
constexpr std::uint16_t kVkShift = 0x10;
constexpr std::uint16_t kVkControl = 0x11;
constexpr std::uint16_t kVkMenu = 0x12;  // Alt
constexpr std::uint16_t kVkCapital = 0x14;
constexpr std::uint16_t kVkEscape = 0x1B;
constexpr std::uint16_t kVkLeftWindows = 0x5B;
constexpr std::uint16_t kVkRightWindows = 0x5C;
constexpr std::uint16_t kVkNumpad0 = 0x60;  // to 0x69, the keypad's 9
constexpr std::uint16_t kVkNumpad9 = 0x69;
constexpr std::uint16_t kVkF11 = 0x7A;
constexpr std::uint16_t kVkF12 = 0x7B;
constexpr std::uint16_t kVkNumLock = 0x90;
constexpr std::uint16_t kVkScrollLock = 0x91;
constexpr std::uint16_t kVkLeftShift = 0xA0;  // to 0xA5, the right Alt
constexpr std::uint16_t kVkRightAlt = 0xA5;
}  // namespace windows_console

// The PC key that a console key event makes, or none (a key released, a modifier alone).
std::optional<PcKey> pcKeyOf(const ConsoleKeyEvent& event);

}  // namespace vorlask
