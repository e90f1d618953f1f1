#include "console/terminal/LineDrawing.h"

#include <array>
#include <string_view>

namespace vorlask {

namespace {

// The closest ASCII of every code from 0x80 on, and of the symbols below 0x20, by code.
constexpr std::string_view kAsciiBelow32 = " @@****.#o#o+dd*><|!PS_|^v><L-^v";
constexpr std::string_view kAsciiFrom128 =
    "CueaaaaceeeiiiAAEaAooouuyOUcLYPf"   // 0x80: accented letters, currency
    "aiounNao?--%%!<>###............."   // 0xA0; box drawing (dots) goes by its arms
    "...........................#_[]\""  // 0xC0; blocks from 0xDB
    "aBGpSsutFOOd8fen=+><()/~o..vn2o ";  // 0xE0: Greek, mathematics, the small square

// The box-drawing codes 0xB3 to 0xDA by the arms they have: up, down, left, right.
enum Arm : unsigned { kUp = 1, kDown = 2, kLeft = 4, kRight = 8 };
constexpr std::array<unsigned char, 0xDA - 0xB3 + 1> kArms = {
    kUp | kDown,                   // B3 │
    kUp | kDown | kLeft,           // B4 ┤
    kUp | kDown | kLeft,           // B5 ╡
    kUp | kDown | kLeft,           // B6 ╢
    kDown | kLeft,                 // B7 ╖
    kDown | kLeft,                 // B8 ╕
    kUp | kDown | kLeft,           // B9 ╣
    kUp | kDown,                   // BA ║
    kDown | kLeft,                 // BB ╗
    kUp | kLeft,                   // BC ╝
    kUp | kLeft,                   // BD ╜
    kUp | kLeft,                   // BE ╛
    kDown | kLeft,                 // BF ┐
    kUp | kRight,                  // C0 └
    kUp | kLeft | kRight,          // C1 ┴
    kDown | kLeft | kRight,        // C2 ┬
    kUp | kDown | kRight,          // C3 ├
    kLeft | kRight,                // C4 ─
    kUp | kDown | kLeft | kRight,  // C5 ┼
    kUp | kDown | kRight,          // C6 ╞
    kUp | kDown | kRight,          // C7 ╟
    kUp | kRight,                  // C8 ╚
    kDown | kRight,                // C9 ╔
    kUp | kLeft | kRight,          // CA ╩
    kDown | kLeft | kRight,        // CB ╦
    kUp | kDown | kRight,          // CC ╠
    kLeft | kRight,                // CD ═
    kUp | kDown | kLeft | kRight,  // CE ╬
    kUp | kLeft | kRight,          // CF ╧
    kUp | kLeft | kRight,          // D0 ╨
    kDown | kLeft | kRight,        // D1 ╤
    kDown | kLeft | kRight,        // D2 ╥
    kUp | kRight,                  // D3 ╙
    kUp | kRight,                  // D4 ╘
    kDown | kRight,                // D5 ╒
    kDown | kRight,                // D6 ╓
    kUp | kDown | kLeft | kRight,  // D7 ╫
    kUp | kDown | kLeft | kRight,  // D8 ╪
    kUp | kLeft,                   // D9 ┘
    kDown | kRight,                // DA ┌
};

// The closest ASCII of a line with those arms.
char asciiWithArms(std::uint8_t code, unsigned arms) {
    if (arms == (kUp | kDown)) {
        return '|';
    }
    if (arms == (kLeft | kRight)) {
        return code == 0xCD ? '=' : '-';
    }
    return '+';
}

// The VT100 character with those arms; the set has single lines only, so doubles become them.
char lineWithArms(unsigned arms) {
    switch (arms) {
        case kUp | kDown:
            return 'x';
        case kLeft | kRight:
            return 'q';
        case kDown | kRight:
            return 'l';
        case kDown | kLeft:
            return 'k';
        case kUp | kRight:
            return 'm';
        case kUp | kLeft:
            return 'j';
        case kUp | kDown | kRight:
            return 't';
        case kUp | kDown | kLeft:
            return 'u';
        case kDown | kLeft | kRight:
            return 'w';
        case kUp | kLeft | kRight:
            return 'v';
        default:
            return 'n';
    }
}

char symbolLine(std::uint8_t code) {
    switch (code) {
        case 0x04:
            return '`';  // ♦ diamond
        case 0x10:
        case 0x1A:
            return '+';  // ► → right arrow
        case 0x11:
        case 0x1B:
            return ',';  // ◄ ← left arrow
        case 0x18:
        case 0x1E:
            return '-';  // ↑ ▲ up arrow
        case 0x19:
        case 0x1F:
            return '.';  // ↓ ▼ down arrow
        case 0x9C:
            return '}';  // £
        case 0xB0:
        case 0xB1:
        case 0xB2:
            return 'a';  // shades: the checker board
        case 0xDB:
            return '0';  // █ solid block
        case 0xDC:
            return 's';  // ▄ the lowest scan line
        case 0xDF:
            return 'o';  // ▀ the highest scan line
        case 0xE3:
            return '{';  // π
        case 0xF1:
            return 'g';  // ±
        case 0xF2:
            return 'z';  // ≥
        case 0xF3:
            return 'y';  // ≤
        case 0xF8:
            return 'f';  // °
        case 0xF9:
        case 0xFA:
            return '~';  // bullets
        case 0xFE:
            return '`';  // ■ a small shape in the middle of the cell: the diamond
        default:
            return 0;
    }
}

}  // namespace

LineDrawingGlyph lineDrawingGlyph(std::uint8_t code) {
    if (code >= 0x20 && code < 0x7F) {
        return {0, static_cast<char>(code)};
    }
    if (code == 0x7F) {
        return {0, '^'};  // ⌂
    }
    const char ascii = code < 0x20 ? kAsciiBelow32[code] : kAsciiFrom128[code - 0x80];
    if (code >= 0xB3 && code <= 0xDA) {
        const unsigned arms = kArms[code - 0xB3];
        return {lineWithArms(arms), asciiWithArms(code, arms)};
    }
    return {symbolLine(code), ascii};
}

}  // namespace vorlask
