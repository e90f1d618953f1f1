#include "scoring/CategorySelection.h"

#include <cstdint>
#include <string>

#include "console/Key.h"
#include "scoring/BoardMap.h"

namespace vorlask {

namespace {

constexpr int kValueColour = 13;  // light magenta
constexpr int kBackground = 0;
constexpr int kClearColour = 7;

constexpr char kFirstVorlaskCategory = kFirstCategory + board::kBasicAreas;

// A basic total above these earns the bonus; a higher band overrides a lower one.
constexpr int kFirstBonusAbove = 62;
constexpr int kSecondBonusAbove = 71;
constexpr int kThirdBonusAbove = 78;
constexpr std::int16_t kFirstBonus = 35;
constexpr std::int16_t kSecondBonus = 55;
constexpr std::int16_t kThirdBonus = 75;

}  // namespace

void CategorySelection::selectCategory() {
    while (true) {
        if (state_.keyPending == 0) {
            state_.categoryKey = key::upperCased(console_.readKey());
        }
        // The rules print without choosing a colour, so every score shows in this one.
        console_.setColour(kValueColour, kBackground);

        int sum = 0;
        for (const Die& d : state_.dice) {
            sum += d.value;
        }
        state_.diceSum = static_cast<std::int16_t>(sum);

        for (char letter = kFirstCategory; letter <= kLastCategory; ++letter) {
            if (state_.categoryKey != std::string(1, letter)) {
                continue;
            }
            if (state_.category(letter).used == 0) {
                rules_.score(letter);
            }
            if (state_.category(letter).used == 1) {
                state_.keyPending = 0;
            }
        }

        if (state_.categoryKey == key::kEsc) {
            console_.setColour(kClearColour, kBackground);
            console_.clear();
            state_.quitToTitle = 1;
            return;
        }
        if (state_.categoryScored == 1) {
            state_.keyPending = 0;
            return;
        }
        // A handed-on key that scored nothing would score nothing again: read a new one
        // rather than loop for ever.
        state_.keyPending = 0;
    }
}

void CategorySelection::updateTotals() {
    ScoreSheet& sheet = state_.scoreSheet;
    console_.setColour(kValueColour, kBackground);

    int basic = 0;
    for (char letter = kFirstCategory; letter < kFirstVorlaskCategory; ++letter) {
        basic += state_.category(letter).score;
    }
    sheet.basicTotal = static_cast<std::int16_t>(basic);

    // Below the first band the bonus keeps what it has: 0, as the basic total never falls.
    if (sheet.basicTotal > kFirstBonusAbove) {
        sheet.bonus = kFirstBonus;
    }
    if (sheet.basicTotal > kSecondBonusAbove) {
        sheet.bonus = kSecondBonus;
    }
    if (sheet.basicTotal > kThirdBonusAbove) {
        sheet.bonus = kThirdBonus;
    }

    int vorlask = 0;
    for (char letter = kFirstVorlaskCategory; letter <= kLastCategory; ++letter) {
        vorlask += state_.category(letter).score;
    }
    sheet.vorlaskTotal = static_cast<std::int16_t>(vorlask);
    sheet.grandTotal =
        static_cast<std::int16_t>(sheet.vorlaskTotal + sheet.basicTotal + sheet.bonus);

    auto printAt = [this](board::CellPosition cell, std::int16_t value) {
        console_.moveCursor(cell.row, cell.column);
        console_.printNumber(value);
    };
    printAt(board::kBasicTotal, sheet.basicTotal);
    printAt(board::kBonus, sheet.bonus);
    printAt(board::kVorlaskTotal, sheet.vorlaskTotal);
    printAt(board::kGrandTotal, sheet.grandTotal);
}

}  // namespace vorlask
