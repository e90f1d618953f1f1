/*
 * Turns UTF-8 into UTF-16 one decoded character at a time, widening line feeds and splitting
 * characters beyond the first plane in two.
 */
#include "console/windows/ConsoleText.h"

#include "console/Utf8.h"

namespace vorlask {

std::u16string consoleTextOf(std::string_view utf8) {
    std::u16string text;
    text.reserve(utf8.size());
    while (!utf8.empty()) {
        const utf8::Decoded decoded = utf8::decode(utf8);
        utf8.remove_prefix(decoded.length);
        const char32_t character = decoded.character.value_or(U'\uFFFD');
        if (character == U'\n') {
            text += u"\r\n";
        } else if (character >= 0x10000) {
            // U+1F3B2 leaves the offset 0xF3B2, whose upper bits give 0xD83C and lower ten 0xDFB2.
            const char32_t offset = character - 0x10000;
            text += static_cast<char16_t>(0xD800 + (offset >> 10));
            text += static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
        } else {
            text += static_cast<char16_t>(character);
        }
    }
    return text;
}

}  // namespace vorlask
