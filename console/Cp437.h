#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/Utf8.h"

namespace vorlask::cp437 {

// The Unicode character that the PC shows for a code page 437 code.
char32_t toUnicode(std::uint8_t code);

// The code page 437 code that shows as this Unicode character, if there is one.
std::optional<std::uint8_t> fromUnicode(char32_t character);

// Calls sink(code) for every character of a UTF-8 text written with the PC's glyphs
// ("╔══╗"), in code page 437; a character that the PC cannot show becomes '?', and so does
// each faulty part of malformed UTF-8, the byte after it kept.
template <typename Sink>
void forEachCode(std::string_view text, Sink sink) {
    for (std::size_t i = 0; i < text.size();) {
        const utf8::Decoded decoded = utf8::decode(text.substr(i));
        i += decoded.length;
        if (!decoded.character) {
            sink('?');
        } else if (*decoded.character < 0x80) {
            sink(static_cast<std::uint8_t>(*decoded.character));
        } else {
            sink(fromUnicode(*decoded.character).value_or('?'));
        }
    }
}

// The UTF-8 form of one code page 437 code, for the terminal and for readable fixtures.
std::string toUtf8(std::uint8_t code);

}  // namespace vorlask::cp437
