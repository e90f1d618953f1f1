#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "console/Console.h"
#include "console/Screen.h"
#include "console/Xoshiro128.h"
#include "console/terminal/Terminal.h"
#include "game/CommandLine.h"
#include "game/Game.h"
#include "game/GameState.h"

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
    vorlask::Screen screen;
    vorlask::Xoshiro128 random(static_cast<std::uint64_t>(std::time(nullptr)));
    vorlask::Console console(screen, *terminal, *terminal, random, *terminal);
    vorlask::GameState state;
    vorlask::Game game(state, console);
    game.run();
    return 0;
}
