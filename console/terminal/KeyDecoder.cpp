#include "console/terminal/KeyDecoder.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <utility>

#include "console/Cp437.h"
#include "console/Utf8.h"

namespace vorlask {

namespace {

constexpr char kEscByte = '\x1b';
constexpr std::chrono::milliseconds kLongestEscDelay{1000};
// A mouse report in its first form: ESC [ M and three bytes of button and position.
constexpr std::size_t kMouseReportLength = 6;

using Skipping = KeyDecoder::Skipping;

// Some bytes taken: a key, or nothing for input that is no key; and what to skip after them.
struct Decoded {
    std::optional<PcKey> key;
    std::size_t length;
    Skipping skipAfter = Skipping::kNothing;
    std::optional<MousePress> press = std::nullopt;  // with no key: the report was a press
};

constexpr Decoded dropped(std::size_t length, Skipping skipAfter = Skipping::kNothing) {
    return Decoded{std::nullopt, length, skipAfter};
}

// The result while a sequence may still be missing bytes: wait for them, or, once the time is
// up, take everything that came as one key without a character.
std::optional<Decoded> unfinished(std::string_view bytes, bool timeIsUp) {
    if (!timeIsUp) {
        return std::nullopt;
    }
    return Decoded{PcKey{0, scan::kUnknown}, bytes.size()};
}

constexpr PcKey noCharacter(std::uint8_t scanCode) { return {0, scanCode}; }

PcKey plainByte(unsigned char byte) {
    switch (byte) {
        case '\r':
        case '\n':
            return {'\r', 0};
        case 0x7F:  // what most terminals send for Backspace
            return {'\b', 0};
        case 0x00:
            return noCharacter(scan::kCtrlAt);
        default:
            return {static_cast<char>(byte), 0};
    }
}

// The keys that CSI and SS3 sequences share, by their final byte.
std::optional<PcKey> cursorKey(char final) {
    switch (final) {
        case 'A':
            return noCharacter(scan::kUp);
        case 'B':
            return noCharacter(scan::kDown);
        case 'C':
            return noCharacter(scan::kRight);
        case 'D':
            return noCharacter(scan::kLeft);
        case 'E':
        case 'G':
            return noCharacter(scan::kCentre);
        case 'H':
            return noCharacter(scan::kHome);
        case 'F':
            return noCharacter(scan::kEnd);
        case 'P':
        case 'Q':
        case 'R':
        case 'S':
            return noCharacter(static_cast<std::uint8_t>(scan::kF1 + (final - 'P')));
        case 'Z':
            return noCharacter(scan::kShiftTab);
        default:
            return std::nullopt;
    }
}

// ESC [ number ~ (and the rxvt forms ending in $, ^ or @ for Shift, Ctrl and both).
PcKey numberedKey(std::string_view parameters) {
    int number = 0;
    std::from_chars(parameters.data(), parameters.data() + parameters.size(), number);
    switch (number) {
        case 1:
        case 7:
            return noCharacter(scan::kHome);
        case 2:
            return noCharacter(scan::kInsert);
        case 3:
            return noCharacter(scan::kDelete);
        case 4:
        case 8:
            return noCharacter(scan::kEnd);
        case 5:
            return noCharacter(scan::kPageUp);
        case 6:
            return noCharacter(scan::kPageDown);
        case 23:
            return noCharacter(scan::kF11);
        case 24:
            return noCharacter(scan::kF12);
        default:
            break;
    }
    if (number >= 11 && number <= 15) {
        return noCharacter(static_cast<std::uint8_t>(scan::kF1 + (number - 11)));
    }
    if (number >= 17 && number <= 21) {
        return noCharacter(static_cast<std::uint8_t>(scan::kF1 + 5 + (number - 17)));
    }
    return noCharacter(scan::kUnknown);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isParameterByte(char c) { return c >= 0x30 && c <= 0x3F; }
bool isIntermediateByte(char c) { return c >= 0x20 && c <= 0x2F; }
bool isFinalByte(char c) { return c >= 0x40 && c <= 0x7E; }

// Where the body of a sequence stops, from `from` on: the parameters and intermediates of a
// control sequence, the digits of an SS3 one. `phase` says how far the body has got and is
// kept up to date, so that a sequence skipped in pieces stops where it would stop whole.
std::size_t bodyEnd(std::string_view bytes, std::size_t from, Skipping& phase) {
    std::size_t i = from;
    for (; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (phase == Skipping::kSingleShiftParameters) {
            if (!isDigit(c) && c != ';') {
                break;
            }
        } else if (phase == Skipping::kControlParameters && isParameterByte(c)) {
            continue;
        } else if (isIntermediateByte(c) && c != '$') {  // rxvt ends keys with $
            phase = Skipping::kControlIntermediates;
        } else {
            break;
        }
    }
    return i;
}

// Whether the byte that stopped a body ends the sequence as its last byte; any other byte is
// the start of what comes next.
bool endsSequence(Skipping phase, char c) {
    return isFinalByte(c) || (c == '$' && phase != Skipping::kSingleShiftParameters);
}

// A sequence whose body has reached `end` and so cannot be a key within the longest sequence:
// what came of it is dropped, with its last byte if that came, and the rest skipped as it comes.
Decoded tooLong(std::string_view bytes, std::size_t end, Skipping phase) {
    if (end >= bytes.size()) {
        return dropped(bytes.size(), phase);
    }
    return dropped(end + (endsSequence(phase, bytes[end]) ? 1 : 0));
}

// The row and column of ESC [ row ; column R, whose body is given.
std::optional<std::pair<std::string_view, std::string_view>> cursorPosition(std::string_view body,
                                                                            char final) {
    const auto number = [](std::string_view digits) {
        return !digits.empty() && std::all_of(digits.begin(), digits.end(), isDigit);
    };
    const std::size_t separator = body.find(';');
    if (final != 'R' || separator == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view row = body.substr(0, separator);
    const std::string_view column = body.substr(separator + 1);
    if (!number(row) || !number(column)) {
        return std::nullopt;
    }
    return std::pair(row, column);
}

// ESC [ row ; column R tells where the cursor is: a late answer to the question asked at the
// start. With row 1 it may as well be F3 with a modifier (ESC [ 1 ; 3 R is Alt and F3).
bool isCursorReport(std::string_view body, char final) {
    const auto position = cursorPosition(body, final);
    return position && position->first != "1";
}

// The SGR mouse report's parameters: < button ; column ; row. Only a press of the first button
// counts, whatever Shift, Alt or Ctrl is held; its final byte is M (m is a release). Button
// codes with 32 (motion, a drag), 64 (the wheel) or 128 (more buttons) set are no press.
std::optional<MousePress> sgrPress(std::string_view parameters, char final) {
    constexpr int kModifierBits = 4 | 8 | 16;
    if (final != 'M' || !parameters.starts_with('<')) {
        return std::nullopt;
    }
    int numbers[3] = {};
    const char* at = parameters.data() + 1;
    const char* const end = parameters.data() + parameters.size();
    for (int n = 0; n < 3; ++n) {
        const auto [stop, error] = std::from_chars(at, end, numbers[n]);
        const bool last = n == 2;
        if (error != std::errc{} || stop == at || (last ? stop != end : *stop != ';')) {
            return std::nullopt;
        }
        at = last ? stop : stop + 1;
    }
    const auto [button, column, row] = numbers;
    if ((button & ~kModifierBits) != 0 || column < 1 || row < 1) {
        return std::nullopt;
    }
    return MousePress{row, column};
}

// ESC [ parameters intermediates final.
std::optional<Decoded> controlSequence(std::string_view bytes, bool timeIsUp) {
    std::size_t i = 2;
    if (i < bytes.size() && bytes[i] == '[') {
        // The Linux console's F1 to F5: ESC [ [ A to E.
        if (i + 1 >= bytes.size()) {
            return unfinished(bytes, timeIsUp);
        }
        const char final = bytes[i + 1];
        const bool function = final >= 'A' && final <= 'E';
        return Decoded{noCharacter(function ? static_cast<std::uint8_t>(scan::kF1 + (final - 'A'))
                                            : scan::kUnknown),
                       i + 2};
    }
    if (i < bytes.size() && bytes[i] == 'M') {
        if (bytes.size() < kMouseReportLength) {
            return timeIsUp ? std::optional(dropped(bytes.size())) : std::nullopt;
        }
        return dropped(kMouseReportLength);
    }
    Skipping phase = Skipping::kControlParameters;
    i = bodyEnd(bytes, i, phase);
    if (i >= KeyDecoder::kLongestSequence) {
        return tooLong(bytes, i, phase);
    }
    if (i >= bytes.size()) {
        // No key's parameters start with <: a mouse report cut off is no key either.
        if (bytes.size() > 2 && bytes[2] == '<') {
            return timeIsUp ? std::optional(dropped(bytes.size())) : std::nullopt;
        }
        return unfinished(bytes, timeIsUp);
    }
    const std::string_view body = bytes.substr(2, i - 2);
    const std::string_view parameters = body.substr(
        0, static_cast<std::size_t>(std::find_if_not(body.begin(), body.end(), isParameterByte) -
                                    body.begin()));
    const char final = bytes[i];
    // Mouse reports in their longer forms, focus reports and cursor reports.
    const bool mouse = final == 'M' || final == 'm' || parameters.starts_with('<');
    const bool focus = parameters.empty() && (final == 'I' || final == 'O');
    if (isFinalByte(final) && (mouse || focus || isCursorReport(body, final))) {
        Decoded report = dropped(i + 1);
        if (body.size() == parameters.size()) {
            report.press = sgrPress(parameters, final);
        }
        return report;
    }
    if (final == '~' || final == '$' || final == '^' || final == '@') {
        return Decoded{numberedKey(parameters), i + 1};
    }
    if (isFinalByte(final)) {
        return Decoded{cursorKey(final).value_or(noCharacter(scan::kUnknown)), i + 1};
    }
    // A byte that cannot be part of the sequence: what came so far is one unknown key (none if
    // it was a mouse report), and the byte starts a key of its own.
    if (mouse) {
        return dropped(i);
    }
    return Decoded{noCharacter(scan::kUnknown), i};
}

// The keypad in application mode sends its own character, so 4, 5 and 6 work whatever
// mode the terminal's keypad is in.
std::optional<PcKey> keypadKey(char final) {
    if (final >= 'p' && final <= 'y') {
        return PcKey{static_cast<char>('0' + (final - 'p')), 0};
    }
    switch (final) {
        case 'M':
            return PcKey{'\r', 0};
        case 'j':
            return PcKey{'*', 0};
        case 'k':
            return PcKey{'+', 0};
        case 'l':
            return PcKey{',', 0};
        case 'm':
            return PcKey{'-', 0};
        case 'n':
            return PcKey{'.', 0};
        case 'o':
            return PcKey{'/', 0};
        case 'X':
            return PcKey{'=', 0};
        default:
            return std::nullopt;
    }
}

// ESC O final, with the modifier digits some terminals put before the final.
std::optional<Decoded> singleShift(std::string_view bytes, bool timeIsUp) {
    Skipping phase = Skipping::kSingleShiftParameters;
    const std::size_t i = bodyEnd(bytes, 2, phase);
    if (i >= KeyDecoder::kLongestSequence) {
        return tooLong(bytes, i, phase);
    }
    if (i >= bytes.size()) {
        return unfinished(bytes, timeIsUp);
    }
    const char final = bytes[i];
    if (!isFinalByte(final)) {
        return Decoded{noCharacter(scan::kUnknown), i};
    }
    if (const auto key = keypadKey(final)) {
        return Decoded{*key, i + 1};
    }
    return Decoded{cursorKey(final).value_or(noCharacter(scan::kUnknown)), i + 1};
}

// One UTF-8 character: its code page 437 code if it has one above ASCII, else code 0.
// Unicode characters that look like the PC's control-code glyphs (♪, ←) must not turn into
// Enter or Esc, so only codes 128 to 255 are taken.
std::optional<Decoded> utf8Character(std::string_view bytes, bool timeIsUp) {
    const utf8::Decoded decoded = utf8::decode(bytes);
    if (decoded.cutOff) {
        return unfinished(bytes, timeIsUp);
    }
    const auto code = decoded.character ? cp437::fromUnicode(*decoded.character) : std::nullopt;
    if (code && *code >= 0x80) {
        return Decoded{PcKey{static_cast<char>(*code), 0}, decoded.length};
    }
    return Decoded{noCharacter(scan::kUnknown), decoded.length};
}

// The PC's scan codes of Alt with a letter or a digit.
std::uint8_t altScanCode(char c) {
    static constexpr std::string_view kRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    static constexpr std::uint8_t kRowStarts[] = {0x10, 0x1E, 0x2C};
    const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    for (int row = 0; row < 3; ++row) {
        if (const auto at = kRows[row].find(upper); at != std::string_view::npos) {
            return static_cast<std::uint8_t>(kRowStarts[row] + at);
        }
    }
    if (c >= '1' && c <= '9') {
        return static_cast<std::uint8_t>(0x78 + (c - '1'));
    }
    if (c == '0') {
        return 0x81;
    }
    return scan::kUnknown;
}

bool introducesString(char c) {
    // OSC, DCS, APC, PM and SOS.
    return c == ']' || c == 'P' || c == '_' || c == '^' || c == 'X';
}

// Where a string ends in bytes, from `from` on: after BEL, ST (ESC \\), CAN or SUB; before an
// Esc that starts something else. Nothing while its end may still come.
std::optional<std::size_t> stringEnd(std::string_view bytes, std::size_t from, bool timeIsUp) {
    for (std::size_t i = from; i < bytes.size(); ++i) {
        switch (bytes[i]) {
            case '\x07':
            case '\x18':
            case '\x1a':
                return i + 1;
            case kEscByte:
                if (i + 1 < bytes.size()) {
                    return bytes[i + 1] == '\\' ? i + 2 : i;
                }
                return timeIsUp ? std::optional(bytes.size()) : std::nullopt;
            default:
                break;
        }
    }
    return timeIsUp ? std::optional(bytes.size()) : std::nullopt;
}

// ESC ] and the other strings a terminal sends in answer to a query: no key, whatever is in
// them. Their introducer alone, once the time is up, is Alt with that key.
std::optional<Decoded> string(std::string_view bytes, bool timeIsUp) {
    if (bytes.size() == 2 && timeIsUp) {
        return Decoded{noCharacter(altScanCode(bytes[1])), 2};
    }
    if (const auto end = stringEnd(bytes, 2, timeIsUp)) {
        return dropped(*end);
    }
    if (bytes.size() > KeyDecoder::kLongestSequence) {
        // An Esc at the end may be the first half of the string's end.
        return dropped(bytes.size() - (bytes.back() == kEscByte ? 1 : 0), Skipping::kString);
    }
    return std::nullopt;
}

std::optional<Decoded> anyKey(std::string_view bytes, bool timeIsUp);

std::optional<Decoded> escape(std::string_view bytes, bool timeIsUp) {
    if (bytes.size() == 1) {
        if (!timeIsUp) {
            return std::nullopt;
        }
        return Decoded{PcKey{kEscByte, 0}, 1};
    }
    if (bytes[1] == '[') {
        return controlSequence(bytes, timeIsUp);
    }
    if (bytes[1] == 'O') {
        return singleShift(bytes, timeIsUp);
    }
    if (introducesString(bytes[1])) {
        return string(bytes, timeIsUp);
    }
    if (bytes[1] == kEscByte) {
        // Esc twice is two Escs; only Esc before a whole sequence is Alt with that key.
        if (bytes.size() == 2 && !timeIsUp) {
            return std::nullopt;
        }
        if (bytes.size() == 2 || (bytes[2] != '[' && bytes[2] != 'O')) {
            return Decoded{PcKey{kEscByte, 0}, 1};
        }
    }
    // Alt with a key: Esc and then the key's own bytes, one key without a character.
    const auto inner = anyKey(bytes.substr(1), timeIsUp);
    if (!inner) {
        return std::nullopt;
    }
    if (!inner->key) {
        return dropped(1 + inner->length, inner->skipAfter);
    }
    const std::uint8_t scanCode =
        inner->key->character == 0 ? inner->key->scanCode : altScanCode(inner->key->character);
    return Decoded{noCharacter(scanCode), 1 + inner->length};
}

std::optional<Decoded> anyKey(std::string_view bytes, bool timeIsUp) {
    const auto first = static_cast<unsigned char>(bytes[0]);
    if (first == kEscByte) {
        return escape(bytes, timeIsUp);
    }
    if (first < 0x80) {
        return Decoded{plainByte(first), 1};
    }
    return utf8Character(bytes, timeIsUp);
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes, TimePoint now) {
    // An Esc whose time ran out before these bytes came is a key of its own.
    tick(now);
    pending_.append(bytes);
    lastByte_ = now;
    decode(false);
}

void KeyDecoder::tick(TimePoint now) {
    if (waiting() && now >= lastByte_ + escDelay_) {
        decode(true);
    }
}

std::optional<KeyDecoder::TimePoint> KeyDecoder::deadline() const {
    if (!waiting()) {
        return std::nullopt;
    }
    return lastByte_ + escDelay_;
}

bool KeyDecoder::hasKey() const {
    return std::any_of(inputs_.begin(), inputs_.end(),
                       [](const Input& input) { return std::holds_alternative<PcKey>(input); });
}

PcKey KeyDecoder::takeKey() {
    while (!std::holds_alternative<PcKey>(inputs_.front())) {
        inputs_.pop_front();
    }
    return std::get<PcKey>(takeInput());
}

KeyDecoder::Input KeyDecoder::takeInput() {
    const Input input = inputs_.front();
    inputs_.pop_front();
    return input;
}

std::size_t KeyDecoder::skip(std::string_view bytes, bool timeIsUp) {
    std::optional<std::size_t> end;
    if (skipping_ == Skipping::kString) {
        end = stringEnd(bytes, 0, false);
    } else if (const std::size_t stop = bodyEnd(bytes, 0, skipping_); stop < bytes.size()) {
        end = stop + (endsSequence(skipping_, bytes[stop]) ? 1 : 0);
    }
    if (end) {
        skipping_ = Skipping::kNothing;
        return *end;
    }
    if (timeIsUp) {
        skipping_ = Skipping::kNothing;
        return bytes.size();
    }
    // An Esc at the end may be the first half of the string's end.
    return bytes.size() - (!bytes.empty() && bytes.back() == kEscByte ? 1 : 0);
}

void KeyDecoder::decode(bool timeIsUp) {
    const std::string_view bytes = pending_;
    std::size_t used = 0;
    for (;;) {
        if (skipping_ != Skipping::kNothing) {
            used += skip(bytes.substr(used), timeIsUp);
            if (skipping_ != Skipping::kNothing) {
                break;
            }
        }
        if (used >= bytes.size()) {
            break;
        }
        const auto decoded = anyKey(bytes.substr(used), timeIsUp);
        if (!decoded) {
            break;
        }
        if (decoded->key) {
            inputs_.emplace_back(*decoded->key);
        } else if (decoded->press && keepPresses_) {
            inputs_.emplace_back(*decoded->press);
        }
        used += decoded->length;
        skipping_ = decoded->skipAfter;
    }
    pending_.erase(0, used);
}

std::optional<CursorReport> cursorReportAt(std::string_view bytes) {
    std::size_t introducer = 0;
    if (bytes.starts_with("\x1b[")) {
        introducer = 2;
    } else if (bytes.starts_with('\x9b')) {
        introducer = 1;
    } else {
        return std::nullopt;
    }
    Skipping phase = Skipping::kControlParameters;
    const std::size_t end = bodyEnd(bytes, introducer, phase);
    if (end >= bytes.size()) {
        return std::nullopt;
    }
    const auto position = cursorPosition(bytes.substr(introducer, end - introducer), bytes[end]);
    if (!position) {
        return std::nullopt;
    }
    return CursorReport{end + 1, position->first, position->second};
}

std::chrono::milliseconds escDelayFrom(const char* environmentValue) {
    if (environmentValue == nullptr) {
        return KeyDecoder::kDefaultEscDelay;
    }
    const char* end = environmentValue + std::strlen(environmentValue);
    long milliseconds = 0;
    const auto [stop, error] = std::from_chars(environmentValue, end, milliseconds);
    if (error != std::errc{} || stop != end || environmentValue == end) {
        return KeyDecoder::kDefaultEscDelay;
    }
    return std::chrono::milliseconds{
        std::clamp(milliseconds, 0L, static_cast<long>(kLongestEscDelay.count()))};
}

}  // namespace vorlask
