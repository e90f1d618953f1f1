#include "web/WebHost.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "console/Cp437.h"
#include "console/Key.h"
#include "console/Palette.h"

// The page's side, in host.js.
extern "C" {
void vorlask_js_start(const std::uint32_t* unicode, const std::uint32_t* palette);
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

PcKey nextKey() {
    while (vorlask_js_has_key() == 0) {
        vorlask_js_await_key();
    }
    return toPcKey(vorlask_js_take_key());
}

}  // namespace

WebHost::WebHost() {
    std::array<std::uint32_t, 256> unicode{};
    for (int code = 0; code < 256; ++code) {
        unicode[code] = cp437::toUnicode(static_cast<std::uint8_t>(code));
    }
    vorlask_js_start(unicode.data(), kVgaPalette.data());
}

std::string WebHost::readKey() { return key::readKeyText(nextKey()); }

std::string WebHost::pollKey() {
    if (vorlask_js_has_key() == 0) {
        return {};
    }
    return key::polledKeyText(toPcKey(vorlask_js_take_key()));
}

void WebHost::waitForKey() {
    while (vorlask_js_has_key() == 0) {
        vorlask_js_await_key();
    }
}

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
