/*
 * Turns a stream of terminal output into a grid of cells with a cursor. Bytes given to feed are
 * split into escape sequences, characters and control characters; sequences go to control,
 * characters to write, and both change the cells through a few small helpers. Cursor addressing
 * goes through moveTo, which keeps the place on the grid, so write can index the cells unchecked.
 * The scrolling region, the cursor and a delayed wrap are shared by these steps, so output must
 * arrive in its order.
 */
#include "tests/pty/TerminalScreen.h"

#include <algorithm>
#include <cstddef>

namespace vorlask::testing {

namespace {

constexpr char kEscape = '\x1b';
constexpr char kBell = '\x07';
constexpr char kShiftIn = '\x0f';  // back to the first character set, the only one used
constexpr int kAlternateScreen = 1049;

// The numbers of a parameter list such as "12;5" or "" (each missing one 0).
std::vector<int> numbers(std::string_view list) {
    // For "12;5" the value grows 1, 12, is stored at the semicolon, then 5 is stored after the
    // loop. Only digits and semicolons may come in; control checks that first.
    std::vector<int> result;
    int value = 0;
    for (const char c : list) {
        if (c == ';') {
            result.push_back(value);
            value = 0;
        } else {
            value = value * 10 + (c - '0');
        }
    }
    result.push_back(value);
    return result;
}

// The n-th number (from 0), or `otherwise` where it is missing or 0.
int parameter(const std::vector<int>& list, std::size_t n, int otherwise) {
    // Zero counts as missing, as terminals take it: ESC [ 0 A moves up one row, just as ESC [ A
    // does.
    return n < list.size() && list[n] != 0 ? list[n] : otherwise;
}

// The lead byte alone tells the length: 0xE2, which starts the box-drawing characters, gives 3. A
// stray continuation byte (0x80 to 0xBF) counts as 1, so feed still moves on.
std::size_t utf8Length(unsigned char lead) {
    if (lead >= 0xF0) {
        return 4;
    }
    if (lead >= 0xE0) {
        return 3;
    }
    return lead >= 0xC0 ? 2 : 1;
}

// How long the sequence at the front of bytes (which start with ESC) is; 0 if it is cut off.
std::size_t sequenceLength(std::string_view bytes) {
    // The second byte decides the form of the sequence, so a lone ESC has to wait for more.
    if (bytes.size() < 2) {
        return 0;
    }
    switch (bytes[1]) {
        case '[':
            for (std::size_t i = 2; i < bytes.size(); ++i) {
                // Digits, semicolons and the question mark all lie below 0x40, so the first byte
                // in this range ends the sequence.
                if (bytes[i] >= 0x40 && bytes[i] <= 0x7E) {
                    return i + 1;
                }
            }
            return 0;
        case ']':
            for (std::size_t i = 2; i < bytes.size(); ++i) {
                if (bytes[i] == kBell) {
                    return i + 1;
                }
                // A title may also end in ESC and a backslash. If the ESC is the last byte so far,
                // the loop runs out and 0 asks for the rest.
                if (bytes[i] == kEscape && i + 1 < bytes.size() && bytes[i + 1] == '\\') {
                    return i + 2;
                }
            }
            return 0;
        case '(':
        case ')':
        case '*':
        case '+':
            return bytes.size() >= 3 ? 3 : 0;
        default:
            return 2;
    }
}

}  // namespace

// The scrolling region starts as the whole screen, and both its ends are row numbers inside it.
TerminalScreen::TerminalScreen(int rows, int columns)
    : rows_(rows),
      columns_(columns),
      cells_(static_cast<std::size_t>(rows), std::vector<std::string>(columns, " ")),
      scrollBottom_(rows - 1) {}

void TerminalScreen::feed(std::string_view bytes) {
    // What the last call left unfinished comes first, so a sequence or character split between two
    // calls is read whole.
    pending_ += bytes;
    std::string_view rest = pending_;
    while (!rest.empty()) {
        const char c = rest.front();
        std::size_t length = 1;
        if (c == kEscape) {
            length = sequenceLength(rest);
            if (length == 0) {
                break;
            }
            control(rest.substr(0, length));
        } else if (static_cast<unsigned char>(c) >= 0x80) {
            length = utf8Length(static_cast<unsigned char>(c));
            if (rest.size() < length) {
                break;
            }
            write(rest.substr(0, length));
        } else if (c >= 0x20 && c != 0x7F) {
            write(rest.substr(0, 1));
        } else if (c == '\r') {
            moveTo(row_, 0);
        } else if (c == '\n') {
            // A line feed keeps the column; only a carriage return goes back to column 0. The
            // delayed wrap is dropped, or the next character would move down a second row.
            wrapPending_ = false;
            lineFeed();
        } else if (c == '\b') {
            moveTo(row_, column_ - 1);
        } else if (c != kBell && c != kShiftIn) {
            unfollowed_.push_back(std::string(1, c));
        }
        rest.remove_prefix(length);
    }
    // The rest is a view into pending_ itself, so it is copied to a new string before pending_ is
    // replaced.
    pending_ = std::string(rest);
}

std::string TerminalScreen::text(int row, int column, int length) const {
    std::string result;
    for (int i = column; i < column + length; ++i) {
        // Cells off the screen read as spaces, so the result has one entry for each column asked
        // for.
        const bool inside = row >= 0 && row < rows_ && i >= 0 && i < columns_;
        result += inside ? cells_[row][i] : " ";
    }
    return result;
}

TerminalScreen::Place TerminalScreen::find(std::string_view text) const {
    for (int row = 0; row < rows_; ++row) {
        const std::string line = this->row(row);
        const std::size_t at = line.find(text);
        if (at != std::string::npos) {
            // Columns are characters, not bytes.
            int column = 0;
            // The search gives a byte offset, so whole characters are stepped over: a match at
            // byte 3 after one three-byte line character is column 1.
            for (std::size_t i = 0; i < at; i += utf8Length(static_cast<unsigned char>(line[i]))) {
                ++column;
            }
            return {row, column};
        }
    }
    return {};
}

void TerminalScreen::control(std::string_view sequence) {
    const auto notFollowed = [&] { unfollowed_.emplace_back(sequence); };
    // sequenceLength lets only whole sequences through, so this byte is there, as is the third one
    // after a parenthesis.
    const char kind = sequence[1];
    if (kind == ']' || kind == '=' || kind == '>') {
        return;  // a title, the keypad's mode: nothing shown
    }
    if (kind == '(') {
        if (sequence[2] != 'B') {
            notFollowed();  // another character set than ASCII
        }
        return;
    }
    if (kind != '[') {
        notFollowed();
        return;
    }
    const char final = sequence.back();
    // Drops ESC, the bracket and the final byte: the 7 bytes of ESC [ 12;5H leave the 4 of "12;5".
    std::string_view list = sequence.substr(2, sequence.size() - 3);
    const bool isPrivate = !list.empty() && list.front() == '?';
    if (isPrivate) {
        list.remove_prefix(1);
    }
    if (list.find_first_not_of("0123456789;") != std::string_view::npos) {
        notFollowed();
        return;
    }
    const std::vector<int> n = numbers(list);
    if (isPrivate) {
        if (final != 'h' && final != 'l') {
            notFollowed();
            return;
        }
        for (const int mode : n) {
            if (final == 'h') {
                privateModes_.insert(mode);
                if (mode == kAlternateScreen) {
                    eraseAll();
                }
            } else {
                privateModes_.erase(mode);
            }
        }
        return;
    }
    switch (final) {
        case 'H':
        case 'f':
            // The terminal counts from 1 and the cells from 0: "5;10" goes to row 4, column 9, and
            // an empty list to the top left corner.
            moveTo(parameter(n, 0, 1) - 1, parameter(n, 1, 1) - 1);
            break;
        case 'A':
            moveTo(row_ - parameter(n, 0, 1), column_);
            break;
        case 'B':
            moveTo(row_ + parameter(n, 0, 1), column_);
            break;
        case 'C':
            moveTo(row_, column_ + parameter(n, 0, 1));
            break;
        case 'D':
            moveTo(row_, column_ - parameter(n, 0, 1));
            break;
        case 'G':
        case '`':
            moveTo(row_, parameter(n, 0, 1) - 1);
            break;
        case 'd':
            moveTo(parameter(n, 0, 1) - 1, column_);
            break;
        case 'K': {
            const int how = parameter(n, 0, 0);
            // Both ends are included: 0 clears from the cursor on, 1 up to and with the cursor, 2
            // the whole row.
            erase(row_, how == 0 ? column_ : 0, how == 1 ? column_ : columns_ - 1);
            break;
        }
        case 'J': {
            const int how = parameter(n, 0, 0);
            if (how == 2 || how == 3) {
                eraseAll();
            } else if (how == 0) {
                erase(row_, column_, columns_ - 1);
                for (int row = row_ + 1; row < rows_; ++row) {
                    erase(row, 0, columns_ - 1);
                }
            } else {
                for (int row = 0; row < row_; ++row) {
                    erase(row, 0, columns_ - 1);
                }
                erase(row_, 0, column_);
            }
            break;
        }
        case 'X':
            // The cell under the cursor counts as the first: at column 10, a count of 3 clears 10
            // to 12.
            erase(row_, column_, column_ + parameter(n, 0, 1) - 1);
            break;
        case 'r':
            scrollTop_ = parameter(n, 0, 1) - 1;
            // A missing bottom means the last row, and a larger one is cut to it.
            scrollBottom_ = std::min(parameter(n, 1, rows_), rows_) - 1;
            moveTo(0, 0);
            break;
        case 'l':
            // Leaving insert mode (4) is what it is already in; nothing else is set so.
            if (n != std::vector<int>{4}) {
                notFollowed();
            }
            break;
        case 'm':  // colours
        case 't':  // the window's title kept or put back
        case 'n':  // a question for the cursor's place, answered elsewhere
            break;
        default:
            notFollowed();
    }
}

void TerminalScreen::write(std::string_view character) {
    // A character in the last column leaves the cursor there, and the wrap waits for the next
    // character. Filling the bottom right cell therefore does not scroll the screen by itself.
    if (wrapPending_) {
        wrapPending_ = false;
        column_ = 0;
        lineFeed();
    }
    cells_[row_][column_] = std::string(character);
    if (column_ == columns_ - 1) {
        wrapPending_ = true;
    } else {
        ++column_;
    }
}

void TerminalScreen::lineFeed() {
    // Only the region's bottom row scrolls. Below the region the cursor still moves down, and
    // stops at the last row.
    if (row_ == scrollBottom_) {
        scrollUp();
    } else if (row_ < rows_ - 1) {
        ++row_;
    }
}

void TerminalScreen::scrollUp() {
    // Going from the top down, each row is copied up before it is overwritten itself.
    for (int row = scrollTop_; row < scrollBottom_; ++row) {
        cells_[row] = cells_[row + 1];
    }
    erase(scrollBottom_, 0, columns_ - 1);
}

void TerminalScreen::eraseAll() {
    for (auto& line : cells_) {
        std::fill(line.begin(), line.end(), " ");
    }
}

void TerminalScreen::erase(int row, int fromColumn, int toColumn) {
    // Columns past either edge are cut off here, but the row is not checked; callers pass one on
    // the screen.
    for (int column = std::max(fromColumn, 0); column <= std::min(toColumn, columns_ - 1);
         ++column) {
        cells_[row][column] = " ";
    }
}

void TerminalScreen::moveTo(int row, int column) {
    // Any addressing cancels a delayed wrap, so the next character lands at the new place.
    wrapPending_ = false;
    row_ = std::clamp(row, 0, rows_ - 1);
    column_ = std::clamp(column, 0, columns_ - 1);
}

}  // namespace vorlask::testing
