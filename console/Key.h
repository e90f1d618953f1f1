#pragma once

#include <cstdint>
#include <string>

namespace vorlask {

// One key as the PC keyboard reports it: its character, or code 0 and the key's scan code.
struct PcKey {
    char character = 0;
    std::uint8_t scanCode = 0;  // meaningful only when character is 0

    friend bool operator==(const PcKey&, const PcKey&) = default;
};

// PC scan codes of the keys without a character.
namespace scan {
constexpr std::uint8_t kUnknown = 0x00;
constexpr std::uint8_t kCtrlAt = 0x03;
constexpr std::uint8_t kShiftTab = 0x0F;
constexpr std::uint8_t kF1 = 0x3B;  // F1 to F10 are consecutive
constexpr std::uint8_t kF10 = 0x44;
constexpr std::uint8_t kHome = 0x47;
constexpr std::uint8_t kUp = 0x48;
constexpr std::uint8_t kPageUp = 0x49;
constexpr std::uint8_t kLeft = 0x4B;
constexpr std::uint8_t kCentre = 0x4C;  // keypad 5 without Num Lock
constexpr std::uint8_t kRight = 0x4D;
constexpr std::uint8_t kEnd = 0x4F;
constexpr std::uint8_t kDown = 0x50;
constexpr std::uint8_t kPageDown = 0x51;
constexpr std::uint8_t kInsert = 0x52;
constexpr std::uint8_t kDelete = 0x53;
constexpr std::uint8_t kF11 = 0x85;
constexpr std::uint8_t kF12 = 0x86;
}  // namespace scan

namespace key {

// Keys travel as one-character strings; a key without a character of its own is code 0.
inline const std::string kEsc(1, '\x1b');
inline const std::string kEnter(1, '\r');
inline const std::string kNoCharacter(1, '\0');

// Letters a to z become A to Z; everything else, code 0 included, is left as it is.
inline std::string upperCased(std::string key) {
    for (char& c : key) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return key;
}

}  // namespace key

}  // namespace vorlask
