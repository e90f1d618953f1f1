/*
 * Turns a screen into text and compares it with a stored picture of glyphs and colours.
 * toFixtureText writes the format that parse reads, so a screen it has written can serve as a
 * fixture. matchesFixture loads the file, checks its shape and width, then compares cell by cell
 * and returns a Google Test result with the differences and the whole screen.
 */
#include "tests/support/ScreenFixture.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "console/Cp437.h"

namespace vorlask::testing {

namespace {

// Limits the differences that are printed, not those that are counted.
constexpr int kMaxDiffs = 30;

// One entry per screen row, row 1 at index 0. Glyphs are held as code points and colours as one
// hex digit per cell, so in all three the column less 1 is the index.
struct Expected {
    int columns = 0;
    std::vector<std::u32string> glyphs;
    std::vector<std::string> foreground;
    std::vector<std::string> background;
};

// The first byte gives the length and the high bits; each later byte adds six. E2 96 88 becomes 2,
// then 0x96, then 0x2588. The input is taken to be valid UTF-8, and a sequence cut off at the end
// of the text stops there.
std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1   ? lead
                     : length == 2 ? lead & 0x1Fu
                     : length == 3 ? lead & 0x0Fu
                                   : lead & 0x07u;
        for (int k = 1; k < length && i + k < text.size(); ++k) {
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        }
        out += c;
        i += length;
    }
    return out;
}

char hexDigit(int value) { return "0123456789ABCDEF"[value & 15]; }

// The braces turn the byte-sized fields into int, so the stream prints them as numbers and not as
// characters.
std::string describe(const Cell& cell) {
    std::ostringstream out;
    out << "'" << cp437::toUtf8(cell.code) << "' (0x" << std::hex << int{cell.code} << std::dec
        << ") " << int{cell.foreground} << " on " << int{cell.background};
    return out.str();
}

bool parse(std::istream& in, Expected& expected, std::string& error) {
    std::string line;
    std::vector<std::string>* section = nullptr;
    std::vector<std::string> glyphLines;
    while (std::getline(in, line)) {
        // A drawn '#' in column 1 is not mistaken for a comment, because a row starts with its
        // number, as in "01 #".
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (line.rfind("columns ", 0) == 0) {
            expected.columns = std::stoi(line.substr(8));
        } else if (line == "glyphs:") {
            section = &glyphLines;
        } else if (line == "foreground:") {
            section = &expected.foreground;
        } else if (line == "background:") {
            section = &expected.background;
        } else if (section != nullptr && line.size() >= 2) {
            // Cuts off the row number and its blank. A line of just "07", as left when trailing
            // blanks are stripped, counts as an empty row.
            section->push_back(line.size() > 3 ? line.substr(3) : std::string{});
        } else {
            error = "unreadable line: " + line;
            return false;
        }
    }
    for (const auto& glyphLine : glyphLines) {
        expected.glyphs.push_back(decodeUtf8(glyphLine));
    }
    // The width stays 0 if the file has no columns line, so that case is refused here too.
    if (expected.columns != 40 && expected.columns != 80) {
        error = "the fixture names no columns 40 or 80";
        return false;
    }
    // The comparison indexes all three lists by row without a check of its own and relies on this
    // count.
    if (expected.glyphs.size() != Screen::kRows || expected.foreground.size() != Screen::kRows ||
        expected.background.size() != Screen::kRows) {
        error = "the fixture needs 25 rows of glyphs, foreground and background";
        return false;
    }
    return true;
}

}  // namespace

std::filesystem::path fixturePath(const std::string& name) {
    return std::filesystem::path(VORLASK_FIXTURE_DIR) / (name + ".screen");
}

std::string rowText(const Screen& screen, int row) {
    return cellsText(screen, row, 1, screen.columns());
}

// Both end columns are included. A cell can take several bytes in UTF-8, so the length of the
// result is not the number of cells.
std::string cellsText(const Screen& screen, int row, int firstColumn, int lastColumn) {
    std::string text;
    for (int column = firstColumn; column <= lastColumn; ++column) {
        text += cp437::toUtf8(screen.at(row, column).code);
    }
    return text;
}

std::string toFixtureText(const Screen& screen) {
    std::ostringstream out;
    const int columns = screen.columns();
    out << "columns " << columns << "\n";
    // Pads to two digits, so 7 gives "07 ": the three characters that parse cuts off again.
    auto rowLabel = [](int row) { return (row < 10 ? "0" : "") + std::to_string(row) + " "; };
    out << "glyphs:\n";
    for (int row = 1; row <= Screen::kRows; ++row) {
        out << rowLabel(row) << rowText(screen, row) << "\n";
    }
    out << "foreground:\n";
    for (int row = 1; row <= Screen::kRows; ++row) {
        out << rowLabel(row);
        for (int column = 1; column <= columns; ++column) {
            out << hexDigit(screen.at(row, column).foreground);
        }
        out << "\n";
    }
    out << "background:\n";
    for (int row = 1; row <= Screen::kRows; ++row) {
        out << rowLabel(row);
        for (int column = 1; column <= columns; ++column) {
            out << hexDigit(screen.at(row, column).background);
        }
        out << "\n";
    }
    return out.str();
}

::testing::AssertionResult matchesFixture(const Screen& screen, const std::string& name) {
    const auto path = fixturePath(name);
    std::ifstream in(path);
    // Without a fixture the test fails, but the screen is saved in the temporary directory under
    // the fixture's file name, ready to be looked at.
    if (!in) {
        const auto written = std::filesystem::path(::testing::TempDir()) / (name + ".screen");
        std::ofstream(written) << toFixtureText(screen);
        return ::testing::AssertionFailure()
               << "no fixture " << path << "; the screen as drawn is in " << written;
    }
    Expected expected;
    std::string error;
    if (!parse(in, expected, error)) {
        return ::testing::AssertionFailure() << path << ": " << error;
    }
    // Checked before the cells, because the loop below takes its columns from the fixture and
    // reads the screen at the same places.
    if (expected.columns != screen.columns()) {
        return ::testing::AssertionFailure() << "the screen is in " << screen.columns()
                                             << " columns, the fixture in " << expected.columns;
    }
    std::ostringstream diffs;
    int differing = 0;
    for (int row = 1; row <= Screen::kRows; ++row) {
        const auto& glyphs = expected.glyphs[row - 1];
        for (int column = 1; column <= expected.columns; ++column) {
            const auto i = static_cast<std::size_t>(column - 1);
            // A glyph row shorter than the screen is filled with blanks, so trailing blanks may be
            // missing from the file.
            const char32_t glyph = i < glyphs.size() ? glyphs[i] : U' ';
            const auto code = cp437::fromUnicode(glyph).value_or('?');
            // A missing colour digit gives -1, which becomes 255 in the cell. No hex digit gives
            // that value, so a short colour row shows up as a difference instead of passing for
            // black.
            const auto digit = [&](const std::vector<std::string>& rows) {
                const auto& text = rows[row - 1];
                return i < text.size() ? std::stoi(std::string(1, text[i]), nullptr, 16) : -1;
            };
            const Cell want{code, static_cast<std::uint8_t>(digit(expected.foreground)),
                            static_cast<std::uint8_t>(digit(expected.background))};
            const Cell& got = screen.at(row, column);
            if (got != want) {
                // Counts every difference but describes the first 30, so a screen that is wrong
                // throughout still gives a readable message.
                if (++differing <= kMaxDiffs) {
                    diffs << "  (" << row << ", " << column << "): expected " << describe(want)
                          << ", got " << describe(got) << "\n";
                }
            }
        }
    }
    if (differing == 0) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << differing << " cells differ from " << path << ":\n"
           << diffs.str() << (differing > kMaxDiffs ? "  ...\n" : "") << "the screen as drawn:\n"
           << toFixtureText(screen);
}

}  // namespace vorlask::testing
