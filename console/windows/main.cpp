#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "console/windows/WindowsConsole.h"
#include "game/CommandLine.h"
#include "game/Program.h"

// The Windows edition's entry point: a console program, so that started from a shell it plays
// in the shell's window, and double-clicked it opens a console window of its own.
int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const auto answer = vorlask::answerCommandLine(arguments, VORLASK_VERSION);
    if (!answer.play) {
        std::fputs(answer.output.c_str(), stdout);
        std::fputs(answer.errors.c_str(), stderr);
        return answer.status;
    }
    std::string error;
    auto console = vorlask::WindowsConsole::open(error);
    if (!console) {
        std::fprintf(stderr, "vorlask: %s\n", error.c_str());
        return 1;
    }
    vorlask::runProgram(*console, *console, *console);
    return 0;
}
