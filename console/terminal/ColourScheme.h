#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "console/Palette.h"

namespace vorlask {

// What a terminal can do with colours, from its colour and pair counts.
enum class ColourDepth { kNone, kEight, kSixteen };

// How one cell's PC colours are shown.
struct CellLook {
    short pair = 0;        // colour pair; 0 on a terminal without colours
    bool bold = false;     // stands in for a bright foreground on an 8-colour terminal
    bool reverse = false;  // stands in for a background on a terminal without colours
    bool blank = false;    // the glyph would not show against its background: draw a blank

    friend bool operator==(const CellLook&, const CellLook&) = default;
};

// A colour pair to define, in the terminal's colour numbers: curses' own (0 black, 1 red,
// 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white; 8 to 15 their bright forms), or
// RGB values on a terminal that takes colour numbers as RGB.
struct PairColours {
    short pair;
    int foreground;
    int background;

    friend bool operator==(const PairColours&, const PairColours&) = default;
};

// The PC's 16 foregrounds on 8 backgrounds as colour pairs. Pair 0 is never used: it is
// fixed to the terminal's own default colours, which need not be grey on black.
class ColourScheme {
public:
    // The PC's colours: 16 foregrounds, 8 backgrounds.
    static constexpr int kPcForegrounds = 16;
    static constexpr int kPcBackgrounds = 8;

    static ColourDepth depthFor(bool hasColours, int colours, int pairs);

    // Whether a terminal of that depth has pairs to spare for the bright colours 8 to 15 as
    // backgrounds, beside the 128 of the PC's own combinations.
    static bool brightBackgroundsFor(ColourDepth depth, int pairs);

    // The terminal's number for each PC colour 0 to 15, 16 colours or more: curses' own.
    static std::array<int, 16> standardNumbers();
    // Those of a terminal that takes some colour numbers as RGB, 0xRRGGBB: each PC colour
    // whose own number the terminal takes as RGB (rgb(number)) gets the VGA's RGB value.
    template <typename TakesAsRgb>
    static std::array<int, 16> numbersFor(TakesAsRgb rgb);
    // Whether a foreground sequence of a terminal (its setaf for some number) asks for RGB.
    static bool asksForRgb(std::string_view sequence);

    explicit ColourScheme(ColourDepth depth, bool brightBackgrounds = false,
                          const std::array<int, 16>& numbers = standardNumbers())
        : depth_(depth),
          brightBackgrounds_(depth == ColourDepth::kSixteen && brightBackgrounds),
          numbers_(numbers) {}

    ColourDepth depth() const { return depth_; }
    // The terminal's number for a PC colour 0 to 15.
    int number(int colour) const { return numbers_[static_cast<std::size_t>(colour & 15)]; }
    CellLook look(int foreground, int background) const;
    // A blank that shows the colour (0 to 15) as its background, where the terminal can: the
    // PC's full block in that colour, without a font's gaps. Nothing where it cannot.
    std::optional<CellLook> solid(int colour) const;
    std::vector<PairColours> pairs() const;

    // The curses colour that shows a PC colour 0 to 7 (the PC counts blue as 1, curses red).
    static short cursesColour(int pcColour);

private:
    ColourDepth depth_;
    bool brightBackgrounds_;
    std::array<int, 16> numbers_;
};

template <typename TakesAsRgb>
std::array<int, 16> ColourScheme::numbersFor(TakesAsRgb rgb) {
    std::array<int, 16> numbers = standardNumbers();
    for (std::size_t colour = 0; colour < numbers.size(); ++colour) {
        if (rgb(numbers[colour])) {
            numbers[colour] = static_cast<int>(kVgaPalette[colour]);
        }
    }
    return numbers;
}

}  // namespace vorlask
