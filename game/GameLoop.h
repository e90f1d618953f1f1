#pragma once

#include <optional>

#include "console/Console.h"
#include "dice/DicePanel.h"
#include "dice/RollPhase.h"
#include "game/Destination.h"
#include "game/GameState.h"
#include "scoring/CategorySelection.h"
#include "scoring/ScoreBoard.h"

namespace vorlask {

// One game of fifteen turns, a pass per roll.
class GameLoop {
public:
    GameLoop(GameState& state, Console& console, ScoreBoard& board, DicePanel& dice,
             RollPhase& rollPhase, CategorySelection& selection)
        : state_(state),
          console_(console),
          board_(board),
          dice_(dice),
          rollPhase_(rollPhase),
          selection_(selection) {}

    // Plays a game until it is left (kTitleScreen) or finished (kFinalScreen).
    Destination startGame();

private:
    std::optional<Destination> pass();
    // Counts the turn; after the fifteenth the final screen is next.
    std::optional<Destination> endTurn();
    void resetTurn();

    GameState& state_;
    Console& console_;
    ScoreBoard& board_;
    DicePanel& dice_;
    RollPhase& rollPhase_;
    CategorySelection& selection_;
};

}  // namespace vorlask
