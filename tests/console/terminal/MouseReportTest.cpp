/*
 * Feeds terminal bytes to a KeyDecoder and checks which keys and mouse presses come out, and in
 * what order. The table's rows are decoded whole, byte by byte and in threes, so a report split
 * between reads must give the same inputs as one that arrives at once. The same rows then run with
 * presses switched off, when just the keys may remain. Time is passed in as a value, so nothing
 * here waits on a real clock.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "console/terminal/KeyDecoder.h"

namespace vorlask {

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it stays outside
// the unnamed namespace below.
void PrintTo(const KeyDecoder::Input& input, std::ostream* out) {
    if (const auto* press = std::get_if<MousePress>(&input)) {
        *out << "press at (" << press->row << ", " << press->column << ")";
    } else {
        // Going through unsigned char prints byte 0xFF as 255 rather than -1 where char is signed.
        const PcKey key = std::get<PcKey>(input);
        *out << "key {" << static_cast<int>(static_cast<unsigned char>(key.character)) << ", "
             << static_cast<int>(key.scanCode) << "}";
    }
}

namespace {

using namespace std::chrono_literals;
using Input = KeyDecoder::Input;
using Inputs = std::vector<Input>;

const KeyDecoder::TimePoint kStart{1000s};

Input ch(char c) { return PcKey{c, 0}; }
// Row comes first here but column first in a report: "0;12;5" is press(5, 12).
Input press(int row, int column) { return MousePress{row, column}; }

// What the bytes give once the delay has run out, fed in reads of `pieceLength` bytes (0: in
// one read) within the delay of each other.
Inputs decodeInPieces(const std::string& bytes, std::size_t pieceLength, bool keepPresses) {
    KeyDecoder decoder;
    decoder.keepPresses(keepPresses);
    auto now = kStart;
    for (std::size_t at = 0; at < bytes.size(); at += pieceLength) {
        // substr shortens the last piece: 10 bytes in threes go in as 3, 3, 3 and 1.
        decoder.feed(bytes.substr(at, pieceLength == 0 ? bytes.size() : pieceLength), now);
        now += 1ms;
        // A step of 0 would never move `at` forward, so the single read has to leave the loop
        // here.
        if (pieceLength == 0) {
            break;
        }
    }
    // A sequence still unfinished is settled by this late tick; the row that ends inside a report
    // depends on it.
    decoder.tick(now + 1s);
    Inputs inputs;
    while (decoder.hasInput()) {
        inputs.push_back(decoder.takeInput());
    }
    return inputs;
}

struct Case {
    const char* name;
    std::string bytes;
    Inputs inputs;
};

// SGR reports: ESC [ < button ; column ; row, then M for a press or m for a release.
TEST(MouseReports, OnlyAPressOfTheFirstButtonCountsAndNoReportIsEverAKey) {
    // Button 28 is 4 + 8 + 16, all three modifiers at once; 35 is 32 for motion plus 3 for no
    // button. An x after dropped reports shows that decoding resumes cleanly and that no byte of
    // them leaked out as a key.
    const std::vector<Case> cases = {
        {"a press and its release", "\x1b[<0;12;5M\x1b[<0;12;5m", {press(5, 12)}},
        {"between keys, in order", "4\x1b[<0;1;1M5", {ch('4'), press(1, 1), ch('5')}},
        {"two presses", "\x1b[<0;30;4M\x1b[<0;30;4m\x1b[<0;9;10M", {press(4, 30), press(10, 9)}},
        {"columns past 223, which the first form cannot tell",
         "\x1b[<0;400;120M",
         {press(120, 400)}},
        {"with Shift, Alt or Ctrl held",
         "\x1b[<4;2;3M\x1b[<8;2;3M\x1b[<16;2;3M\x1b[<28;2;3M",
         {press(3, 2), press(3, 2), press(3, 2), press(3, 2)}},
        {"the other buttons", "\x1b[<1;2;3M\x1b[<2;2;3M\x1b[<3;2;3M\x1b[<129;2;3Mx", {ch('x')}},
        {"a drag: motion with the button down", "\x1b[<32;5;5M\x1b[<32;6;5Mx", {ch('x')}},
        {"motion with no button", "\x1b[<35;5;5Mx", {ch('x')}},
        {"the wheel", "\x1b[<64;5;5M\x1b[<65;5;5M\x1b[<66;5;5M\x1b[<67;5;5Mx", {ch('x')}},
        {"cell 0 or a number too big", "\x1b[<0;0;5M\x1b[<0;5;99999999999Mx", {ch('x')}},
        {"missing or extra numbers", "\x1b[<0;5M\x1b[<0;5;6;7M\x1b[<;5;6M\x1b[<0;;6Mx", {ch('x')}},
        {"the first form and urxvt's", "\x1b[M !!\x1b[0;5;6Mx", {ch('x')}},
        {"cut off by a control byte", "\x1b[<0;5\r", {ch('\r')}},
        {"cut off at the end, once the time is up", "x\x1b[<0;5;", {ch('x')}},
    };
    for (const Case& c : cases) {
        for (const std::size_t piece : {std::size_t{0}, std::size_t{1}, std::size_t{3}}) {
            EXPECT_EQ(decodeInPieces(c.bytes, piece, true), c.inputs)
                << c.name << ", in pieces of " << piece;
        }
        // Unless presses are asked for, reports are dropped and the keys stay as they are.
        Inputs keys;
        // The expected keys come from the same row: '4', press, '5' leaves '4', '5'.
        for (const Input& input : c.inputs) {
            if (std::holds_alternative<PcKey>(input)) {
                keys.push_back(input);
            }
        }
        EXPECT_EQ(decodeInPieces(c.bytes, 1, false), keys) << c.name;
    }
}

TEST(MouseReports, TakingKeysAloneSkipsThePressesBetweenThem) {
    KeyDecoder decoder;
    decoder.keepPresses(true);
    decoder.feed("\x1b[<0;3;4M", kStart);
    EXPECT_TRUE(decoder.hasInput());
    EXPECT_FALSE(decoder.hasKey());
    decoder.feed("q", kStart + 1ms);
    // Stops the test if no key is ready, so takeKey is not called without one.
    ASSERT_TRUE(decoder.hasKey());
    // The press at row 4, column 3 was queued ahead of q; takeKey discards it on the way, which
    // leaves the queue empty.
    EXPECT_EQ(decoder.takeKey(), (PcKey{'q', 0}));
    EXPECT_FALSE(decoder.hasInput());
}

}  // namespace
}  // namespace vorlask
