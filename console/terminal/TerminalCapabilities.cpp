#include "console/terminal/TerminalCapabilities.h"

// Last: curses' macros would clash with the names of the headers above.
#include "console/terminal/Curses.h"

namespace vorlask {

std::string capability(const char* name) {
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) {
        return {};
    }
    std::string text;
    for (const char* p = value; *p != '\0'; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            while (*p != '\0' && *p != '>') {
                ++p;
            }
            if (*p == '\0') {
                break;
            }
            continue;
        }
        text += *p;
    }
    return text;
}

std::string parameterised(const std::string& sequence, int parameter) {
    const char* text = tiparm(sequence.c_str(), parameter);
    return text != nullptr ? text : "";
}

std::string parameterised(const std::string& sequence, int first, int second) {
    const char* text = tiparm(sequence.c_str(), first, second);
    return text != nullptr ? text : "";
}

bool capabilityFlag(const char* name) { return tigetflag(name) > 0; }

}  // namespace vorlask
