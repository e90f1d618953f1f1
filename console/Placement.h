#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorlask {

// Where the game's screen sits in a host's window of character cells (a terminal, a console
// window): rows 1 to 24 of an 80-column area, centred in a larger window; the 40-column mode is
// centred in that area. Every host places the game and its size notice the same way.
struct Placement {
    static constexpr int kRows = 24;
    static constexpr int kColumns = 80;
    // The most of a terminal's size that is used: enough to centre the game in any usual
    // window, while memory and drawing time stay small in a huge one.
    static constexpr int kMostRows = 120;
    static constexpr int kMostColumns = 400;

    bool fits = false;
    int top = 0;   // terminal row (from 0) of screen row 1
    int left = 0;  // terminal column (from 0) of screen column 1

    static Placement of(int terminalRows, int terminalColumns, int modeColumns);
};

// The notice shown instead of the game while the window is too small, wrapped at word
// boundaries to the window's width; line i goes on the window's row i (from 0), column 0.
// window is what the player knows it as: a terminal, a console window.
std::vector<std::string> sizeNotice(std::string_view window, int terminalRows, int terminalColumns);

}  // namespace vorlask
