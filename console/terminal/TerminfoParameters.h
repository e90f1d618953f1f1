#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vorlask {

// A parameterised capability of the terminal database (cup, setaf, ...) with its numbers
// filled in by the database's own little stack language, byte for byte as curses formats it.
// Empty where the text asks for something this does not do the way curses would (strings,
// static variables, which curses keeps between calls, a parameter not given, a pop from an
// empty stack, a number beyond an int) or is malformed: the caller then asks curses.
std::optional<std::string> formatParameters(std::string_view sequence,
                                            std::span<const int> parameters);

}  // namespace vorlask
