#pragma once

#include <termios.h>

#include <string>
#include <vector>

#include "tests/console/terminal/PseudoTerminal.h"

namespace vorlask::testing {

// How a program of ours is started on a pseudo-terminal of its own: the arguments, TERM (none
// if empty), no locale, and the sanitizers' settings so that a sanitized build behaves as the
// tests expect.
PtyProcess::Options programOptions(std::vector<std::string> arguments, const std::string& term);

bool sameModes(const termios& a, const termios& b);

// The modes a fresh pseudo-terminal starts with: line mode and echo on.
termios freshModes();

// Checks that the program, now ended, left the terminal as it found it: the same line modes
// (echo and line mode on), the normal screen and the cursor shown.
void expectHandedBack(PtyProcess& process, const termios& before);

// The exit status of a program that must end by itself within the time; -1 (and a failure)
// if it is still running or was killed by a signal.
int exitStatusWithin(PtyProcess& process, std::chrono::milliseconds within);

}  // namespace vorlask::testing
