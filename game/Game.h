#pragma once

#include "console/Console.h"
#include "dice/DicePanel.h"
#include "dice/RollAnimator.h"
#include "dice/RollPhase.h"
#include "game/FinalScreen.h"
#include "game/GameLoop.h"
#include "game/GameState.h"
#include "game/HelpPages.h"
#include "game/TitleScreen.h"
#include "scoring/CategoryRules.h"
#include "scoring/CategorySelection.h"
#include "scoring/ScoreBoard.h"

namespace vorlask {

// All components of the game on one GameState and one console, and the dispatcher that
// moves between the title screen, a game and the final screen.
class Game {
public:
    Game(GameState& state, Console& console);

    // Runs from the title screen until the player quits there.
    void run();

private:
    Destination enter(Destination destination);

    DicePanel dicePanel_;
    RollAnimator rollAnimator_;
    RollPhase rollPhase_;
    ScoreBoard scoreBoard_;
    CategoryRules categoryRules_;
    CategorySelection categorySelection_;
    HelpPages helpPages_;
    TitleScreen titleScreen_;
    FinalScreen finalScreen_;
    GameLoop gameLoop_;
};

}  // namespace vorlask
