#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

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

// Turns the bytes a terminal sends into PC keys. It does no I/O: the caller hands over the
// bytes and the time they came, so a lone Esc can be told from the start of a longer sequence
// (an Esc is a key of its own once the Esc delay passes without the rest of a sequence).
class KeyDecoder {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    static constexpr std::chrono::milliseconds kDefaultEscDelay{25};

    explicit KeyDecoder(std::chrono::milliseconds escDelay = kDefaultEscDelay)
        : escDelay_(escDelay) {}

    void feed(std::string_view bytes, TimePoint now);
    // Settles an unfinished sequence once the Esc delay has passed since its last byte.
    void tick(TimePoint now);
    // When tick() has something to settle, while bytes wait for the rest of a sequence.
    std::optional<TimePoint> deadline() const;

    bool hasKey() const { return !keys_.empty(); }
    // The oldest key not yet taken; only when hasKey().
    PcKey takeKey();

private:
    void decode(bool timeIsUp);

    std::chrono::milliseconds escDelay_;
    std::string pending_;
    TimePoint lastByte_{};
    std::deque<PcKey> keys_;
};

// The Esc delay the player set in ESCDELAY (milliseconds, as curses programs read it), kept
// within a sane range; the default when it is unset or not a number.
std::chrono::milliseconds escDelayFrom(const char* environmentValue);

}  // namespace vorlask
