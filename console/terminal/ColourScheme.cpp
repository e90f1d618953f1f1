/*
 * Maps the PC's 16 foregrounds and 8 backgrounds to curses colour pairs, as far as the terminal's
 * colours and pairs allow. depthFor picks the depth, look turns a cell's colours into a pair with
 * attributes, and solid does so for a cell filled with one colour. pairs lists the definitions
 * behind those pair numbers using the same formulas, so the numbering must stay the same on both
 * sides.
 */
#include "console/terminal/ColourScheme.h"

#include <algorithm>
#include <array>

namespace vorlask {

namespace {

// The PC counts blue as 1 and red as 4, curses the other way round: cyan is 3 on the PC and 6
// here, while black, green, magenta and grey keep their numbers.
constexpr std::array<short, 8> kCursesOfPc = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr int kPcForegrounds = ColourScheme::kPcForegrounds;
constexpr int kPcBackgrounds = ColourScheme::kPcBackgrounds;
constexpr int kBaseColours = 8;

// Eight colours on eight backgrounds would take 64 pairs, one more than a terminal with 64
// pairs can define beside pair 0. Grey on grey is the one left out: its glyphs cannot show,
// so it is drawn as a blank in the black-on-grey pair (and white on grey as dark grey).
short eightColourPair(short foreground, short background) {
    // The 1 skips pair 0. The highest pair in use is 6 on 7, 1 + 6 + 56 = 63, the last that a
    // terminal with 64 pairs has.
    return static_cast<short>(1 + foreground + kBaseColours * background);
}

// After the 128 pairs of the PC's combinations: one blank pair for each bright background.
constexpr int kSixteenColourPairs = kPcForegrounds * kPcBackgrounds;

short brightBackgroundPair(int colour) {
    // Colours 8 to 15 take pairs 129 to 136.
    return static_cast<short>(1 + kSixteenColourPairs + colour - kBaseColours);
}

short sixteenColourNumber(int pcColour) {
    // The low three bits are translated and the bright half is kept: light blue, 9, becomes 4 + 8
    // = 12.
    return static_cast<short>(ColourScheme::cursesColour(pcColour % kBaseColours) +
                              (pcColour / kBaseColours) * kBaseColours);
}

}  // namespace

short ColourScheme::cursesColour(int pcColour) {
    return kCursesOfPc[static_cast<std::size_t>(std::clamp(pcColour, 0, 7))];
}

ColourDepth ColourScheme::depthFor(bool hasColours, int colours, int pairs) {
    if (!hasColours || colours < kBaseColours) {
        return ColourDepth::kNone;
    }
    // More than 128 pairs, because pair 0 comes on top of the 128 combinations. A terminal with 16
    // colours but only 64 pairs falls through to eight.
    if (colours >= kPcForegrounds && pairs > kPcForegrounds * kPcBackgrounds) {
        return ColourDepth::kSixteen;
    }
    if (pairs >= kBaseColours * kBaseColours) {
        return ColourDepth::kEight;
    }
    return ColourDepth::kNone;
}

std::array<int, 16> ColourScheme::standardNumbers() {
    std::array<int, 16> numbers{};
    for (int colour = 0; colour < kPcForegrounds; ++colour) {
        numbers[static_cast<std::size_t>(colour)] = sixteenColourNumber(colour);
    }
    return numbers;
}

bool ColourScheme::asksForRgb(std::string_view sequence) {
    // SGR 38 with the selector 2, in either form: "38;2;r;g;b" or "38:2::r:g:b".
    return sequence.find("38;2;") != std::string_view::npos ||
           sequence.find("38:2:") != std::string_view::npos;
}

bool ColourScheme::brightBackgroundsFor(ColourDepth depth, int pairs) {
    // Pairs up to 136 are needed, so the terminal must count at least 137 with pair 0.
    return depth == ColourDepth::kSixteen && pairs > kSixteenColourPairs + kBaseColours;
}

std::optional<CellLook> ColourScheme::solid(int colour) const {
    colour = std::clamp(colour, 0, kPcForegrounds - 1);
    if (colour < kBaseColours && depth_ != ColourDepth::kNone) {
        CellLook blank = look(colour, colour);
        blank.blank = true;
        return blank;
    }
    if (brightBackgrounds_) {
        return CellLook{brightBackgroundPair(colour), false, false, true};
    }
    // Without colours, reverse video shows the terminal's own foreground, which stands for grey.
    if (colour == 7 && depth_ == ColourDepth::kNone) {
        return CellLook{0, false, true, true};
    }
    // No single look fills a cell with this colour: a bright one lacks its extra pair, or there
    // are no colours and it is not grey.
    return std::nullopt;
}

CellLook ColourScheme::look(int foreground, int background) const {
    foreground = std::clamp(foreground, 0, kPcForegrounds - 1);
    background = std::clamp(background, 0, kPcBackgrounds - 1);
    const bool bright = foreground >= kBaseColours;
    switch (depth_) {
        case ColourDepth::kSixteen:
            // Pairs run from 1 to 128: yellow, 14, on blue, 1, is 1 + 14 + 16 = 31.
            return {static_cast<short>(1 + foreground + kPcForegrounds * background)};
        case ColourDepth::kEight: {
            const short fg = cursesColour(foreground % kBaseColours);
            const short bg = cursesColour(background);
            const short white = cursesColour(7);
            if (fg == bg && fg == white) {
                // Both use pair 57, black on grey: grey on grey as a blank, white on grey with the
                // bright flag and its glyph kept.
                return {eightColourPair(0, white), bright, false, !bright};
            }
            return {eightColourPair(fg, bg), bright, false, false};
        }
        case ColourDepth::kNone:
            break;
    }
    // Without colours, each background but black becomes reverse video.
    return {0, bright, background != 0, false};
}

std::vector<PairColours> ColourScheme::pairs() const {
    std::vector<PairColours> result;
    if (depth_ == ColourDepth::kSixteen) {
        for (int bg = 0; bg < kPcBackgrounds; ++bg) {
            for (int fg = 0; fg < kPcForegrounds; ++fg) {
                // The number comes from look, so that a definition and its use cannot drift apart.
                result.push_back({look(fg, bg).pair, numbers_[static_cast<std::size_t>(fg)],
                                  numbers_[static_cast<std::size_t>(bg)]});
            }
        }
        if (brightBackgrounds_) {
            for (int colour = kBaseColours; colour < kPcForegrounds; ++colour) {
                const int number = numbers_[static_cast<std::size_t>(colour)];
                result.push_back({brightBackgroundPair(colour), number, number});
            }
        }
    } else if (depth_ == ColourDepth::kEight) {
        // These counters are curses numbers already, so they need no translation, unlike the PC
        // colours above.
        for (short bg = 0; bg < kBaseColours; ++bg) {
            for (short fg = 0; fg < kBaseColours; ++fg) {
                if (fg == bg && fg == cursesColour(7)) {
                    continue;
                }
                result.push_back({eightColourPair(fg, bg), fg, bg});
            }
        }
    }
    return result;
}

}  // namespace vorlask
