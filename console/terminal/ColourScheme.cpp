#include "console/terminal/ColourScheme.h"

#include <algorithm>
#include <array>

namespace vorlask {

namespace {

constexpr std::array<short, 8> kCursesOfPc = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr int kPcForegrounds = 16;
constexpr int kPcBackgrounds = 8;
constexpr int kBaseColours = 8;

// Eight colours on eight backgrounds would take 64 pairs, one more than a terminal with 64
// pairs can define beside pair 0. Grey on grey is the one left out: its glyphs cannot show,
// so it is drawn as a blank in the black-on-grey pair (and white on grey as dark grey).
short eightColourPair(short foreground, short background) {
    return static_cast<short>(1 + foreground + kBaseColours * background);
}

}  // namespace

short ColourScheme::cursesColour(int pcColour) {
    return kCursesOfPc[static_cast<std::size_t>(std::clamp(pcColour, 0, 7))];
}

ColourDepth ColourScheme::depthFor(bool hasColours, int colours, int pairs) {
    if (!hasColours || colours < kBaseColours) {
        return ColourDepth::kNone;
    }
    if (colours >= kPcForegrounds && pairs > kPcForegrounds * kPcBackgrounds) {
        return ColourDepth::kSixteen;
    }
    if (pairs >= kBaseColours * kBaseColours) {
        return ColourDepth::kEight;
    }
    return ColourDepth::kNone;
}

CellLook ColourScheme::look(int foreground, int background) const {
    foreground = std::clamp(foreground, 0, kPcForegrounds - 1);
    background = std::clamp(background, 0, kPcBackgrounds - 1);
    const bool bright = foreground >= kBaseColours;
    switch (depth_) {
        case ColourDepth::kSixteen:
            return {static_cast<short>(1 + foreground + kPcForegrounds * background)};
        case ColourDepth::kEight: {
            const short fg = cursesColour(foreground % kBaseColours);
            const short bg = cursesColour(background);
            const short white = cursesColour(7);
            if (fg == bg && fg == white) {
                return {eightColourPair(0, white), bright, false, !bright};
            }
            return {eightColourPair(fg, bg), bright, false, false};
        }
        case ColourDepth::kNone:
            break;
    }
    return {0, bright, background != 0, false};
}

std::vector<PairColours> ColourScheme::pairs() const {
    std::vector<PairColours> result;
    if (depth_ == ColourDepth::kSixteen) {
        for (int bg = 0; bg < kPcBackgrounds; ++bg) {
            for (int fg = 0; fg < kPcForegrounds; ++fg) {
                const short cursesFg =
                    static_cast<short>(cursesColour(fg % kBaseColours) + (fg / kBaseColours) * 8);
                result.push_back({look(fg, bg).pair, cursesFg, cursesColour(bg)});
            }
        }
    } else if (depth_ == ColourDepth::kEight) {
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
