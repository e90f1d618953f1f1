#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vorlask::testing {

// What a terminal shows after a program's output, for the tests that look at where things are:
// the character in each cell, as the cursor addressing, erasing and writing of a curses program
// on xterm put it there (one column a character, the colours left out), and the private modes
// set. A sequence it does not follow is noted rather than passed over, so that a test never
// reads a screen it has got wrong.
class TerminalScreen {
public:
    TerminalScreen(int rows, int columns);

    // More of the output; a sequence cut off at the end is finished by the next bytes.
    void feed(std::string_view bytes);

    // The characters of a row (from 0) from a column on, as UTF-8; a blank cell is a space.
    std::string text(int row, int column, int length) const;
    std::string row(int row) const { return text(row, 0, columns_); }
    // Where a text first shows, row and column from 0; {-1, -1} if nowhere.
    struct Place {
        int row = -1;
        int column = -1;
        friend bool operator==(const Place&, const Place&) = default;
    };
    Place find(std::string_view text) const;
    // The private modes (ESC [ ? n h) set now.
    const std::set<int>& privateModes() const { return privateModes_; }
    // The sequences and control characters it could not follow.
    const std::vector<std::string>& unfollowed() const { return unfollowed_; }

private:
    void control(std::string_view sequence);
    void write(std::string_view character);
    void lineFeed();
    void scrollUp();
    void eraseAll();
    void erase(int row, int fromColumn, int toColumn);
    void moveTo(int row, int column);

    int rows_;
    int columns_;
    std::vector<std::vector<std::string>> cells_;
    int row_ = 0;
    int column_ = 0;
    bool wrapPending_ = false;
    int scrollTop_ = 0;
    int scrollBottom_;
    std::set<int> privateModes_;
    std::vector<std::string> unfollowed_;
    std::string pending_;
};

}  // namespace vorlask::testing
