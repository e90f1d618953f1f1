#pragma once

#include <string>
#include <vector>

namespace vorlask {

class Screen;

// The words of a stretch of one row as a reader says them: frame, block and pip glyphs left
// out, the arrows named, each run of blanks made one space, no blank at either end.
std::string rowWords(const Screen& screen, int row, int firstColumn, int lastColumn);

// The words of every row that the game writes on, one entry a row, "" for a row of none.
std::vector<std::string> screenRows(const Screen& screen);

// Rows as prose, a paragraph an entry: a row that begins in lower case goes on the sentence
// of the row above it; any other row, and every row after an empty one, begins a paragraph.
std::vector<std::string> paragraphs(std::vector<std::string> rows);

}  // namespace vorlask
