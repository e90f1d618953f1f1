#include "console/terminal/TerminalLocale.h"

#include <langinfo.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <string>

namespace vorlask {

namespace {

std::string lowerCased(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

bool namesUtf8(std::string_view text) {
    const std::string lower = lowerCased(text);
    return lower.find("utf-8") != std::string::npos || lower.find("utf8") != std::string::npos;
}

}  // namespace

bool wantsUtf8Fallback(std::string_view codeset, const char* lcAll, const char* lcCtype,
                       const char* lang) {
    if (namesUtf8(codeset)) {
        return false;
    }
    // The variable that decides the character set, in the order the C library reads them.
    std::string_view chosen;
    for (const char* value : {lcAll, lcCtype, lang}) {
        if (value != nullptr && *value != '\0') {
            chosen = value;
            break;
        }
    }
    return chosen.empty() || chosen == "C" || chosen == "POSIX" || namesUtf8(chosen);
}

void chooseTerminalLocale() {
    // Characters only: the game's numbers must not take the player's decimal point.
    std::setlocale(LC_CTYPE, "");
    if (wantsUtf8Fallback(nl_langinfo(CODESET), std::getenv("LC_ALL"), std::getenv("LC_CTYPE"),
                          std::getenv("LANG"))) {
        std::setlocale(LC_CTYPE, "C.UTF-8");
    }
}

}  // namespace vorlask
