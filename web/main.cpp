#include <ctime>

#include "console/Console.h"
#include "console/Screen.h"
#include "console/Xoshiro128.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "web/WebHost.h"

// The browser edition's entry point. A page has no shell to return to: once the player
// quits, the screen is left cleared and any key starts the game again.
int main() {
    vorlask::WebHost host;
    vorlask::Screen screen;
    vorlask::Xoshiro128 random(static_cast<std::uint64_t>(std::time(nullptr)));
    vorlask::Console console(screen, host, host, random, host);
    vorlask::GameState state;
    vorlask::Game game(state, console);
    for (;;) {
        game.run();
        host.present(screen);
        host.awaitRestart();
    }
}
