#include "console/windows/ConsoleKeys.h"

#include "console/Cp437.h"

namespace vorlask {

namespace {

bool isModifier(std::uint16_t virtualKey) {
    switch (virtualKey) {
        case windows_console::kVkShift:
        case windows_console::kVkControl:
        case windows_console::kVkMenu:
        case windows_console::kVkCapital:
        case windows_console::kVkLeftWindows:
        case windows_console::kVkRightWindows:
        case windows_console::kVkNumLock:
        case windows_console::kVkScrollLock:
            return true;
        default:
            return virtualKey >= windows_console::kVkLeftShift &&
                   virtualKey <= windows_console::kVkRightAlt;
    }
}

// A digit of the keypad, with Num Lock on or off (off, it is a cursor key, but not a grey one).
bool isKeypadDigit(const ConsoleKeyEvent& event) {
    if (event.virtualKey >= windows_console::kVkNumpad0 &&
        event.virtualKey <= windows_console::kVkNumpad9) {
        return true;
    }
    if ((event.controlKeys & windows_console::kEnhancedKey) != 0) {
        return false;
    }
    // 7 to 9, 4 to 6, 1 to 3 and 0; between them are the keypad's minus and plus.
    return event.scanCode >= 0x47 && event.scanCode <= 0x52 && event.scanCode != 0x4A &&
           event.scanCode != 0x4E;
}

bool isSecondHalf(char16_t character) { return character >= 0xDC00 && character <= 0xDFFF; }

// A character typed: ASCII as it is, the rest through code page 437; one the PC cannot show
// is a key without a character, as in the terminal.
PcKey characterKey(char16_t character) {
    if (character < 0x80) {
        return {static_cast<char>(character), 0};
    }
    const auto code = cp437::fromUnicode(character);
    if (!code) {
        return {0, scan::kUnknown};
    }
    return {static_cast<char>(*code), 0};
}

}  // namespace

std::optional<PcKey> pcKeyOf(const ConsoleKeyEvent& event) {
    const bool alt =
        (event.controlKeys & (windows_console::kLeftAlt | windows_console::kRightAlt)) != 0;
    const bool ctrl =
        (event.controlKeys & (windows_console::kLeftCtrl | windows_console::kRightCtrl)) != 0;
    // A character beyond the first plane comes as two halves: the first is its one key.
    if (isSecondHalf(event.character)) {
        return std::nullopt;
    }
    if (!event.down) {
        // A character typed as Alt and digits on the keypad comes with the release of Alt.
        if (event.virtualKey == windows_console::kVkMenu && event.character != 0) {
            return characterKey(event.character);
        }
        return std::nullopt;
    }
    if (isModifier(event.virtualKey)) {
        return std::nullopt;
    }
    // Some back-ends give Esc without its character.
    if (event.virtualKey == windows_console::kVkEscape) {
        return PcKey{'\x1b', 0};
    }
    if (event.virtualKey == windows_console::kVkTab &&
        (event.controlKeys & windows_console::kShift) != 0) {
        return PcKey{0, scan::kShiftTab};
    }
    // The console reports these two with the scan codes of the keyboard; the PC's BIOS with
    // codes of its own.
    if (event.virtualKey == windows_console::kVkF11) {
        return PcKey{0, scan::kF11};
    }
    if (event.virtualKey == windows_console::kVkF12) {
        return PcKey{0, scan::kF12};
    }
    // Digits typed on the keypad with Alt held make one character, given when Alt is released.
    if (alt && !ctrl && isKeypadDigit(event)) {
        return std::nullopt;
    }
    // AltGr is reported as Ctrl and Alt together: its characters are characters.
    if (alt && !ctrl) {
        return PcKey{0, static_cast<std::uint8_t>(event.scanCode)};
    }
    if (event.character != 0) {
        return characterKey(event.character);
    }
    return PcKey{0, static_cast<std::uint8_t>(event.scanCode)};
}

}  // namespace vorlask
