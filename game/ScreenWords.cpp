/*
 * Reads the character cells of a screen back into text for speech. Cells become the words of a
 * row, rows become a list, and the list can be folded into paragraphs; nothing is kept between
 * calls. Rows and columns count from 1.
 */
#include "game/ScreenWords.h"

#include <cstdint>
#include <string_view>
#include <utility>

#include "console/Cp437.h"
#include "console/Screen.h"
#include "console/Utf8.h"

namespace vorlask {

namespace {

constexpr std::uint8_t kUpArrow = 0x18;
constexpr std::uint8_t kDownArrow = 0x19;
// Shades, box lines and blocks: the look of the screen, not its words.
constexpr std::uint8_t kFirstDrawingCode = 0xB0;
constexpr std::uint8_t kLastDrawingCode = 0xDF;
constexpr std::uint8_t kPip = 0xFE;
// Rows 24 and 25 are never written.
constexpr int kLastWrittenRow = 23;

bool isDrawing(std::uint8_t code) {
    return (code >= kFirstDrawingCode && code <= kLastDrawingCode) || code == kPip || code < ' ';
}

void addWord(std::string& words, std::string_view word) {
    // A blank is added only after a word, so leading blanks vanish and a run counts once.
    if (word == " ") {
        if (!words.empty() && words.back() != ' ') {
            words += ' ';
        }
        return;
    }
    words += word;
}

}  // namespace

std::string rowWords(const Screen& screen, int row, int firstColumn, int lastColumn) {
    std::string words;
    for (int column = firstColumn; column <= lastColumn; ++column) {
        const std::uint8_t code = screen.at(row, column).code;
        // Both arrow codes are below a space, which isDrawing takes for drawing, so they have to
        // be tested first.
        if (code == kUpArrow) {
            addWord(words, "up arrow");
        } else if (code == kDownArrow) {
            addWord(words, "down arrow");
        } else if (isDrawing(code)) {
            // A glyph becomes a blank rather than nothing, or the words on its two sides would run
            // together.
            addWord(words, " ");
        } else if (const char32_t character = cp437::toUnicode(code); character == U' ') {
            addWord(words, " ");
        } else {
            utf8::append(words, character);
        }
    }
    while (!words.empty() && words.back() == ' ') {
        words.pop_back();
    }
    return words;
}

std::vector<std::string> screenRows(const Screen& screen) {
    std::vector<std::string> rows;
    for (int row = 1; row <= kLastWrittenRow; ++row) {
        rows.push_back(rowWords(screen, row, 1, screen.columns()));
    }
    return rows;
}

std::vector<std::string> paragraphs(std::vector<std::string> rows) {
    std::vector<std::string> result;
    bool inParagraph = false;
    for (std::string& row : rows) {
        if (row.empty()) {
            inParagraph = false;
            continue;
        }
        // A list keeps its rows apart; a sentence wrapped onto the next row goes on there.
        if (inParagraph && row.front() >= 'a' && row.front() <= 'z') {
            // inParagraph is true only after a push, so back() has an entry to extend.
            result.back() += ' ';
            result.back() += row;
        } else {
            result.push_back(std::move(row));
            inParagraph = true;
        }
    }
    return result;
}

}  // namespace vorlask
