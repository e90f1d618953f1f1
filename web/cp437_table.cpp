#include <cstdio>
#include <limits>

#include "console/Cp437.h"

// The Unicode character of each code page 437 code, one a line in hex: the build draws the
// site's glyphs from the font in this order.
int main() {
    for (int code = 0; code <= std::numeric_limits<std::uint8_t>::max(); ++code) {
        std::printf("%X\n", static_cast<unsigned>(
                                vorlask::cp437::toUnicode(static_cast<std::uint8_t>(code))));
    }
}
