#pragma once

#include <string_view>

namespace vorlask {

// Whether to show the glyphs through C.UTF-8 although the player's locale is not UTF-8: yes
// when no locale was chosen at all (LC_ALL, LC_CTYPE and LANG unset, empty, C or POSIX) or the
// chosen one is a UTF-8 locale that could not be loaded; no when the player named another
// character set on purpose.
bool wantsUtf8Fallback(std::string_view codeset, const char* lcAll, const char* lcCtype,
                       const char* lang);

// Takes the player's locale for characters, or C.UTF-8 when wantsUtf8Fallback says so.
void chooseTerminalLocale();

}  // namespace vorlask
