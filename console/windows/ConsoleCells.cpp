#include "console/windows/ConsoleCells.h"

#include "console/Cp437.h"
#include "console/Palette.h"

namespace vorlask {

ConsoleCell consoleCellOf(const Cell& cell) {
    // Every glyph of code page 437 is in the Basic Multilingual Plane: one UTF-16 unit.
    return {static_cast<char16_t>(cp437::toUnicode(cell.code)),
            static_cast<std::uint16_t>((cell.foreground & 0x0F) | (cell.background & 0x0F) << 4)};
}

std::array<std::uint32_t, 16> vgaColourTable() {
    std::array<std::uint32_t, 16> table{};
    for (std::size_t colour = 0; colour < table.size(); ++colour) {
        const std::uint32_t rgb = kVgaPalette[colour];
        table[colour] = (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
    }
    return table;
}

}  // namespace vorlask
