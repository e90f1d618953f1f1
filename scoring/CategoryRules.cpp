/*
 * Scores the five dice in the area chosen by letter, writes the result to the score sheet and
 * prints it in the area's cell on the board. score() picks the rule; each rule calls begin() to
 * claim the area, sets the score if the dice qualify, and ends with show(). The rules read dice
 * values, colour groups and diceSum from the shared state, so these must be set for the current
 * hand first. Totals are not touched here.
 */
#include "scoring/CategoryRules.h"

#include <algorithm>
#include <cstdint>

#include "scoring/BoardMap.h"

namespace vorlask {

namespace {

constexpr std::int16_t kStraightPoints = 30;
constexpr std::int16_t kFlushPoints = 35;
constexpr std::int16_t kFullHouseExtra = 15;
constexpr std::int16_t kSameColourFullHouseExtra = 20;
constexpr std::int16_t kFourOfAKindExtra = 25;
constexpr std::int16_t kVorlaskExtra = 50;

// The two straights are the only hands of five different values with these sums.
constexpr int kLowStraightSum = 1 + 2 + 3 + 4 + 5;
// Five different values out of 1 to 6 leave one out, so their sum is 21 minus that value: 15
// without the 6, 20 without the 1.
constexpr int kHighStraightSum = 2 + 3 + 4 + 5 + 6;

int valueCount(const GameState& state, int value) {
    return static_cast<int>(std::count_if(state.dice.begin(), state.dice.end(),
                                          [value](const Die& d) { return d.value == value; }));
}

int colourCount(const GameState& state, int group) {
    return static_cast<int>(
        std::count_if(state.dice.begin(), state.dice.end(),
                      [group](const Die& d) { return d.colourGroup == group; }));
}

// The most dice that show one value.
int mostOfOneValue(const GameState& state) {
    // Counts afresh for every die, so a value is counted as often as it occurs, which does no harm
    // to a maximum: 2 2 5 5 5 gives 2, 2, 3, 3, 3 and the result 3.
    int most = 0;
    for (const Die& d : state.dice) {
        most = std::max(most, valueCount(state, d.value));
    }
    return most;
}

// The most dice that share one colour group.
int mostOfOneColour(const GameState& state) {
    int most = 0;
    for (const Die& d : state.dice) {
        most = std::max(most, colourCount(state, d.colourGroup));
    }
    return most;
}

// Three of one value and two of another, or five of a kind: every die then shares its
// value with at least one other, and five dice split no other way into such groups.
bool isFullHouse(const GameState& state) {
    // With 3 3 3 5 5 the counts are 3, 3, 3, 2, 2 and the hand passes; with 3 3 5 5 6 the six
    // stands alone and it fails.
    return std::all_of(state.dice.begin(), state.dice.end(),
                       [&state](const Die& d) { return valueCount(state, d.value) >= 2; });
}

int diceTotal(const GameState& state) {
    int total = 0;
    for (const Die& d : state.dice) {
        total += d.value;
    }
    return total;
}

}  // namespace

// Marks the area as used before any dice are judged, so a hand worth 0 uses it up as well. The
// reference points into the score sheet, which is where show() reads the result. The letter must
// be A to O, since it becomes an array index unchecked.
Category& CategoryRules::begin(char letter) {
    state_.categoryScored = 1;
    Category& area = state_.category(letter);
    area.used = 1;
    return area;
}

void CategoryRules::show(char letter) {
    // For 'H' the index is 7, which gives row 10 + 7 - 6 = 11 in the right-hand column.
    const board::CellPosition cell = board::categoryCell(letter);
    console_.moveCursor(cell.row, cell.column);
    console_.printNumber(state_.category(letter).score);
}

void CategoryRules::scoreFace(char letter, int face) {
    Category& area = begin(letter);
    for (const Die& d : state_.dice) {
        if (d.value == face) {
            // Adds to what the area holds, so it counts on the 0 left by the reset at the start of
            // the game. Dice 4 4 2 4 1 in area D give 12.
            area.score = static_cast<std::int16_t>(area.score + face);
        }
    }
    show(letter);
}

void CategoryRules::scoreOnes() { scoreFace('A', 1); }
void CategoryRules::scoreTwos() { scoreFace('B', 2); }
void CategoryRules::scoreThrees() { scoreFace('C', 3); }
void CategoryRules::scoreFours() { scoreFace('D', 4); }
void CategoryRules::scoreFives() { scoreFace('E', 5); }
void CategoryRules::scoreSixes() { scoreFace('F', 6); }

void CategoryRules::scoreTwoPairSameColour() {
    Category& area = begin('G');
    if (mostOfOneColour(state_) >= 4) {
        area.score = state_.diceSum;
    }
    show('G');
}

void CategoryRules::scoreThreeOfAKind() {
    Category& area = begin('H');
    if (mostOfOneValue(state_) >= 3) {
        area.score = state_.diceSum;
    }
    show('H');
}

void CategoryRules::scoreStraight() {
    Category& area = begin('I');
    if (mostOfOneValue(state_) >= 2) {
        state_.straightHasPair = 1;
    }
    const int total = diceTotal(state_);
    if (total == kLowStraightSum || total == kHighStraightSum) {
        area.score = kStraightPoints;
    }
    // The sum alone is not enough: 1 1 3 4 6 also makes 15 and has just been given 30 points,
    // which the pair takes away again.
    if (state_.straightHasPair == 1) {
        area.score = 0;
    }
    show('I');
    // Cleared after use, so the flag carries nothing over to a later call.
    state_.straightHasPair = 0;
}

void CategoryRules::scoreFlush() {
    Category& area = begin('J');
    if (mostOfOneColour(state_) == kDiceCount) {
        area.score = kFlushPoints;
    }
    show('J');
}

void CategoryRules::scoreFullHouse() {
    Category& area = begin('K');
    if (isFullHouse(state_)) {
        state_.fullHouseFound = 1;
    }
    if (state_.fullHouseFound == 1) {
        // For 3 3 3 5 5 this is 19 + 15 = 34. The sum is computed as int, hence the cast back to
        // the field's type.
        area.score = static_cast<std::int16_t>(state_.diceSum + kFullHouseExtra);
    }
    show('K');
}

void CategoryRules::scoreFullHouseSameColour() {
    Category& area = begin('L');
    if (mostOfOneColour(state_) == kDiceCount) {
        state_.sameColourFound = 1;
    }
    if (isFullHouse(state_)) {
        state_.sameColourFullHouseFound = 1;
    }
    if (state_.sameColourFullHouseFound == 1) {
        area.score = static_cast<std::int16_t>(state_.diceSum + kSameColourFullHouseExtra);
    }
    // The full house is awarded first and withdrawn if the dice are not all of one colour group,
    // so this test has to come last.
    if (state_.sameColourFound == 0) {
        area.score = 0;
    }
    show('L');
}

void CategoryRules::scoreFourOfAKind() {
    Category& area = begin('M');
    // At least four, so five identical dice qualify here too. Dice 4 4 4 4 2 score 18 + 25 = 43.
    if (mostOfOneValue(state_) >= 4) {
        state_.fourOfAKindFound = 1;
    }
    if (state_.fourOfAKindFound == 1) {
        area.score = static_cast<std::int16_t>(state_.diceSum + kFourOfAKindExtra);
    }
    show('M');
}

void CategoryRules::scoreYarborough() {
    Category& area = begin('N');
    area.score = state_.diceSum;
    show('N');
}

void CategoryRules::scoreVorlask() {
    Category& area = begin('O');
    if (mostOfOneValue(state_) == kDiceCount) {
        state_.fiveOfAKindFound = 1;
    }
    if (state_.fiveOfAKindFound == 1) {
        // The highest result of any rule here is five sixes, 30 + 50 = 80.
        area.score = static_cast<std::int16_t>(state_.diceSum + kVorlaskExtra);
    }
    show('O');
}

// Does not look at the used flag, so the caller must offer only areas that are still free. An
// unknown letter changes nothing and leaves categoryScored as it was.
void CategoryRules::score(char letter) {
    switch (letter) {
        case 'A':
            scoreOnes();
            break;
        case 'B':
            scoreTwos();
            break;
        case 'C':
            scoreThrees();
            break;
        case 'D':
            scoreFours();
            break;
        case 'E':
            scoreFives();
            break;
        case 'F':
            scoreSixes();
            break;
        case 'G':
            scoreTwoPairSameColour();
            break;
        case 'H':
            scoreThreeOfAKind();
            break;
        case 'I':
            scoreStraight();
            break;
        case 'J':
            scoreFlush();
            break;
        case 'K':
            scoreFullHouse();
            break;
        case 'L':
            scoreFullHouseSameColour();
            break;
        case 'M':
            scoreFourOfAKind();
            break;
        case 'N':
            scoreYarborough();
            break;
        case 'O':
            scoreVorlask();
            break;
        default:
            break;  // no area has this letter
    }
}

}  // namespace vorlask
