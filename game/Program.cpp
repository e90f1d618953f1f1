/*
 * Wires a host's devices to the screen, the console and the game, then runs the game to its end.
 * The public entry points differ only in where the dice come from and whether a speech is passed;
 * they all meet in one function that owns the screen, console and state for the length of the run.
 */
#include "game/Program.h"

#include <cstdint>
#include <ctime>

#include "console/Console.h"
#include "console/Screen.h"
#include "console/Xoshiro128.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "game/Narrator.h"

namespace vorlask {

namespace {

Xoshiro128 seededFromTheTime() {
    // Seeded once per run, so games played one after another continue the same sequence.
    return Xoshiro128(static_cast<std::uint64_t>(std::time(nullptr)));
}

// Without speech nobody listens: no narrator is made.
void play(Keyboard& keyboard, Clock& clock, Display& display, RandomSource& random,
          Speech* speech) {
    Screen screen;
    Console console(screen, keyboard, clock, random, display);
    GameState state;
    Game game(state, console);
    if (speech == nullptr) {
        game.run();
        return;
    }
    Narrator narrator(state, *speech);
    // Set before the run, so that the first wait on the title screen is told. The narrator is a
    // local that lives until run returns.
    console.setWaitListener(&narrator);
    game.run();
}

}  // namespace

void runProgram(Keyboard& keyboard, Clock& clock, Display& display) {
    Xoshiro128 random = seededFromTheTime();
    play(keyboard, clock, display, random, nullptr);
}

void runProgram(Keyboard& keyboard, Clock& clock, Display& display, RandomSource& random) {
    play(keyboard, clock, display, random, nullptr);
}

void runProgram(Keyboard& keyboard, Clock& clock, Display& display, Speech& speech) {
    Xoshiro128 random = seededFromTheTime();
    play(keyboard, clock, display, random, &speech);
}

void runProgram(Keyboard& keyboard, Clock& clock, Display& display, RandomSource& random,
                Speech& speech) {
    play(keyboard, clock, display, random, &speech);
}

}  // namespace vorlask
