#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "game/CommandLine.h"
#include "game/Program.h"

namespace vorlask {

// A host's main: the arguments answered without playing, else the whole program on the host
// that open(answer, error) makes for the answer, which is its keyboard, clock and display at
// once, and its speech: with a screen reader, the game is told through it.
template <typename OpenHost>
int playOnHost(int argc, char** argv, std::string_view version, OpenHost open) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const auto answer = answerCommandLine(arguments, version);
    if (!answer.play) {
        std::fputs(answer.output.c_str(), stdout);
        std::fputs(answer.errors.c_str(), stderr);
        return answer.status;
    }
    std::string error;
    auto host = open(answer, error);
    if (!host) {
        std::fprintf(stderr, "vorlask: %s\n", error.c_str());
        return 1;
    }
    if (answer.screenReader) {
        runProgram(*host, *host, *host, static_cast<Speech&>(*host));
    } else {
        runProgram(*host, *host, *host);
    }
    return 0;
}

}  // namespace vorlask
