#include "console/terminal/TerminalLocale.h"

#include <langinfo.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <string>

namespace vorlask {

bool namesUtf8(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("utf-8") != std::string::npos || lower.find("utf8") != std::string::npos;
}

GlyphSet chooseTerminalLocale(const std::function<bool()>& terminalShowsUtf8) {
    // Characters only: the game's numbers must not take the player's decimal point. A locale
    // that cannot be loaded leaves "C", as if none had been chosen.
    if (std::setlocale(LC_CTYPE, "") == nullptr) {
        std::setlocale(LC_CTYPE, "C");
    }
    if (namesUtf8(nl_langinfo(CODESET))) {
        return GlyphSet::kUnicode;
    }
    if (terminalShowsUtf8() && std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr) {
        return GlyphSet::kUnicode;
    }
    return GlyphSet::kLineDrawing;
}

}  // namespace vorlask
