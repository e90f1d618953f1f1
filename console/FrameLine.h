#pragma once

#include <string>
#include <string_view>

namespace vorlask {

// A frame's line: one end glyph, the fill glyph `inner` times, the other end glyph.
inline std::string frameLine(std::string_view left, std::string_view fill, int inner,
                             std::string_view right) {
    std::string line(left);
    for (int i = 0; i < inner; ++i) {
        line += fill;
    }
    line += right;
    return line;
}

}  // namespace vorlask
