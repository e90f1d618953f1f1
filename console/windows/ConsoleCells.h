#pragma once

#include <array>
#include <cstdint>

#include "console/Screen.h"

namespace vorlask {

// A cell as the Windows console takes it: a UTF-16 character and the PC's own attribute byte,
// foreground | background << 4.
struct ConsoleCell {
    char16_t character = u' ';
    std::uint16_t attributes = 0x07;

    friend bool operator==(const ConsoleCell&, const ConsoleCell&) = default;
};

ConsoleCell consoleCellOf(const Cell& cell);

// The blank of a window's cells outside the game and around the size notice.
inline constexpr ConsoleCell kConsoleBlank{u' ', 0x07};

// The console's 16 colours as the VGA shows them, in the console's colour-table order and
// format (0x00BBGGRR).
std::array<std::uint32_t, 16> vgaColourTable();

}  // namespace vorlask
