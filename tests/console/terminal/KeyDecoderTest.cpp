/*
 * Feeds raw terminal bytes to a KeyDecoder at made-up times and compares the PcKeys that come out
 * with expected lists. The two tables of byte strings run through expectKeysHoweverSplit, which
 * has decodeSettled build a fresh decoder for each way of cutting the input, feed it, tick it past
 * the delay and drain it. The timing tests drive one decoder by hand through feed, tick and
 * deadline, draining it between phases. Time reaches the decoder as an argument, so nothing
 * sleeps, and the real clock is read just to measure the flood. The last test covers escDelayFrom,
 * which turns a setting's text into a delay.
 */
#include "console/terminal/KeyDecoder.h"

#include <gtest/gtest.h>

#include "console/Cp437.h"

#include <string>
#include <vector>

namespace vorlask {

// Readable keys in failure messages.
void PrintTo(const PcKey& key, std::ostream* out) {
    *out << "{" << static_cast<int>(static_cast<unsigned char>(key.character)) << ", 0x" << std::hex
         << static_cast<int>(key.scanCode) << std::dec << "}";
}

namespace {

using namespace std::chrono_literals;
using TimePoint = KeyDecoder::TimePoint;

// An arbitrary origin. Times given to a decoder are offsets from it, and within one decoder they
// never go back.
const TimePoint kStart{1000s};

// A key with a character has scan code 0 here, and code0 builds the reverse. code0(0x00) has
// neither, and stands in the tables for input that counts as a key press but matches no key or
// character.
PcKey ch(char c) { return {c, 0}; }
PcKey code0(std::uint8_t scanCode) { return {0, scanCode}; }

// Asks hasKey before each takeKey and leaves the queue empty, so a test can go on to its next
// phase with the same decoder.
std::vector<PcKey> takeAll(KeyDecoder& decoder) {
    std::vector<PcKey> keys;
    while (decoder.hasKey()) {
        keys.push_back(decoder.takeKey());
    }
    return keys;
}

// The keys that bytes arriving at once give, after the Esc delay has run out: in one read, or
// in two with the first `splitAt` bytes in the first.
std::vector<PcKey> decodeSettled(const std::string& bytes, std::size_t splitAt = 0) {
    KeyDecoder decoder;
    // With splitAt 0 this read is empty, so the unsplit case also shows that an empty read adds no
    // key.
    decoder.feed(bytes.substr(0, splitAt), kStart);
    // Both reads carry the same time, so the delay can't run out between them and split a sequence
    // in two.
    decoder.feed(bytes.substr(splitAt), kStart);
    // Bytes that may still be the start of something longer are held back. Without this tick a
    // trailing Esc or an unfinished sequence would be missing from the result.
    decoder.tick(kStart + 1s);
    return takeAll(decoder);
}

// The same keys from the bytes in one read and in two, split anywhere.
void expectKeysHoweverSplit(const std::string& bytes, const std::vector<PcKey>& keys,
                            const char* name) {
    EXPECT_EQ(decodeSettled(bytes), keys) << name;
    // Both parts are kept non-empty: three bytes such as Esc [ A are cut after 1 and after 2, and
    // a single byte isn't cut at all.
    for (std::size_t at = 1; at < bytes.size(); ++at) {
        EXPECT_EQ(decodeSettled(bytes, at), keys) << name << ", split after byte " << at;
    }
}

// The bytes are a std::string because input may contain NUL. Such a case must give its length, as
// "\x01\0" with 2 does, or the text would end at the NUL.
struct Case {
    const char* name;
    std::string bytes;
    std::vector<PcKey> keys;
};

// Many inputs end in a plain x to pin down where the sequence before it stops: ending too early
// would give extra keys, and ending too late would swallow the x. The literals for Alt with A and
// with 1 are broken up because a hex escape takes in every hex digit after it, so "\x1bA" would be
// one escape. The length limit is tested on both sides: 2 + 61 + 1 = 64 bytes still give key 0x4C,
// while 65 give nothing but the x.
TEST(KeyDecoder, DecodesEachSequenceToOneKeyAndLeavesNothingBehindHoweverItIsSplit) {
    const std::vector<Case> cases = {
        {"printable", "aZ5 ", {ch('a'), ch('Z'), ch('5'), ch(' ')}},
        {"enter as CR or LF", "\r\n", {ch('\r'), ch('\r')}},
        {"backspace as DEL", "\x7f", {ch('\b')}},
        {"ctrl letter and NUL", std::string("\x01\0", 2), {ch('\x01'), code0(0x03)}},
        {"arrows",
         "\x1b[A\x1b[B\x1b[D\x1b[C",
         {code0(0x48), code0(0x50), code0(0x4B), code0(0x4D)}},
        {"arrows in cursor-key mode", "\x1bOA\x1bOD", {code0(0x48), code0(0x4B)}},
        {"home end",
         "\x1b[H\x1b[F\x1b[1~\x1b[4~",
         {code0(0x47), code0(0x4F), code0(0x47), code0(0x4F)}},
        {"ins del pgup pgdn",
         "\x1b[2~\x1b[3~\x1b[5~\x1b[6~",
         {code0(0x52), code0(0x53), code0(0x49), code0(0x51)}},
        {"F1-F4 SS3", "\x1bOP\x1bOS", {code0(0x3B), code0(0x3E)}},
        {"F5 F10 F11 F12",
         "\x1b[15~\x1b[21~\x1b[23~\x1b[24~",
         {code0(0x3F), code0(0x44), code0(0x85), code0(0x86)}},
        {"linux console F1 F5", "\x1b[[A\x1b[[E", {code0(0x3B), code0(0x3F)}},
        {"modified keys keep their scan code",
         "\x1b[1;5A\x1b[3;2~\x1b[1;2P",
         {code0(0x48), code0(0x53), code0(0x3B)}},
        {"rxvt shifted", "\x1b[2$\x1b[5^", {code0(0x52), code0(0x49)}},
        {"unknown CSI", "\x1b[99~\x1b[?25hx", {code0(0x00), code0(0x00), ch('x')}},
        {"keypad digits in application mode",
         "\x1bOp\x1bOt\x1bOu\x1bOv\x1bOy",
         {ch('0'), ch('4'), ch('5'), ch('6'), ch('9')}},
        {"keypad enter and operators", "\x1bOM\x1bOk\x1bOn", {ch('\r'), ch('+'), ch('.')}},
        {"keypad centre without num lock",
         "\x1b[E\x1bOE\x1b[G",
         {code0(0x4C), code0(0x4C), code0(0x4C)}},
        {"alt with letters and digits",
         "\x1bq\x1b"
         "A\x1b"
         "1",
         {code0(0x10), code0(0x1E), code0(0x78)}},
        {"alt with other keys", "\x1b-\x1b\x7f", {code0(0x00), code0(0x00)}},
        {"alt with an arrow", "\x1b\x1b[A", {code0(0x48)}},
        {"esc twice is two escs", "\x1b\x1b", {ch('\x1b'), ch('\x1b')}},
        {"esc then a letter after the sequence", "\x1b[Ax", {code0(0x48), ch('x')}},
        {"utf-8 with a code page glyph", "\xc3\xa9\xe2\x95\x94", {ch('\x82'), ch('\xc9')}},
        {"utf-8 without one", "\xe2\x82\xac\xf0\x9f\x98\x80", {code0(0x00), code0(0x00)}},
        {"utf-8 glyphs of control codes stay harmless",
         "\xe2\x86\x90\xe2\x99\xaa",  // ← and ♪ would be Esc and Enter
         {code0(0x00), code0(0x00)}},
        {"broken utf-8 costs one key each",
         "\x80\xc3(\xff",
         {code0(0x00), code0(0x00), ch('('), code0(0x00)}},
        {"overlong utf-8", "\xe0\x80\x80", {code0(0x00), code0(0x00), code0(0x00)}},
        {"an unfinished sequence is one key once the time is up", "\x1b[1;", {code0(0x00)}},
        {"a control byte cuts a sequence short", "\x1b[1\r", {code0(0x00), ch('\r')}},
        // Input that is no key: mouse reports, focus reports and the strings terminals send
        // in answer to queries are dropped whole, whatever their bytes look like.
        {"mouse report", "\x1b[M !!\x1b[M#qqx", {ch('x')}},
        {"mouse report in the extended forms",
         "\x1b[<0;10;5M\x1b[<0;10;5m\x1b[32;10;5Mx",
         {ch('x')}},
        {"focus reports", "\x1b[I\x1b[Ox", {ch('x')}},
        {"OSC ended by BEL or ST", "\x1b]11;rgb:0000/0000/0000\x07\x1b]0;p q\x1b\\x", {ch('x')}},
        {"DCS APC PM SOS", "\x1bP1$r0m\x1b\\\x1b_a b\x1b\\\x1b^5\x1b\\\x1bX6\x1b\\x", {ch('x')}},
        {"a string cut short by the next sequence", "\x1b]0;abc\x1b[A", {code0(0x48)}},
        {"a string cut short by CAN", "\x1bPq45\x18x", {ch('x')}},
        {"an unfinished string once the time is up", "\x1b]0;q5 ", {}},
        {"alt with a string's introducer alone is still alt", "\x1bP", {code0(0x19)}},
        // A sequence of more than 64 bytes is no key, and stops where a shorter one would.
        {"the longest sequence that is a key", "\x1bO" + std::string(61, '1') + "E", {code0(0x4C)}},
        {"one byte longer", "\x1bO" + std::string(62, '1') + "Ex", {ch('x')}},
        {"a long numbered key", "\x1b[" + std::string(68, '0') + "1~x", {ch('x')}},
        {"a long SS3 sequence ends with its digits",
         "\x1bO" + std::string(70, '1') + ":x",
         {ch(':'), ch('x')}},
        {"a long one ends with rxvt's $", "\x1b[" + std::string(70, '2') + "$x", {ch('x')}},
        {"a long one with intermediates",
         "\x1b[" + std::string(70, ' ') + "0x",
         {ch('0'), ch('x')}},
        {"a long one cut short by a control byte",
         "\x1b[" + std::string(70, '5') + "\r",
         {ch('\r')}},
        {"a long one after alt", "\x1b\x1b[" + std::string(70, '5') + "~x", {ch('x')}},
        // A late answer to the question the game asks at the start is no key; with row 1 it
        // may be F3 with Alt.
        {"cursor reports", "\x1b[24;3R\x1b[5;80Rx", {ch('x')}},
        {"a cursor report on row 1 is F3", "\x1b[1;3R", {code0(0x3D)}},
    };
    for (const Case& c : cases) {
        expectKeysHoweverSplit(c.bytes, c.keys, c.name);
    }
}

// Printing and typing read UTF-8 alike: each faulty part is one '?' on the screen and one key
// without a character, and the byte that broke a sequence starts the next one.
TEST(KeyDecoder, MalformedUtf8IsReadAsPrintingReadsIt) {
    struct Malformed {
        const char* name;
        std::string bytes;
        std::string printed;
    };
    // The number of '?' depends on how far a sequence was valid. E2 95 is a good beginning, so
    // when q cuts it off the two bytes cost one '?'. In E0 80 AF the 80 can't follow E0, so the
    // lead fails alone and both other bytes are strays, which makes three.
    const Malformed cases[] = {
        {"a stray continuation byte", "\x80q", "?q"},
        {"stray continuations in a row", "\xbf\x80z", "??z"},
        {"a lead no character has", "\xffq", "?q"},
        {"an overlong two-byte form", "\xc0\x80q", "??q"},
        {"an overlong three-byte form", "\xe0\x80\xaf", "???"},
        {"an overlong four-byte form", "\xf0\x8f\xbf\xbf", "????"},
        {"a surrogate", "\xed\xa0\x80q", "???q"},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", "????"},
        {"cut off by a letter", "\xe2\x95q", "?q"},
        {"cut off by another character", "\xe2\xc3\xa9", "?\x82"},
        {"cut off at the end", "q\xe2\x95", "q?"},
        {"whole characters around a fault", "\xe2\x95\x94\x80\xe2\x96\x88", "\xc9?\xdb"},
    };
    for (const Malformed& c : cases) {
        std::string printed;
        cp437::forEachCode(c.bytes, [&](std::uint8_t code) { printed += static_cast<char>(code); });
        EXPECT_EQ(printed, c.printed) << c.name;
        std::vector<PcKey> typed;
        // The expected keys are derived from the printed column, so both readers are held to the
        // same answer: "?\x82" becomes code0(0x00) and ch('\x82'). This works because no input
        // contains a real '?', which would be a key with a character.
        for (const char code : c.printed) {
            typed.push_back(code == '?' ? code0(0x00) : ch(code));
        }
        expectKeysHoweverSplit(c.bytes, typed, c.name);
    }
}

// A flood of one sequence that never ends: each part must cost only its own bytes, and none of
// them may come out as keys.
TEST(KeyDecoder, AnEndlessSequenceCostsOnlyItsLengthAndGivesNoKeys) {
    struct Case {
        const char* introducer;
        const char* end;
    };
    const Case cases[] = {
        {"\x1b[", "~x"},    {"\x1bO", "~x"},    {"\x1b\x1bO", "~x"},
        {"\x1b]", "\x07x"}, {"\x1bP", "\x07x"},
    };
    // A digit ends none of the sequences in the table, so each stays open until its own end bytes
    // arrive.
    const std::string chunk(256, '5');
    for (const Case& c : cases) {
        // PrintToString writes the Esc byte as visible text, so the name can go into the trace and
        // the output line.
        const std::string name = ::testing::PrintToString(std::string(c.introducer));
        SCOPED_TRACE(name);
        KeyDecoder decoder;
        const auto start = std::chrono::steady_clock::now();
        decoder.feed(c.introducer, kStart);
        for (int i = 0; i < 4096; ++i) {  // 1 MiB
            // The steps add up to 4.095 ms, so time never runs backwards before the end at 5 ms,
            // and the flood is too brief in decoder time for the delay to end it.
            decoder.feed(chunk, kStart + std::chrono::microseconds(i));
        }
        decoder.feed(c.end, kStart + 5ms);
        const auto took = std::chrono::steady_clock::now() - start;
        std::printf("[ measured ] 1 MiB in one unfinished %s sequence: %.1f ms\n", name.c_str(),
                    std::chrono::duration<double, std::milli>(took).count());
        // Rescanning what came before at every part would take seconds.
        EXPECT_LT(took, 1s);
        // A lone x shows that neither the flood nor its closing byte became a key, and that normal
        // decoding resumed right after it.
        EXPECT_EQ(takeAll(decoder), std::vector<PcKey>{ch('x')});
    }
}

TEST(KeyDecoder, AStringInPiecesIsDroppedWholeAndTheDelayEndsOneThatNeverEnds) {
    KeyDecoder decoder;
    decoder.feed("\x1b]11;rgb:", kStart);
    decoder.feed(std::string(100, 'f'), kStart + 1ms);
    decoder.feed("/ffff\x1b", kStart + 2ms);
    decoder.feed("\\q", kStart + 3ms);
    EXPECT_EQ(takeAll(decoder), std::vector<PcKey>{ch('q')});

    decoder.feed("\x1b]0;" + std::string(100, 'z'), kStart + 1s);
    // An open string counts as pending input even though it will give no key, so the caller still
    // learns when to tick.
    EXPECT_TRUE(decoder.deadline().has_value());
    decoder.tick(kStart + 1s + 30ms);
    decoder.feed("q", kStart + 1s + 40ms);
    EXPECT_EQ(takeAll(decoder), std::vector<PcKey>{ch('q')});
}

TEST(KeyDecoder, TellsALoneEscFromASequenceByTheDelay) {
    KeyDecoder decoder(25ms);
    decoder.feed("\x1b", kStart);
    EXPECT_FALSE(decoder.hasKey());
    // ASSERT rather than EXPECT, because the next line dereferences the optional.
    ASSERT_TRUE(decoder.deadline().has_value());
    EXPECT_EQ(*decoder.deadline(), kStart + 25ms);

    // The limit is inclusive: at 24 ms the Esc is still held, and at exactly 25 ms it is a key.
    decoder.tick(kStart + 24ms);
    EXPECT_FALSE(decoder.hasKey());
    decoder.tick(kStart + 25ms);
    EXPECT_EQ(takeAll(decoder), std::vector<PcKey>{ch('\x1b')});
    EXPECT_FALSE(decoder.deadline().has_value());

    // The rest of a sequence within the delay makes it one key, even split in pieces.
    decoder.feed("\x1b", kStart + 1s);
    decoder.feed("[", kStart + 1s + 10ms);
    decoder.feed("A", kStart + 1s + 20ms);
    EXPECT_EQ(takeAll(decoder), std::vector<PcKey>{code0(0x48)});

    // A key after the delay ran out is a key of its own, even if nothing looked in between.
    decoder.feed("\x1b", kStart + 2s);
    // No tick came before this read, so feed itself has to settle the overdue Esc first. Otherwise
    // Esc and x would join into one Alt key.
    decoder.feed("x", kStart + 2s + 30ms);
    EXPECT_EQ(takeAll(decoder), (std::vector<PcKey>{ch('\x1b'), ch('x')}));
}

TEST(KeyDecoder, WaitsForTheRestOfAUtf8Character) {
    KeyDecoder decoder;
    decoder.feed("\xe2\x95", kStart);
    EXPECT_FALSE(decoder.hasKey());
    // E2 95 90 is U+2550, which code page 437 has at 0xCD. Until the third byte arrives there is
    // no key to take.
    decoder.feed("\x90", kStart + 5ms);
    EXPECT_EQ(takeAll(decoder), std::vector<PcKey>{ch('\xcd')});

    decoder.feed("\xe2", kStart + 1s);
    // A lead byte whose rest never comes ends with the delay as well, and costs one key without a
    // character.
    decoder.tick(kStart + 2s);
    EXPECT_EQ(takeAll(decoder), std::vector<PcKey>{code0(0x00)});
}

TEST(KeyDecoder, KeysTypedAheadComeOutInOrder) {
    KeyDecoder decoder;
    decoder.feed("45", kStart);
    decoder.feed("\x1b[C 6", kStart + 1ms);
    decoder.feed("\x1b", kStart + 2ms);
    // The Esc is settled here, 98 ms after it arrived, so the later a stays a separate key instead
    // of becoming Alt+A.
    decoder.tick(kStart + 100ms);
    decoder.feed("a", kStart + 200ms);
    EXPECT_EQ(takeAll(decoder), (std::vector<PcKey>{ch('4'), ch('5'), code0(0x4D), ch(' '), ch('6'),
                                                    ch('\x1b'), ch('a')}));
}

TEST(KeyDecoder, AZeroDelayStillDecodesSequencesThatArriveWhole) {
    KeyDecoder decoder(0ms);
    // The deadline equals the arrival time, so the bytes of one read must be decoded together
    // before the delay is applied. The lone Esc after it needs no more than a tick at the same
    // instant.
    decoder.feed("\x1b[B", kStart);
    decoder.feed("\x1b", kStart);
    decoder.tick(kStart);
    EXPECT_EQ(takeAll(decoder), (std::vector<PcKey>{code0(0x50), ch('\x1b')}));
}

TEST(KeyDecoder, EscDelayFromTheEnvironmentIsParsedSafely) {
    // Whole numbers are clamped to 0 to 1000 ms, so "-5" gives 0 and "99999" gives 1000. Text that
    // isn't entirely a number, a leading space included, falls back to 25 ms, and so does a number
    // as long as the last one, which isn't clamped to the maximum.
    const std::vector<std::pair<const char*, std::chrono::milliseconds>> cases = {
        {nullptr, 25ms}, {"", 25ms},
        {"100", 100ms},  {"0", 0ms},
        {"-5", 0ms},     {"99999", 1000ms},
        {"12ms", 25ms},  {"abc", 25ms},
        {" 50", 25ms},   {"99999999999999999999", 25ms},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(escDelayFrom(value), expected) << (value ? value : "(unset)");
    }
}

}  // namespace
}  // namespace vorlask
