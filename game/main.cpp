#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "console/terminal/Terminal.h"
#include "game/CommandLine.h"
#include "game/Program.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const auto answer = vorlask::answerCommandLine(arguments, VORLASK_VERSION);
    if (!answer.play) {
        std::fputs(answer.output.c_str(), stdout);
        std::fputs(answer.errors.c_str(), stderr);
        return answer.status;
    }
    std::string error;
    auto terminal = vorlask::Terminal::open(error);
    if (!terminal) {
        std::fprintf(stderr, "vorlask: %s\n", error.c_str());
        return 1;
    }
    vorlask::runProgram(*terminal, *terminal, *terminal);
    return 0;
}
