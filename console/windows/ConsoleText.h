#pragma once

#include <string>
#include <string_view>

namespace vorlask {

// Lines of UTF-8 as the console's own text output takes them: UTF-16, each line end a
// carriage return and a line feed, whatever the console's output mode. A byte that is no
// character becomes U+FFFD.
std::u16string consoleTextOf(std::string_view utf8);

}  // namespace vorlask
