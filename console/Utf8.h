#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vorlask::utf8 {

// What the bytes at the front of a text hold: a character, or bytes that are none.
struct Decoded {
    // Nothing for a stray or invalid byte, an overlong form, a surrogate, a character beyond
    // U+10FFFF, or a sequence cut off.
    std::optional<char32_t> character;
    // The bytes taken: the character's, or as many as belong to the faulty part (at least one),
    // so that the byte that breaks a sequence starts the next one.
    std::size_t length;
    // The bytes end inside a sequence that more bytes may still complete.
    bool cutOff = false;
};

// Decodes the character at the front of bytes, which must not be empty.
constexpr Decoded decode(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    char32_t character = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        character = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        character = lead & 0x0Fu;
        low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        character = lead & 0x07u;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {std::nullopt, 1};  // a stray continuation byte, or a lead no character has
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (k >= bytes.size()) {
            return {std::nullopt, k, true};
        }
        const auto byte = static_cast<unsigned char>(bytes[k]);
        if (k == 1 ? byte < low || byte > high : (byte & 0xC0) != 0x80) {
            return {std::nullopt, k};
        }
        character = (character << 6) | (byte & 0x3Fu);
    }
    return {character, length};
}

// Appends the UTF-8 encoding of a character.
void append(std::string& out, char32_t character);

}  // namespace vorlask::utf8
