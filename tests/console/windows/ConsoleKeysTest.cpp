/*
 * Feeds single Windows console key events to pcKeyOf and compares each result with the PC key it
 * must make, or with none. A table holds the label, event and expected key; character and
 * noCharacter build the two kinds of key, and PrintTo spells them out when a row fails. Each call
 * gets one event and nothing of those before it.
 */
#include "console/windows/ConsoleKeys.h"

#include <ostream>

#include <gtest/gtest.h>

namespace vorlask {

// GoogleTest finds this by argument-dependent lookup, so it has to stand in PcKey's own namespace,
// not in the unnamed one below. The cast keeps codes above 127 positive where char is signed:
// '\x82' prints as 130, not -126.
void PrintTo(const PcKey& key, std::ostream* out) {
    *out << "{character " << int{static_cast<unsigned char>(key.character)} << ", scan code "
         << int{key.scanCode} << "}";
}

namespace {

using windows_console::kLeftAlt;
using windows_console::kLeftCtrl;
using windows_console::kRightAlt;
using windows_console::kShift;

// Windows reports AltGr as right Alt and left Ctrl together. With both bits Q must give its '@';
// with right Alt alone it gives scan code 0x10 and no character.
constexpr std::uint32_t kAltGr = kRightAlt | kLeftCtrl;
constexpr std::uint32_t kNumLock = 0x20;
// Set for the grey cursor keys, clear for their twins on the keypad. With left Alt held, 0x48 with
// this bit is still Up, while 0x50 without it is a digit being composed and makes no key.
constexpr std::uint32_t kEnhanced = 0x100;

struct Case {
    const char* what;
    // In order: whether the key went down, its virtual-key code, its scan code, one UTF-16 unit (0
    // for none) and the modifier bits.
    ConsoleKeyEvent event;
    // Empty when the event must make no key at all. That differs from noCharacter(scan::kUnknown),
    // a key that is still reported though the PC's set lacks its character.
    std::optional<PcKey> expected;
};

PcKey character(char c) { return {c, 0}; }
PcKey noCharacter(std::uint8_t scanCode) { return {0, scanCode}; }

TEST(ConsoleKeys, EachKeyEventMakesThePcKey) {
    // A character beyond the first plane comes as two events: the first half makes kUnknown and
    // the second nothing, so the pair counts as one key.
    const Case cases[] = {
        {"a letter", {true, 'P', 0x19, u'p', 0}, character('p')},
        {"a capital", {true, 'P', 0x19, u'P', kShift}, character('P')},
        {"a digit", {true, '6', 0x07, u'6', 0}, character('6')},
        {"space", {true, 0x20, 0x39, u' ', 0}, character(' ')},
        {"Enter", {true, 0x0D, 0x1C, u'\r', 0}, character('\r')},
        {"Esc with its character", {true, 0x1B, 0x01, u'\x1b', 0}, character('\x1b')},
        {"Esc without it", {true, 0x1B, 0x01, 0, 0}, character('\x1b')},
        {"Tab", {true, 0x09, 0x0F, u'\t', 0}, character('\t')},
        {"Shift+Tab", {true, 0x09, 0x0F, u'\t', kShift}, noCharacter(scan::kShiftTab)},
        {"Up", {true, 0x26, 0x48, 0, 0x100}, noCharacter(scan::kUp)},
        {"Delete", {true, 0x2E, 0x53, 0, 0x100}, noCharacter(scan::kDelete)},
        {"keypad 5 without Num Lock", {true, 0x0C, 0x4C, 0, 0}, noCharacter(scan::kCentre)},
        {"F1", {true, 0x70, 0x3B, 0, 0}, noCharacter(scan::kF1)},
        {"F10", {true, 0x79, 0x44, 0, 0}, noCharacter(scan::kF10)},
        {"F11", {true, 0x7A, 0x57, 0, 0}, noCharacter(scan::kF11)},
        {"F12", {true, 0x7B, 0x58, 0, 0}, noCharacter(scan::kF12)},
        {"Alt+A", {true, 'A', 0x1E, u'a', kLeftAlt}, noCharacter(0x1E)},
        {"right Alt+Q alone", {true, 'Q', 0x10, u'q', kRightAlt}, noCharacter(0x10)},
        {"AltGr+Q, a character", {true, 'Q', 0x10, u'@', kAltGr}, character('@')},
        {"AltGr+E, the euro the PC lacks",
         {true, 'E', 0x12, u'\u20AC', kAltGr},
         noCharacter(scan::kUnknown)},
        {"Ctrl+A", {true, 'A', 0x1E, u'\x01', kLeftCtrl}, character('\x01')},
        {"Ctrl+2", {true, '2', 0x03, 0, kLeftCtrl}, noCharacter(scan::kCtrlAt)},
        {"e acute", {true, 0xDE, 0x28, u'\u00E9', 0}, character('\x82')},
        {"pound sign", {true, '3', 0x04, u'\u00A3', kShift}, character('\x9C')},
        {"Cyrillic, not in the PC's set",
         {true, 'D', 0x20, u'\u0432', 0},
         noCharacter(scan::kUnknown)},
        {"a character with no key (pasted)", {true, 0, 0, u'h', 0}, character('h')},
        {"a key released", {false, 'P', 0x19, u'p', 0}, std::nullopt},
        {"Alt released after digits on the keypad",
         {false, 0x12, 0x38, u'\u00E9', 0},
         character('\x82')},
        {"Alt released alone", {false, 0x12, 0x38, 0, 0}, std::nullopt},
        // The digits typed with Alt held make that one character, not cursor keys.
        {"Alt+keypad 2 with Num Lock", {true, 0x62, 0x50, 0, kLeftAlt | kNumLock}, std::nullopt},
        {"Alt+keypad 3 without Num Lock", {true, 0x22, 0x51, 0, kLeftAlt}, std::nullopt},
        {"Alt+keypad 0 without Num Lock", {true, 0x2D, 0x52, 0, kLeftAlt}, std::nullopt},
        {"Alt+the grey Up", {true, 0x26, 0x48, 0, kLeftAlt | kEnhanced}, noCharacter(scan::kUp)},
        {"Alt+the digit 2 above the letters", {true, '2', 0x03, 0, kLeftAlt}, noCharacter(0x03)},
        {"a character beyond the first plane, its first half",
         {true, 0, 0, u'\xD83C', 0},
         noCharacter(scan::kUnknown)},
        {"and its second half", {true, 0, 0, u'\xDFB2', 0}, std::nullopt},
        {"a pasted one, its second half with Alt released",
         {false, 0x12, 0x38, u'\xDFB2', 0},
         std::nullopt},
        {"Shift alone", {true, 0x10, 0x2A, 0, kShift}, std::nullopt},
        {"Ctrl alone", {true, 0x11, 0x1D, 0, kLeftCtrl}, std::nullopt},
        {"Alt alone", {true, 0x12, 0x38, 0, kLeftAlt}, std::nullopt},
        {"AltGr alone", {true, 0x12, 0x38, 0, kAltGr}, std::nullopt},
        {"Caps Lock", {true, 0x14, 0x3A, 0, 0}, std::nullopt},
        {"Num Lock", {true, 0x90, 0x45, 0, 0x100}, std::nullopt},
        {"the Windows key", {true, 0x5B, 0x5B, 0, 0x100}, std::nullopt},
        {"the left Shift by its own code", {true, 0xA0, 0x2A, 0, kShift}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pcKeyOf(c.event), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace vorlask
