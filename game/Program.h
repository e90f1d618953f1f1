#pragma once

#include "console/Clock.h"
#include "console/Display.h"
#include "console/Keyboard.h"
#include "console/RandomSource.h"
#include "console/Speech.h"

namespace vorlask {

// The whole program on a host's keyboard, clock and display: from the title screen until the
// player quits there.
void runProgram(Keyboard& keyboard, Clock& clock, Display& display);
// The same with the dice drawn from the given source rather than one seeded from the time.
void runProgram(Keyboard& keyboard, Clock& clock, Display& display, RandomSource& random);
// Either of them with every event also told in words through the speech.
void runProgram(Keyboard& keyboard, Clock& clock, Display& display, Speech& speech);
void runProgram(Keyboard& keyboard, Clock& clock, Display& display, RandomSource& random,
                Speech& speech);

}  // namespace vorlask
