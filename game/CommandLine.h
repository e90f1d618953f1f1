#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vorlask {

// What the program does with its arguments. Working it out reads and writes nothing, so the
// answer can be given without a terminal.
struct CommandLineAnswer {
    bool play = false;  // start the game; the texts and status are then unused
    bool mouse = true;  // when playing: whether the host may take the mouse (--no-mouse: no)
    bool screenReader = false;  // play told in lines of plain text rather than drawn
    std::string output;
    std::string errors;
    int status = 0;
};

inline constexpr int kBadUsageStatus = 2;

// The usage, as --help prints it.
std::string usageText();

// The arguments after the program's name.
CommandLineAnswer answerCommandLine(std::span<const std::string_view> arguments,
                                    std::string_view version);

}  // namespace vorlask
