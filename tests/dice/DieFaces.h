#pragma once

#include <array>
#include <cstddef>

#include "console/Screen.h"

namespace vorlask::testing {

// Where the dice sit and what their faces look like, written out independently of the code.
constexpr std::array<int, 5> kBodyColumns{17, 28, 39, 50, 61};
constexpr int kBodyWidth = 7;
constexpr int kBodyTopRow = 3;

// Rows 3 to 5 of a body; 'o' marks a pip. Index 0 is the blank body.
constexpr std::array<std::array<const char*, 3>, 7> kFacePictures{{
    {".......", ".......", "......."},
    {".......", "...o...", "......."},
    {".o.....", ".......", ".....o."},
    {".o.....", "...o...", ".....o."},
    {".o...o.", ".......", ".o...o."},
    {".o...o.", "...o...", ".o...o."},
    {".o...o.", ".o...o.", ".o...o."},
}};
constexpr std::array<int, 7> kPipColours{-1, 0, 4, 10, 10, 4, 0};

constexpr Cell kBodyCell{0xDB, 7, 0};
inline Cell pipCell(int face) {
    return Cell{0xFE, static_cast<std::uint8_t>(kPipColours[static_cast<std::size_t>(face)]), 7};
}

// The cell that die n's picture of this face (0 blank) holds at a body row and offset.
inline Cell expectedCell(int face, int bodyRow, int offset) {
    const char mark =
        kFacePictures[static_cast<std::size_t>(face)][static_cast<std::size_t>(bodyRow)][offset];
    return mark == 'o' ? pipCell(face) : kBodyCell;
}

// What die n shows: a face 1 to 6, 0 for the blank body, -1 for anything else.
inline int faceShown(const Screen& screen, int n) {
    for (int face = 0; face <= 6; ++face) {
        bool matches = true;
        for (int row = 0; row < 3 && matches; ++row) {
            for (int offset = 0; offset < kBodyWidth && matches; ++offset) {
                const int column = kBodyColumns[static_cast<std::size_t>(n - 1)] + offset;
                matches = screen.at(kBodyTopRow + row, column) == expectedCell(face, row, offset);
            }
        }
        if (matches) {
            return face;
        }
    }
    return -1;
}

}  // namespace vorlask::testing
