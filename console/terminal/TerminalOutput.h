#pragma once

#include <cstddef>
#include <string_view>

namespace vorlask {

// Writes the bytes to the terminal, all of them unless it stops taking them for longer than the
// given time since the call (negative: as long as it takes); interrupted and partial writes go
// on. Safe inside a signal handler. Returns how many bytes went.
std::size_t writeWithin(int fd, std::string_view bytes, int milliseconds);

}  // namespace vorlask
