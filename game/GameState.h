#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vorlask {

enum ColourGroup : std::int16_t { kUnassigned = 0, kBlack = 1, kRed = 2, kGreen = 3 };

struct Die {
    std::int16_t value = 0;  // 0 until rolled in this turn, then 1 to 6
    std::int16_t colourGroup = kUnassigned;
    std::int16_t held = 0;
};

struct Category {
    std::int16_t score = 0;
    std::int16_t used = 0;
};

constexpr int kDiceCount = 5;
constexpr int kRollsPerTurn = 3;
constexpr int kCategoryCount = 15;
constexpr char kFirstCategory = 'A';
constexpr char kLastCategory = 'O';
// A turn fills one area: a game has as many turns as areas.
constexpr int kTurnsPerGame = kCategoryCount;

struct ScoreSheet {
    std::array<Category, kCategoryCount> categories{};  // A to O
    std::int16_t basicTotal = 0;
    std::int16_t bonus = 0;
    std::int16_t vorlaskTotal = 0;
    std::int16_t grandTotal = 0;
};

// Every variable of the game in one record. Flags hold 0 or 1; keys are one-character
// strings, empty after a reset.
struct GameState {
    // Flow of the game loop.
    std::int16_t quitToTitle = 0;
    std::int16_t readyToScore = 0;
    std::int16_t categoryScored = 0;
    std::int16_t turnsPlayed = 0;
    std::int16_t keyPending = 0;
    std::string categoryKey;

    std::string titleKey;
    std::string helpKey;

    std::array<Die, kDiceCount> dice{};  // dice[0] is die 1, the leftmost

    // Roll animation.
    float rollEndTime = 0;
    float pauseCounter = 0;

    // Roll phase.
    std::int16_t rollNumber = 0;
    std::int16_t holdCursor = 0;
    std::int16_t holdCursorColumn = 0;
    std::string holdKey;

    // Working flags of the scoring rules.
    std::int16_t straightHasPair = 0;
    std::int16_t fullHouseFound = 0;
    std::int16_t sameColourFound = 0;
    std::int16_t sameColourFullHouseFound = 0;
    std::int16_t fourOfAKindFound = 0;
    std::int16_t fiveOfAKindFound = 0;

    ScoreSheet scoreSheet;
    std::int16_t diceSum = 0;

    // Zeroes every number and empties every key; touches nothing outside this record.
    void reset() { *this = GameState{}; }

    Die& die(int n) { return dice[n - 1]; }
    const Die& die(int n) const { return dice[n - 1]; }
    Category& category(char letter) { return scoreSheet.categories[letter - kFirstCategory]; }
    const Category& category(char letter) const {
        return scoreSheet.categories[letter - kFirstCategory];
    }
};

}  // namespace vorlask
