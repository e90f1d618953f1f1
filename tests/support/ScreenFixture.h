#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "console/Screen.h"

namespace vorlask::testing {

// A whole screen as a readable text file:
//
//   # comment lines
//   columns 80
//   glyphs:
//   01 ┌────...     one row per line: the row number, a space, then one glyph per cell
//   ...           (25 rows; a glyph row may drop its trailing blanks)
//   foreground:
//   01 9999...     one hex digit per cell, 0 to F
//   background:
//   01 0000...     one digit per cell, 0 to 7
//
// Only the cells of the mode's columns are compared.
std::string toFixtureText(const Screen& screen);

// Compares every cell's glyph and colours with the fixture and lists the cells that differ.
// A fixture that is missing is written from the screen for review and the check fails.
::testing::AssertionResult matchesFixture(const Screen& screen, const std::string& name);

std::filesystem::path fixturePath(const std::string& name);

// The text of a row, as UTF-8, for short checks.
std::string rowText(const Screen& screen, int row);
std::string cellsText(const Screen& screen, int row, int firstColumn, int lastColumn);

}  // namespace vorlask::testing
