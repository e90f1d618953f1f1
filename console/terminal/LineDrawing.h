#pragma once

#include <cstdint>

namespace vorlask {

// How a code page 437 glyph is drawn on a terminal that does not show UTF-8: the character of
// the VT100 line-drawing set that comes closest (its letter in terminfo's acsc, 0 for none),
// and the closest ASCII for a terminal whose set lacks it. Printable ASCII stands for itself.
struct LineDrawingGlyph {
    char lineDrawing = 0;
    char ascii = '?';

    friend bool operator==(const LineDrawingGlyph&, const LineDrawingGlyph&) = default;
};

LineDrawingGlyph lineDrawingGlyph(std::uint8_t code);

}  // namespace vorlask
