/*
 * Wires a host's keyboard, clock and display to a screen, a console and a fresh state, then runs
 * the game on them until it exits.
 */
#include "game/Program.h"

#include <cstdint>
#include <ctime>

#include "console/Console.h"
#include "console/Screen.h"
#include "console/Xoshiro128.h"
#include "game/Game.h"
#include "game/GameState.h"

namespace vorlask {

void runProgram(Keyboard& keyboard, Clock& clock, Display& display) {
    Xoshiro128 random(static_cast<std::uint64_t>(std::time(nullptr)));
    runProgram(keyboard, clock, display, random);
}

void runProgram(Keyboard& keyboard, Clock& clock, Display& display, RandomSource& random) {
    Screen screen;
    Console console(screen, keyboard, clock, random, display);
    // The components keep references to state and console, so both are declared before the game
    // and outlive it.
    GameState state;
    Game game(state, console);
    game.run();
}

}  // namespace vorlask
