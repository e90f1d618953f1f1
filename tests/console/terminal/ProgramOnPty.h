#pragma once

#include <termios.h>

#include <chrono>

#include "tests/pty/PseudoTerminal.h"

namespace vorlask::testing {

// Checks that the program, now ended, left the terminal as it found it: the same line modes
// (echo and line mode on), the normal screen and the cursor shown.
void expectHandedBack(PtyProcess& process, const termios& before);

// The exit status of a program that must end by itself within the time; -1 (and a failure)
// if it is still running or was killed by a signal.
int exitStatusWithin(PtyProcess& process, std::chrono::milliseconds within);

}  // namespace vorlask::testing
