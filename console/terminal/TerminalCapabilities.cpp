#include "console/terminal/TerminalCapabilities.h"

#include "console/terminal/TerminfoParameters.h"

// Last: curses' macros would clash with the names of the headers above.
#include "console/terminal/Curses.h"

namespace vorlask {

namespace {

// Formatted here where the form allows, for curses' tiparm costs a few thousand instructions a
// call and the first screen makes hundreds of them; curses formats the rest.
template <typename... Numbers>
std::string formatted(const std::string& sequence, Numbers... numbers) {
    const int parameters[] = {numbers...};
    if (std::optional<std::string> text = formatParameters(sequence, parameters)) {
        return std::move(*text);
    }
    const char* text = tiparm(sequence.c_str(), numbers...);
    return text != nullptr ? text : "";
}

}  // namespace

std::string capability(const char* name) {
    const char* value = tigetstr(name);
    // Null means the capability is absent, -1 that the name is no string capability.
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) {
        return {};
    }
    std::string text;
    for (const char* p = value; *p != '\0'; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            while (*p != '\0' && *p != '>') {
                ++p;
            }
            // An unclosed "$<" ends the text here, as the loop's ++p would step past the
            // terminator.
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
    return formatted(sequence, parameter);
}

std::string parameterised(const std::string& sequence, int first, int second) {
    return formatted(sequence, first, second);
}

bool capabilityFlag(const char* name) { return tigetflag(name) > 0; }

}  // namespace vorlask
