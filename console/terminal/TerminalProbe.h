#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace vorlask {

// Asks the terminal whether it shows UTF-8: from the start of the line it writes a line-drawing
// character and a Latin letter, then asks where the cursor is. A UTF-8 terminal has moved one
// column a character. A terminal in an 8-bit character set moves more (it shows every byte,
// save those it takes for controls: the line-drawing character alone can move it one column
// as well, hence the letter), and one that does not answer is taken for an old one.
inline constexpr std::string_view kUtf8Question = "\r\u2500\u00e9\x1b[6n";
inline constexpr int kUtf8AnswerColumn = 3;
inline constexpr std::chrono::milliseconds kUtf8AnswerWait{100};

// Takes the first cursor position report (ESC [ row ; column R, or its 8-bit form) out of the
// bytes and returns its column; nothing, and the bytes unchanged, if there is none yet.
std::optional<int> takeCursorColumn(std::string& bytes);

// Asks as above on the terminal's descriptors and wipes the question off the line. Whatever
// else was read meanwhile (keys typed ahead) is handed back in typedAhead, in order.
bool terminalShowsUtf8(int inputFd, int outputFd, std::string& typedAhead);

}  // namespace vorlask
