#pragma once

#include <array>
#include <cstdint>

#include "game/GameState.h"

namespace vorlask::testing {

using Hand = std::array<int, kDiceCount>;

// Black pips on 1 and 6, red on 2 and 5, green on 3 and 4.
inline int colourGroupOf(int face) {
    constexpr int kGroups[] = {0, kBlack, kRed, kGreen, kGreen, kRed, kBlack};
    return kGroups[face];
}

// The dice as they stand when a turn's rolling has ended: values, their colour groups and
// their sum.
inline void setHand(GameState& state, const Hand& hand) {
    int sum = 0;
    for (int n = 1; n <= kDiceCount; ++n) {
        const int face = hand[n - 1];
        state.die(n).value = static_cast<std::int16_t>(face);
        state.die(n).colourGroup = static_cast<std::int16_t>(colourGroupOf(face));
        sum += face;
    }
    state.diceSum = static_cast<std::int16_t>(sum);
}

}  // namespace vorlask::testing
