#pragma once

#include <string>

#include "console/Console.h"
#include "game/GameState.h"

namespace vorlask {

// What a click on the game board means: the keys a player would type for it, worked out from
// the game as it stands when the click is read; none where those keys would do nothing.
std::string keysForDie(const GameState& state, int die);
std::string keysForRollLabel(const GameState& state);
std::string keysForArea(const GameState& state, char letter);

// Declares the board's zones: each die, the roll label and each area's line. The totals and
// every other cell take no click.
void declareBoardClicks(Console& console, const GameState& state);

}  // namespace vorlask
