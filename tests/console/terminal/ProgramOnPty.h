#pragma once

#include <termios.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/pty/PseudoTerminal.h"

namespace vorlask::testing {

// Checks that the program, now ended, left the terminal as it found it: the same line modes
// (echo and line mode on), the normal screen, the cursor shown and no mouse reports.
void expectHandedBack(PtyProcess& process, const termios& before);

// Keys typed, and a text the program shows once it has acted on them.
struct Step {
    std::string keys;
    std::string shown;
};

// Types each step's keys into every program, then waits until each has shown the step's text
// since; false once one has not within the time. Keys typed ahead of a screen skip it, so
// each screen that must be seen is waited for before the next keys.
bool playSteps(const std::vector<PtyProcess*>& programs, const std::vector<Step>& steps,
               std::chrono::milliseconds timeoutOfEach);

// The exit status of a program that must end by itself within the time; -1 (and a failure)
// if it is still running or was killed by a signal.
int exitStatusWithin(PtyProcess& process, std::chrono::milliseconds within);

}  // namespace vorlask::testing
