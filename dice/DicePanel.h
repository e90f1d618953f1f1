#pragma once

#include "console/Console.h"
#include "game/GameState.h"

namespace vorlask {

// The colour group of a face, 1 to 6; kUnassigned for any other value.
ColourGroup colourGroupOfFace(int value);

// The five dice: their colour groups and how a die is drawn in its panel position.
class DicePanel {
public:
    DicePanel(GameState& state, Console& console) : state_(state), console_(console) {}

    void assignColourGroups();
    void drawDieBody(int n);
    void drawFace(int n, int face);

private:
    GameState& state_;
    Console& console_;
};

}  // namespace vorlask
