/*
 * Builds the components on one shared state and console and moves between screens by the
 * Destination each one returns.
 */
#include "game/Game.h"

namespace vorlask {

// Members are built in the order Game.h declares them, and a component is handed only others
// declared before it. Keep that order when adding one.
Game::Game(GameState& state, Console& console)
    : dicePanel_(state, console),
      rollAnimator_(state, console, dicePanel_),
      rollPhase_(state, console, rollAnimator_),
      scoreBoard_(console),
      categoryRules_(state, console),
      categorySelection_(state, console, categoryRules_),
      helpPages_(state, console),
      titleScreen_(state, console, helpPages_),
      finalScreen_(state, console),
      gameLoop_(state, console, scoreBoard_, dicePanel_, rollPhase_, categorySelection_) {}

void Game::run() {
    Destination next = Destination::kTitleScreen;
    while (next != Destination::kExit) {
        next = enter(next);
    }
}

Destination Game::enter(Destination destination) {
    switch (destination) {
        case Destination::kTitleScreen:
            return titleScreen_.showTitleScreen();
        case Destination::kGame:
            return gameLoop_.startGame();
        case Destination::kFinalScreen:
            return finalScreen_.showFinalScreen();
        // run() stops before passing kExit here; the case completes the switch.
        case Destination::kExit:
            break;
    }
    return Destination::kExit;
}

}  // namespace vorlask
