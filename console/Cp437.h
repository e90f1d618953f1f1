#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorlask::cp437 {

// The Unicode character that the PC shows for a code page 437 code.
char32_t toUnicode(std::uint8_t code);

// The code page 437 code that shows as this Unicode character, if there is one.
std::optional<std::uint8_t> fromUnicode(char32_t character);

// Converts a UTF-8 text written with the PC's glyphs ("╔══╗") into code page 437 codes.
// A character that the PC cannot show becomes '?'.
std::string fromUtf8(std::string_view utf8);

// The UTF-8 form of one code page 437 code, for the terminal and for readable fixtures.
std::string toUtf8(std::uint8_t code);

// Appends the UTF-8 encoding of a character.
void appendUtf8(std::string& out, char32_t character);

}  // namespace vorlask::cp437
