#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorlask::cp437 {

// The Unicode character that the PC shows for a code page 437 code.
char32_t toUnicode(std::uint8_t code);

// The code page 437 code that shows as this Unicode character, if there is one.
std::optional<std::uint8_t> fromUnicode(char32_t character);

// Calls sink(code) for every character of a UTF-8 text written with the PC's glyphs
// ("╔══╗"), in code page 437; a character that the PC cannot show becomes '?'.
template <typename Sink>
void forEachCode(std::string_view utf8, Sink sink);

std::string fromUtf8(std::string_view utf8);

// The UTF-8 form of one code page 437 code, for the terminal and for readable fixtures.
std::string toUtf8(std::uint8_t code);

// Appends the UTF-8 encoding of a character.
void appendUtf8(std::string& out, char32_t character);

template <typename Sink>
void forEachCode(std::string_view utf8, Sink sink) {
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            sink(lead);
            ++i;
            continue;
        }
        std::size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t character = lead & (0x7Fu >> length);
        length = std::min(length, utf8.size() - i);
        for (std::size_t k = 1; k < length; ++k) {
            character = (character << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
        }
        i += length;
        sink(fromUnicode(character).value_or('?'));
    }
}

}  // namespace vorlask::cp437
