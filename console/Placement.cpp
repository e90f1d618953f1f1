/*
 * Centres the game's cells in a terminal, or words a notice wrapped to the width of one that is
 * too small.
 */
#include "console/Placement.h"

#include <algorithm>

#include "console/Decimal.h"

namespace vorlask {

Placement Placement::of(int terminalRows, int terminalColumns, int modeColumns) {
    Placement placement;
    placement.fits = terminalRows >= kRows && terminalColumns >= kColumns;
    if (!placement.fits) {
        return placement;
    }
    placement.top = (terminalRows - kRows) / 2;
    // A terminal 21 columns wider than kColumns gives 10, the odd column falling on the right; a
    // mode 40 columns narrower than kColumns adds 20.
    placement.left = (terminalColumns - kColumns) / 2 + (kColumns - modeColumns) / 2;
    return placement;
}

std::vector<std::string> sizeNotice(std::string_view window, int terminalRows,
                                    int terminalColumns) {
    const std::string text = "Vorlask needs a " + std::string(window) + " of at least " +
                             decimal(Placement::kColumns) + "x" + decimal(Placement::kRows) +
                             "; this one is " + decimal(terminalColumns) + "x" +
                             decimal(terminalRows) + ".";
    // At least 1: cutting a word by a width of 0 would erase nothing and never end.
    const std::size_t width = terminalColumns > 0 ? static_cast<std::size_t>(terminalColumns) : 1;
    std::vector<std::string> lines;
    std::string line;
    // Split at spaces by hand: a string stream would load iostreams and their locale at start.
    for (std::size_t start = 0; start < text.size();) {
        // After the last word find gives npos; min makes it the text's end, so the loop stops.
        const std::size_t space = std::min(text.find(' ', start), text.size());
        std::string word = text.substr(start, space - start);
        start = space + 1;
        if (word.empty()) {
            continue;
        }
        // A word too long for a line is cut, and its tail can share a line with the next word: at
        // width 4, "needs" gives "need" and "s", then "s a".
        while (word.size() > width) {
            if (!line.empty()) {
                lines.push_back(line);
                line.clear();
            }
            lines.push_back(word.substr(0, width));
            word.erase(0, width);
        }
        if (line.empty()) {
            line = word;
        } else if (line.size() + 1 + word.size() <= width) {
            line += ' ' + word;
        } else {
            lines.push_back(line);
            line = word;
        }
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace vorlask
