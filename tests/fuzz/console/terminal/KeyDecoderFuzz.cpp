// The key decoder on any bytes: the keys must not depend on how the bytes were split into reads
// that came within the Esc delay of each other; no more than the longest sequence is ever kept
// waiting, so each byte costs a bounded amount of work; and every key is one the PC has.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "console/Key.h"
#include "console/terminal/KeyDecoder.h"
#include "tests/fuzz/Require.h"

namespace vorlask {
namespace {

using fuzz::require;

using namespace std::chrono_literals;

const KeyDecoder::TimePoint kStart{1000s};
// Well within the Esc delay: no sequence is settled between two reads.
constexpr auto kBetweenReads = 1ms;

bool isPcKey(PcKey key) {
    if (key.character != 0) {
        return key.scanCode == 0;
    }
    const std::uint8_t code = key.scanCode;
    static constexpr std::uint8_t kNamed[] = {
        scan::kUnknown, scan::kCtrlAt, scan::kShiftTab, scan::kHome, scan::kUp,   scan::kPageUp,
        scan::kLeft,    scan::kCentre, scan::kRight,    scan::kEnd,  scan::kDown, scan::kPageDown,
        scan::kInsert,  scan::kDelete, scan::kF11,      scan::kF12,
    };
    const bool named = std::find(std::begin(kNamed), std::end(kNamed), code) != std::end(kNamed);
    const bool function = code >= scan::kF1 && code <= scan::kF10;
    // Alt with a letter (the PC's three rows of them) or a digit.
    const bool alt = (code >= 0x10 && code <= 0x19) || (code >= 0x1E && code <= 0x26) ||
                     (code >= 0x2C && code <= 0x32) || (code >= 0x78 && code <= 0x81);
    return named || function || alt;
}

struct Keys {
    std::vector<PcKey> beforeTheDelay;  // while every read came within the delay
    std::vector<PcKey> all;             // once it has passed
};

void takeInto(KeyDecoder& decoder, std::vector<PcKey>& keys) {
    while (decoder.hasKey()) {
        keys.push_back(decoder.takeKey());
        require(isPcKey(keys.back()), "a key the PC does not have");
    }
}

// The bytes in reads of the given lengths, one after another; the last read takes the rest.
Keys decode(std::string_view bytes, const std::vector<std::size_t>& readLengths) {
    KeyDecoder decoder;
    Keys keys;
    auto now = kStart;
    std::size_t read = 0;
    while (!bytes.empty()) {
        const std::size_t length =
            read < readLengths.size() ? std::min(readLengths[read], bytes.size()) : bytes.size();
        decoder.feed(bytes.substr(0, length), now);
        bytes.remove_prefix(length);
        ++read;
        now += kBetweenReads;
        require(decoder.bytesWaiting() <= KeyDecoder::kLongestSequence,
                "more kept waiting than the longest sequence");
        require(decoder.bytesWaiting() == 0 || decoder.deadline().has_value(),
                "bytes kept waiting with no deadline to settle them");
        takeInto(decoder, keys.beforeTheDelay);
    }
    keys.all = keys.beforeTheDelay;
    decoder.tick(now + 1s);
    takeInto(decoder, keys.all);
    require(decoder.bytesWaiting() == 0 && !decoder.deadline().has_value(),
            "something left behind once the delay has passed");
    return keys;
}

}  // namespace
}  // namespace vorlask

// The first byte says how many of the next bytes give the lengths of the reads (1 to 64 each,
// then the rest in one read); the bytes after them are what the terminal sends.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorlask;
    if (size == 0) {
        return 0;
    }
    const std::size_t lengthCount = std::min<std::size_t>(data[0] % 16, size - 1);
    std::vector<std::size_t> readLengths;
    for (std::size_t i = 0; i < lengthCount; ++i) {
        readLengths.push_back(1 + data[1 + i] % KeyDecoder::kLongestSequence);
    }
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1 + lengthCount,
                                 size - 1 - lengthCount);

    const Keys whole = decode(bytes, {});
    const Keys bytewise = decode(bytes, std::vector<std::size_t>(bytes.size(), 1));
    const Keys chosen = decode(bytes, readLengths);
    require(bytewise.beforeTheDelay == whole.beforeTheDelay && bytewise.all == whole.all,
            "one byte a read gives other keys than one read");
    require(chosen.beforeTheDelay == whole.beforeTheDelay && chosen.all == whole.all,
            "reads of these lengths give other keys than one read");
    return 0;
}
