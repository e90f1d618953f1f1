#pragma once

#include <string>

namespace vorlask {

// A number in decimal digits, a minus sign before a negative one, as std::to_string writes it:
// the game's own, since the library's brings tables of its own to the browser edition, which
// downloads everything the game uses.
std::string decimal(int value);

}  // namespace vorlask
