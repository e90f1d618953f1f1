#pragma once

#include <string>

namespace vorlask {

// The terminal type (TERM) as the terminal database knows it.
struct TerminalType {
    // Whether the type is known and can place the cursor, found out without writing anything;
    // if not, the reason in error.
    static bool usable(const std::string& term, int outputFd, std::string& error);

    static std::string unknown(const std::string& term);
    static std::string cannotPlaceCursor(const std::string& term);
};

}  // namespace vorlask
