#pragma once

#include <string>

namespace vorlask {

// A capability's text from the terminal type curses has loaded, without padding ("$<5>"),
// which only slows down old terminals; empty where the terminal has none.
std::string capability(const char* name);

// A capability with its parameter; empty where the capability cannot take it.
std::string parameterised(const std::string& sequence, int parameter);
std::string parameterised(const std::string& sequence, int first, int second);

// Whether the terminal type curses has loaded has the boolean capability.
bool capabilityFlag(const char* name);

}  // namespace vorlask
