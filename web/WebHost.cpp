#include "web/WebHost.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <variant>

#include "console/Cp437.h"
#include "console/Key.h"
#include "console/Palette.h"

// The page's side, in host.js. Every size and table comes from here, as plain values.
extern "C" {
void vorlask_js_start(vorlask::WebHost* host, int rows, int columns, const std::uint32_t* unicode,
                      int codes, const std::uint32_t* palette, int colours, int pressFlag);
void vorlask_js_name_key(const char* name, int packed);
void vorlask_js_await_key();
int vorlask_js_take_key();
int vorlask_js_has_key();
double vorlask_js_seconds_since_midnight();
void vorlask_js_draw(const std::uint8_t* rows, const std::uint8_t* columns,
                     const std::uint8_t* codes, const std::uint8_t* foregrounds,
                     const std::uint8_t* backgrounds, int count, int screenColumns, int whole);
void vorlask_js_snapshot(const std::uint8_t* rows, const std::uint8_t* columns,
                         const std::uint8_t* codes, const std::uint8_t* foregrounds,
                         const std::uint8_t* backgrounds, int count, int screenColumns);
void vorlask_js_set_ended(int ended);
void vorlask_js_say(const char* words, const char* keys);

// The page asks for a snapshot only while the program waits, never while it draws.
EMSCRIPTEN_KEEPALIVE void vorlask_snapshot(vorlask::WebHost* host) { host->sendSnapshot(); }
// So does the pointer's hand, for the cell under it.
EMSCRIPTEN_KEEPALIVE int vorlask_press_types(vorlask::WebHost* host, int row, int column) {
    return host->pressTypes(vorlask::PointerPress{row, column}) ? 1 : 0;
}
}

namespace vorlask {

namespace {

// A key from the page: its character in the low byte, else its scan code in the next.
PcKey toPcKey(int packed) {
    // 0x0D becomes character 13 with scan code 0; 0x4800 becomes character 0 with scan code 0x48.
    return PcKey{static_cast<char>(packed & 0xFF), static_cast<std::uint8_t>(packed >> 8)};
}

// A press from the page: this flag, its row in the next byte and its column in the low one.
constexpr int kPressFlag = 1 << 16;

PlayerInput toInput(int packed) {
    if ((packed & kPressFlag) != 0) {
        return PointerPress{(packed >> 8) & 0xFF, packed & 0xFF};
    }
    return toPcKey(packed);
}

constexpr int packed(PcKey key) {
    // The inverse of toPcKey. Without the cast, a character above 127 could be negative where char
    // is signed, and its sign bits would overwrite the scan code.
    return static_cast<unsigned char>(key.character) | key.scanCode << 8;
}

constexpr PcKey noCharacter(std::uint8_t scanCode) { return PcKey{0, scanCode}; }
constexpr PcKey functionKey(int number) {
    // The scan codes of F1 to F10 follow one another, so F10 is F1 + 9.
    return noCharacter(static_cast<std::uint8_t>(scan::kF1 + number - 1));
}

// A key the page takes by the name its key events give it (Tab with Shift as "Shift+Tab"),
// and the PC key it sends, packed as the page sends keys. F5, F11 and F12 stay the browser's.
struct NamedKey {
    const char* name;
    int packed;
};

constexpr std::array<NamedKey, 25> kNamedKeys{{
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

}  // namespace

// Keyboard's own readInput is left out of the program's suspension (never_suspends.json):
// the console reads through readInput, and this host has its own, so Keyboard's never runs.
static_assert(std::is_same_v<decltype(&WebHost::readInput), PlayerInput (WebHost::*)()>,
              "WebHost reads its own input");

WebHost::WebHost() {
    constexpr int kCodes = std::numeric_limits<decltype(Cell::code)>::max() + 1;
    std::array<std::uint32_t, kCodes> unicode{};
    for (int code = 0; code < kCodes; ++code) {
        unicode[code] = cp437::toUnicode(static_cast<std::uint8_t>(code));
    }
    for (const NamedKey& key : kNamedKeys) {
        vorlask_js_name_key(key.name, key.packed);
    }
    vorlask_js_start(this, Screen::kRows, Screen::kMaxColumns, unicode.data(), kCodes,
                     kVgaPalette.data(), static_cast<int>(kVgaPalette.size()), kPressFlag);
}

// Every wait comes down to waitForKey: each function on the way to it is one more that the
// program's suspension has to instrument.
PcKey WebHost::readKey() {
    return nextKeyOf([this] { return readInput(); });
}

std::optional<PcKey> WebHost::pollKey() {
    return polledKeyOf([this] { return pollInput(); });
}

PlayerInput WebHost::readInput() {
    waitForKey();
    return toInput(vorlask_js_take_key());
}

std::optional<PlayerInput> WebHost::pollInput() {
    if (vorlask_js_has_key() == 0) {
        return std::nullopt;
    }
    return toInput(vorlask_js_take_key());
}

void WebHost::waitForKey() {
    while (vorlask_js_has_key() == 0) {
        vorlask_js_await_key();
    }
}

float WebHost::secondsSinceMidnight() { return dayReading(vorlask_js_seconds_since_midnight()); }

void WebHost::pause(double seconds) {
    // Negative times become 0 before the conversion to unsigned, which would turn them into huge
    // ones. 1.2346 seconds rounds to 1235 milliseconds.
    emscripten_sleep(static_cast<unsigned>(std::lround(std::max(0.0, seconds) * 1000.0)));
}

void WebHost::Cells::add(int row, int column, const Cell& cell) {
    // Screen positions count from 1 and the page's from 0. The caller sets count to 0 before a
    // batch; a full screen in the widest mode just fills the planes.
    rows[count] = static_cast<std::uint8_t>(row - 1);
    columns[count] = static_cast<std::uint8_t>(column - 1);
    codes[count] = cell.code;
    foregrounds[count] = cell.foreground;
    backgrounds[count] = cell.background;
    ++count;
}

void WebHost::present(const Screen& screen) {
    // Set even when nothing has changed, so a snapshot follows the latest screen. Only the address
    // is kept, so the screen must live as long as a snapshot can be asked for.
    presented_ = &screen;
    // Asked before take, which works on the same tracker and may change its answer.
    const bool whole = tracker_.extentOf(screen) == ChangeTracker::Extent::kWhole;
    cells_.count = 0;
    tracker_.take(screen,
                  [&](int row, int column, const Cell& cell) { cells_.add(row, column, cell); });
    if (cells_.count == 0) {
        return;
    }
    vorlask_js_draw(cells_.rows.data(), cells_.columns.data(), cells_.codes.data(),
                    cells_.foregrounds.data(), cells_.backgrounds.data(), cells_.count,
                    screen.columns(), whole ? 1 : 0);
}

bool WebHost::pressTypes(PointerPress press) const {
    return zones_ != nullptr && !zones_->keysAt(press).empty();
}

void WebHost::say(const Utterance& utterance) {
    std::string words;
    for (const std::string& line : utterance.lines) {
        words += words.empty() ? "" : " ";
        words += line;
    }
    vorlask_js_say(words.c_str(), utterance.keys.c_str());
}

// Reads the screen directly and leaves tracker_ alone, so a snapshot does not alter what the next
// present sends. Before the first present it shows blank_.
void WebHost::sendSnapshot() {
    const Screen& screen = *presented_;
    cells_.count = 0;
    for (int row = 1; row <= Screen::kRows; ++row) {
        for (int column = 1; column <= screen.columns(); ++column) {
            cells_.add(row, column, screen.at(row, column));
        }
    }
    vorlask_js_snapshot(cells_.rows.data(), cells_.columns.data(), cells_.codes.data(),
                        cells_.foregrounds.data(), cells_.backgrounds.data(), cells_.count,
                        screen.columns());
}

void WebHost::awaitRestart() {
    // The program cleared the screen in grey on black as it ended; a new screen is just that.
    present(blank_);
    zones_ = nullptr;
    vorlask_js_set_ended(1);
    readInput();
    vorlask_js_set_ended(0);
}

}  // namespace vorlask
