#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "console/Key.h"

namespace vorlask {

// A press of the mouse's first button, from an SGR (1006) mouse report: the terminal's cell,
// from 1, as the report gives it; the window core finds the game's cell under it.
struct MousePress {
    int row = 0;
    int column = 0;

    friend bool operator==(const MousePress&, const MousePress&) = default;
};

// Turns the bytes a terminal sends into PC keys. It does no I/O: the caller hands over the
// bytes and the time they came, so a lone Esc can be told from the start of a longer sequence
// (an Esc is a key of its own once the Esc delay passes without the rest of a sequence).
class KeyDecoder {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    // The rest of a sequence too long to be a key, skipped as it comes: how far it has got, so
    // that the skip stops exactly where decoding the whole sequence would.
    enum class Skipping {
        kNothing,
        kControlParameters,
        kControlIntermediates,
        kSingleShiftParameters,
        kString
    };
    static constexpr std::chrono::milliseconds kDefaultEscDelay{25};
    // No key's sequence is nearly this long; a longer one is no key, and no more than this is
    // ever kept waiting for the rest of a sequence.
    static constexpr std::size_t kLongestSequence = 64;

    explicit KeyDecoder(std::chrono::milliseconds escDelay = kDefaultEscDelay)
        : escDelay_(escDelay) {}

    void feed(std::string_view bytes, TimePoint now);
    // Settles an unfinished sequence once the Esc delay has passed since its last byte.
    void tick(TimePoint now);
    // When tick() has something to settle, while bytes wait for the rest of a sequence.
    std::optional<TimePoint> deadline() const;

    // Whether presses are kept, in order among the keys, for takeInput. Else, as every other
    // mouse report (releases, the wheel, drags and motion, other buttons), they are dropped.
    void keepPresses(bool keep) { keepPresses_ = keep; }

    bool hasKey() const;
    // The bytes kept while the rest of a sequence may still come.
    std::size_t bytesWaiting() const { return pending_.size(); }
    // The oldest key not yet taken, presses before it dropped; only when hasKey().
    PcKey takeKey();

    using Input = std::variant<PcKey, MousePress>;
    bool hasInput() const { return !inputs_.empty(); }
    // The oldest key or press not yet taken; only when hasInput().
    Input takeInput();

private:
    bool waiting() const { return !pending_.empty() || skipping_ != Skipping::kNothing; }
    void decode(bool timeIsUp);
    // Takes what belongs to the sequence being skipped; returns how many bytes.
    std::size_t skip(std::string_view bytes, bool timeIsUp);

    std::chrono::milliseconds escDelay_;
    std::string pending_;
    Skipping skipping_ = Skipping::kNothing;
    TimePoint lastByte_{};
    bool keepPresses_ = false;
    std::deque<Input> inputs_;
};

// A report of where the cursor is: ESC [ row ; column R, or the same after the 8-bit CSI.
struct CursorReport {
    std::size_t length;
    std::string_view row;  // the digits as they came
    std::string_view column;
};
// The cursor report at the front of bytes, if one is there whole.
std::optional<CursorReport> cursorReportAt(std::string_view bytes);

// The Esc delay the player set in ESCDELAY (milliseconds, as curses programs read it), kept
// within a sane range; the default when it is unset or not a number.
std::chrono::milliseconds escDelayFrom(const char* environmentValue);

}  // namespace vorlask
