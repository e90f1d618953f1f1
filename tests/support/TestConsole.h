#pragma once

#include <string>
#include <vector>

#include "console/Console.h"
#include "console/Screen.h"
#include "game/GameState.h"
#include "tests/support/ChosenRandom.h"
#include "tests/support/FakeClock.h"
#include "tests/support/ScriptedKeyboard.h"

namespace vorlask::testing {

// The real console on a scripted keyboard, a fake clock and chosen draws.
struct TestConsole {
    Screen screen;
    ScriptedKeyboard keyboard{screen};
    FakeClock clock;
    ChosenRandom random;
    NoDisplay display;
    Console console{screen, keyboard, clock, random, display};
    GameState state;
};

}  // namespace vorlask::testing
