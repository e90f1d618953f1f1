#pragma once

#include <array>
#include <cstdint>

namespace vorlask {

// The PC's 16 text colours as the VGA shows them, 0xRRGGBB by colour number, for hosts that
// draw pixels or take RGB. Brown (6) is the VGA's own dark yellow, not a halved yellow.
inline constexpr std::array<std::uint32_t, 16> kVgaPalette{
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

}  // namespace vorlask
