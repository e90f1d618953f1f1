#pragma once

#include "console/Clock.h"
#include "console/Display.h"
#include "console/Keyboard.h"

namespace vorlask {

// The whole program on a host's keyboard, clock and display: from the title screen until the
// player quits there.
void runProgram(Keyboard& keyboard, Clock& clock, Display& display);

}  // namespace vorlask
