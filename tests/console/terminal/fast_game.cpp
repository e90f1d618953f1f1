// The game on the real terminal with a clock ten times as fast: every roll shows all its
// faces in a tenth of the time, for the tests in which the timing is not the point. Keys,
// signals, resizes and hang-ups are handled in the terminal's own waits as in the game.

#include <cstdio>
#include <string>

#include "console/terminal/Terminal.h"
#include "game/Program.h"
#include "tests/console/terminal/FastClock.h"

int main() {
    std::string error;
    auto terminal = vorlask::Terminal::open(error);
    if (!terminal) {
        std::fprintf(stderr, "vorlask: %s\n", error.c_str());
        return 1;
    }
    vorlask::testing::FastClock clock(*terminal, 10);
    vorlask::runProgram(*terminal, clock, *terminal);
    return 0;
}
