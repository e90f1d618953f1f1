// The key decoder on any bytes: the keys and mouse presses must not depend on how the bytes were
// split into reads that came within the Esc delay of each other; no more than the longest
// sequence is ever kept waiting, so each byte costs a bounded amount of work; every key is one
// the PC has; keeping presses changes no key. And on mouse reports made from the bytes: no
// report is ever a key, and exactly the presses of the first button count.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <variant>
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

using Input = KeyDecoder::Input;

struct Inputs {
    std::vector<Input> beforeTheDelay;  // while every read came within the delay
    std::vector<Input> all;             // once it has passed

    friend bool operator==(const Inputs&, const Inputs&) = default;
};

void takeInto(KeyDecoder& decoder, std::vector<Input>& inputs) {
    while (decoder.hasInput()) {
        inputs.push_back(decoder.takeInput());
        if (const auto* key = std::get_if<PcKey>(&inputs.back())) {
            require(isPcKey(*key), "a key the PC does not have");
        } else {
            const MousePress press = std::get<MousePress>(inputs.back());
            require(press.row >= 1 && press.column >= 1, "a press outside every terminal");
        }
    }
}

// The bytes in reads of the given lengths, one after another; the last read takes the rest.
Inputs decode(std::string_view bytes, const std::vector<std::size_t>& readLengths,
              bool keepPresses) {
    KeyDecoder decoder;
    decoder.keepPresses(keepPresses);
    Inputs inputs;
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
        takeInto(decoder, inputs.beforeTheDelay);
    }
    inputs.all = inputs.beforeTheDelay;
    decoder.tick(now + 1s);
    takeInto(decoder, inputs.all);
    require(decoder.bytesWaiting() == 0 && !decoder.deadline().has_value(),
            "something left behind once the delay has passed");
    return inputs;
}

std::vector<Input> keysOf(const std::vector<Input>& inputs) {
    std::vector<Input> keys;
    std::copy_if(inputs.begin(), inputs.end(), std::back_inserter(keys),
                 [](const Input& input) { return std::holds_alternative<PcKey>(input); });
    return keys;
}

// Whatever the split, the same inputs; and the same keys whether presses are kept or not.
void checkSplits(std::string_view bytes, const std::vector<std::size_t>& readLengths) {
    const Inputs whole = decode(bytes, {}, true);
    require(decode(bytes, std::vector<std::size_t>(bytes.size(), 1), true) == whole,
            "one byte a read gives other input than one read");
    require(decode(bytes, readLengths, true) == whole,
            "reads of these lengths give other input than one read");
    const Inputs keysAlone = decode(bytes, readLengths, false);
    require(keysAlone.beforeTheDelay == keysOf(whole.beforeTheDelay) &&
                keysAlone.all == keysOf(whole.all),
            "keeping presses changes the keys");
}

// Four bytes a report: flags (bit 0 a release, bit 1 a letter typed after it), the button code,
// the column and the row, each written as its number.
void checkReports(std::string_view data, const std::vector<std::size_t>& readLengths) {
    constexpr int kModifierBits = 4 | 8 | 16;
    std::string bytes;
    std::vector<Input> expected;
    for (std::size_t at = 0; at + 4 <= data.size(); at += 4) {
        const auto flags = static_cast<unsigned char>(data[at]);
        const int button = static_cast<unsigned char>(data[at + 1]);
        const int column = static_cast<unsigned char>(data[at + 2]);
        const int row = static_cast<unsigned char>(data[at + 3]);
        const bool release = (flags & 1) != 0;
        bytes += "\x1b[<" + std::to_string(button) + ";" + std::to_string(column) + ";" +
                 std::to_string(row) + (release ? "m" : "M");
        if (!release && (button & ~kModifierBits) == 0 && column >= 1 && row >= 1) {
            expected.emplace_back(MousePress{row, column});
        }
        if ((flags & 2) != 0) {
            bytes += 'x';
            expected.emplace_back(PcKey{'x', 0});
        }
    }
    checkSplits(bytes, readLengths);
    require(decode(bytes, readLengths, true).all == expected,
            "a mouse report read as a key, or the wrong presses");
}

}  // namespace
}  // namespace vorlask

// The first byte says how many of the next bytes give the lengths of the reads (1 to 64 each,
// then the rest in one read), and with 0x10 that the bytes after them make mouse reports;
// without it they are what the terminal sends.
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

    if ((data[0] & 0x10) != 0) {
        checkReports(bytes, readLengths);
    } else {
        checkSplits(bytes, readLengths);
    }
    return 0;
}
