#pragma once

#include "console/Console.h"
#include "game/GameState.h"
#include "scoring/CategoryRules.h"

namespace vorlask {

// Choosing the area that a turn's dice are scored in, and the four totals.
class CategorySelection {
public:
    CategorySelection(GameState& state, Console& console, CategoryRules& rules)
        : state_(state), console_(console), rules_(rules) {}

    void selectCategory();
    void updateTotals();

private:
    GameState& state_;
    Console& console_;
    CategoryRules& rules_;
};

}  // namespace vorlask
