#pragma once

#include <string>

namespace vorlask::key {

// Keys travel as one-character strings; a key without a character of its own is code 0.
inline const std::string kEsc(1, '\x1b');
inline const std::string kEnter(1, '\r');
inline const std::string kNoCharacter(1, '\0');

// Letters a to z become A to Z; everything else, code 0 included, is left as it is.
inline std::string upperCased(std::string key) {
    for (char& c : key) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return key;
}

}  // namespace vorlask::key
