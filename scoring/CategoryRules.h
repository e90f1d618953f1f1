#pragma once

#include "console/Console.h"
#include "game/GameState.h"

namespace vorlask {

// The scoring rules of the fifteen areas. Each marks its area used, stores the score and
// prints it at the area's cell in the colours already set.
class CategoryRules {
public:
    CategoryRules(GameState& state, Console& console) : state_(state), console_(console) {}

    // Runs the rule of the area with this letter, A to O.
    void score(char letter);

private:
    // The rules of A to O, in letter order.
    void scoreOnes();
    void scoreTwos();
    void scoreThrees();
    void scoreFours();
    void scoreFives();
    void scoreSixes();
    void scoreTwoPairSameColour();
    void scoreThreeOfAKind();
    void scoreStraight();
    void scoreFlush();
    void scoreFullHouse();
    void scoreFullHouseSameColour();
    void scoreFourOfAKind();
    void scoreYarborough();
    void scoreVorlask();

    // The steps every rule shares: the pass has scored and the area is used before its
    // score is worked out, and the score is printed once it is known.
    Category& begin(char letter);
    void show(char letter);
    // Ones to Sixes: the face's value for every die that shows it.
    void scoreFace(char letter, int face);

    GameState& state_;
    Console& console_;
};

}  // namespace vorlask
