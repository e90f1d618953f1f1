/*
 * Splits captured terminal output into the characters it prints and the colours and styles they
 * are printed in. One scanner steps over the escape sequences and hands colour parameters and
 * printed bytes to two callbacks. The parser uses them to keep a current rendition and store a
 * copy beside each printed byte, so that text can be looked up together with its look. Cursor
 * movement is not followed: the text is in the order of writing, not of screen position.
 */
#include "tests/pty/TerminalOutputParser.h"

#include <functional>

namespace vorlask::testing {

namespace {

constexpr char kEscape = '\x1b';
constexpr char kBell = '\x07';

bool isFinalByte(char c) { return c >= 0x40 && c <= 0x7E; }

// The numbers of a parameter list such as "1;34" or "" (which means 0).
std::vector<int> numbers(std::string_view list) {
    std::vector<int> result;
    std::size_t start = 0;
    // The <= lets an empty list, or one that ends in a semicolon, give a final 0: "1;" becomes 1
    // and 0. The characters must be digits or semicolons, which scan() makes sure of with
    // onlyNumbers().
    while (start <= list.size()) {
        std::size_t end = list.find(';', start);
        if (end == std::string_view::npos) {
            end = list.size();
        }
        int value = 0;
        for (std::size_t i = start; i < end; ++i) {
            value = value * 10 + (list[i] - '0');
        }
        result.push_back(value);
        start = end + 1;
    }
    return result;
}

bool onlyNumbers(std::string_view list) {
    // Turns away lists with a private mark or colons, such as ">4;2", which end in "m" too but
    // would not parse as plain numbers.
    return list.find_first_not_of("0123456789;") == std::string_view::npos;
}

// Where the string that starts at `from` (after ESC ] or ESC _ and the like) ends: after BEL
// or ESC \.
std::size_t endOfString(std::string_view bytes, std::size_t from) {
    for (std::size_t i = from; i < bytes.size(); ++i) {
        if (bytes[i] == kBell) {
            return i + 1;
        }
        if (bytes[i] == kEscape && i + 1 < bytes.size() && bytes[i + 1] == '\\') {
            return i + 2;
        }
    }
    // A string that is never ended takes up the rest of the bytes, so none of it counts as
    // printed.
    return bytes.size();
}

// Walks through the bytes: `sgr` gets the parameters of each colour sequence, `printed` each
// byte that is written to the screen. Other sequences and control characters are skipped.
void scan(std::string_view bytes, const std::function<void(const std::vector<int>&)>& sgr,
          const std::function<void(char)>& printed) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const char c = bytes[i];
        if (c != kEscape) {
            // Without the cast, bytes of multi-byte UTF-8 characters would be negative where char
            // is signed and be dropped as control characters. They are passed on one by one.
            if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) {
                printed(c);
            }
            ++i;
            continue;
        }
        if (i + 1 >= bytes.size()) {
            break;
        }
        const char kind = bytes[i + 1];
        if (kind == '[') {
            std::size_t end = i + 2;
            while (end < bytes.size() && !isFinalByte(bytes[end])) {
                ++end;
            }
            // A sequence cut off at the end of the bytes is dropped and ends the scan.
            if (end >= bytes.size()) {
                break;
            }
            const std::string_view list = bytes.substr(i + 2, end - i - 2);
            if (bytes[end] == 'm' && onlyNumbers(list)) {
                sgr(numbers(list));
            }
            i = end + 1;
        } else if (kind == ']' || kind == '_' || kind == 'P' || kind == '^') {
            i = endOfString(bytes, i + 2);
        } else if (kind == '(' || kind == ')' || kind == '*' || kind == '+' || kind == '#') {
            // These sequences have one more byte after the kind, as in ESC ( B, which would
            // otherwise count as printed text.
            i += 3;
        } else {
            i += 2;
        }
    }
}

void apply(Rendition& rendition, const std::vector<int>& parameters) {
    // Parameters take effect from left to right: "0;1;34" clears everything, then sets bold, then
    // foreground 4.
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const int p = parameters[i];
        if (p == 0) {
            rendition = Rendition{};
        } else if (p == 1) {
            rendition.bold = true;
        } else if (p == 22) {
            rendition.bold = false;
        } else if (p == 7) {
            rendition.reverse = true;
        } else if (p == 27) {
            rendition.reverse = false;
        } else if (p >= 30 && p <= 37) {
            rendition.foreground = p - 30;
        } else if (p == 39) {
            rendition.foreground = -1;
        } else if (p >= 40 && p <= 47) {
            rendition.background = p - 40;
        } else if (p == 49) {
            rendition.background = -1;
        } else if (p >= 90 && p <= 97) {
            // The bright colours follow the eight plain ones, so 90 to 97 become 8 to 15.
            rendition.foreground = p - 90 + 8;
        } else if (p >= 100 && p <= 107) {
            rendition.background = p - 100 + 8;
        } else if ((p == 38 || p == 48) && i + 2 < parameters.size() && parameters[i + 1] == 5) {
            (p == 38 ? rendition.foreground : rendition.background) = parameters[i + 2];
            // In "38;5;208" the 5 and the 208 belong to the 38; skipping them keeps them from
            // being read as parameters of their own.
            i += 2;
        }
    }
}

}  // namespace

std::string describe(const Rendition& rendition) {
    return "foreground " + std::to_string(rendition.foreground) + ", background " +
           std::to_string(rendition.background) + (rendition.bold ? ", bold" : "") +
           (rendition.reverse ? ", reverse" : "");
}

TerminalOutputParser::TerminalOutputParser(std::string_view bytes) {
    // Lives through the whole scan, since a rendition lasts until a later sequence changes it.
    Rendition current;
    scan(
        bytes, [&](const std::vector<int>& parameters) { apply(current, parameters); },
        [&](char c) {
            // Both grow by one entry per byte, so an index into the text is also the index of its
            // rendition.
            text_ += c;
            renditions_.push_back(current);
        });
}

std::optional<Rendition> TerminalOutputParser::renditionOf(std::string_view needle,
                                                           std::size_t from) const {
    const std::size_t at = text_.find(needle, from);
    if (at == std::string::npos || needle.empty()) {
        return std::nullopt;
    }
    for (std::size_t i = at; i < at + needle.size(); ++i) {
        // Spaces within the text may differ from its first character, but any other difference
        // gives no result, just as a text that is not found does. Just the first match from `from`
        // on is looked at.
        if (text_[i] != ' ' && !(renditions_[i] == renditions_[at])) {
            return std::nullopt;
        }
    }
    return renditions_[at];
}

std::set<int> sgrParameters(std::string_view bytes) {
    std::set<int> parameters;
    scan(
        bytes, [&](const std::vector<int>& list) { parameters.insert(list.begin(), list.end()); },
        [](char) {});
    return parameters;
}

}  // namespace vorlask::testing
