#include <cstdio>
#include <string>

#include "console/terminal/Terminal.h"
#include "game/Program.h"

int main() {
    std::string error;
    auto terminal = vorlask::Terminal::open(error);
    if (!terminal) {
        std::fprintf(stderr, "vorlask: %s\n", error.c_str());
        return 1;
    }
    vorlask::runProgram(*terminal, *terminal, *terminal);
    return 0;
}
