#include "web/WebHost.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "console/Cp437.h"
#include "console/Key.h"
#include "console/Palette.h"

namespace vorlask::web {

// A key the page takes by the name its key events give it (Tab with Shift as "Shift+Tab"),
// and the PC key it sends, packed as the page sends keys. F5, F11 and F12 stay the browser's.
struct NamedKey {
    const char* name;
    int packed;
};

}  // namespace vorlask::web

// The page's side, in host.js.
extern "C" {
void vorlask_js_start(const std::uint32_t* unicode, const std::uint32_t* palette,
                      const vorlask::web::NamedKey* named, int namedCount);
void vorlask_js_await_key();
int vorlask_js_take_key();
int vorlask_js_has_key();
double vorlask_js_seconds_since_midnight();
void vorlask_js_draw(const std::uint8_t* cells, int count, int columns, int whole,
                     const std::uint8_t* shown);
void vorlask_js_set_ended(int ended);
}

namespace vorlask {

namespace {

// A key from the page: its character in the low byte, else its scan code in the next.
PcKey toPcKey(int packed) {
    return PcKey{static_cast<char>(packed & 0xFF), static_cast<std::uint8_t>(packed >> 8)};
}

constexpr int packed(PcKey key) {
    return static_cast<unsigned char>(key.character) | key.scanCode << 8;
}

constexpr PcKey noCharacter(std::uint8_t scanCode) { return PcKey{0, scanCode}; }
constexpr PcKey functionKey(int number) {
    return noCharacter(static_cast<std::uint8_t>(scan::kF1 + number - 1));
}

constexpr std::array<web::NamedKey, 25> kNamedKeys{{
    {"Enter", packed(PcKey{'\r'})},
    {"Escape", packed(PcKey{'\x1b'})},
    {"Backspace", packed(PcKey{'\b'})},
    {"Tab", packed(PcKey{'\t'})},
    {"Shift+Tab", packed(noCharacter(scan::kShiftTab))},
    {"ArrowUp", packed(noCharacter(scan::kUp))},
    {"ArrowDown", packed(noCharacter(scan::kDown))},
    {"ArrowLeft", packed(noCharacter(scan::kLeft))},
    {"ArrowRight", packed(noCharacter(scan::kRight))},
    {"Home", packed(noCharacter(scan::kHome))},
    {"End", packed(noCharacter(scan::kEnd))},
    {"PageUp", packed(noCharacter(scan::kPageUp))},
    {"PageDown", packed(noCharacter(scan::kPageDown))},
    {"Insert", packed(noCharacter(scan::kInsert))},
    {"Delete", packed(noCharacter(scan::kDelete))},
    {"Clear", packed(noCharacter(scan::kCentre))},
    {"F1", packed(functionKey(1))},
    {"F2", packed(functionKey(2))},
    {"F3", packed(functionKey(3))},
    {"F4", packed(functionKey(4))},
    {"F6", packed(functionKey(6))},
    {"F7", packed(functionKey(7))},
    {"F8", packed(functionKey(8))},
    {"F9", packed(functionKey(9))},
    {"F10", packed(functionKey(10))},
}};

void awaitKey() {
    while (vorlask_js_has_key() == 0) {
        vorlask_js_await_key();
    }
}

PcKey nextKey() {
    awaitKey();
    return toPcKey(vorlask_js_take_key());
}

}  // namespace

WebHost::WebHost() {
    std::array<std::uint32_t, 256> unicode{};
    for (int code = 0; code < 256; ++code) {
        unicode[code] = cp437::toUnicode(static_cast<std::uint8_t>(code));
    }
    vorlask_js_start(unicode.data(), kVgaPalette.data(), kNamedKeys.data(),
                     static_cast<int>(kNamedKeys.size()));
}

std::string WebHost::readKey() { return key::readKeyText(nextKey()); }

std::string WebHost::pollKey() {
    if (vorlask_js_has_key() == 0) {
        return {};
    }
    return key::polledKeyText(toPcKey(vorlask_js_take_key()));
}

void WebHost::waitForKey() { awaitKey(); }

float WebHost::secondsSinceMidnight() {
    const double seconds = vorlask_js_seconds_since_midnight();
    // Rounding to single precision must not reach the next midnight.
    return std::min(static_cast<float>(seconds), std::nextafter(kSecondsPerDay, 0.0f));
}

void WebHost::pause(double seconds) {
    emscripten_sleep(static_cast<unsigned>(std::lround(std::max(0.0, seconds) * 1000.0)));
}

void WebHost::present(const Screen& screen) {
    const bool whole = tracker_.extentOf(screen) == ChangeTracker::Extent::kWhole;
    int count = 0;
    tracker_.take(screen, [&](int row, int column, const Cell& cell) {
        std::uint8_t* out = &changed_[static_cast<std::size_t>(count++) * kCellBytes];
        out[0] = static_cast<std::uint8_t>(row - 1);
        out[1] = static_cast<std::uint8_t>(column - 1);
        out[2] = cell.code;
        out[3] = cell.foreground;
        out[4] = cell.background;
    });
    if (count == 0) {
        return;
    }
    for (int row = 1; row <= Screen::kRows; ++row) {
        for (int column = 1; column <= screen.columns(); ++column) {
            const Cell& cell = screen.at(row, column);
            std::uint8_t* out =
                &shown_[static_cast<std::size_t>((row - 1) * Screen::kMaxColumns + column - 1) *
                        kShownBytes];
            out[0] = cell.code;
            out[1] = cell.foreground;
            out[2] = cell.background;
        }
    }
    vorlask_js_draw(changed_.data(), count, screen.columns(), whole ? 1 : 0, shown_.data());
}

void WebHost::awaitRestart() {
    // The program cleared the screen in grey on black as it ended; a new screen is just that.
    present(Screen{});
    vorlask_js_set_ended(1);
    nextKey();
    vorlask_js_set_ended(0);
}

}  // namespace vorlask
