/*
 * Replays a spoken game from its lines alone and reports each disagreement as a test failure. The
 * checker walks the lines in order, keeping the dice last heard, the roll number within the turn
 * and the running sums, and matches each line against the known sentence forms. A score line is
 * checked by putting the heard dice into a fresh game state and letting the real rules score them,
 * and total lines are checked against the sums gathered so far. Lines of no known form are passed
 * over.
 */
#include "tests/game/TranscriptChecker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string_view>

#include "dice/DicePanel.h"
#include "scoring/CategoryRules.h"
#include "tests/support/TestConsole.h"

namespace vorlask::testing {

namespace {

// The colours of the faces as the player is told them: the pips of 1 and 6 black, of 2 and 5
// red, of 3 and 4 green.
std::string colourOf(int face) {
    switch (face) {
        case 1:
        case 6:
            return "black";
        case 2:
        case 5:
            return "red";
        default:
            return "green";
    }
}

struct SaidDie {
    int face;
    bool held;
};

// The score that the rules give the dice as they were said.
int rulesScore(const std::vector<SaidDie>& dice, char letter) {
    // A console and state of its own for each score, so nothing carries over from an earlier area
    // or from the game under test.
    TestConsole fresh;
    for (int n = 1; n <= kDiceCount; ++n) {
        fresh.state.die(n).value = static_cast<std::int16_t>(dice[n - 1].face);
    }
    // score() is given just the letter, so the dice values, their colour groups and their sum have
    // to be in the state before it is called.
    DicePanel(fresh.state, fresh.console).assignColourGroups();
    int sum = 0;
    for (const SaidDie& d : dice) {
        sum += d.face;
    }
    fresh.state.diceSum = static_cast<std::int16_t>(sum);
    CategoryRules(fresh.state, fresh.console).score(letter);
    return fresh.state.category(letter).score;
}

// The number that a line reads with this format, if it reads so: "%d of 15 turns played."
std::optional<int> numberIn(const std::string& line, const char* format, std::string_view end) {
    int number = 0;
    // sscanf returns 1 once the number is converted, even if the text after it differs from the
    // format, so the line's ending is checked separately.
    if (std::sscanf(line.c_str(), format, &number) == 1 && line.ends_with(end)) {
        return number;
    }
    return std::nullopt;
}

// "5 red held, 4 green, ...", as the roll's line lists the dice.
std::vector<SaidDie> diceIn(const std::string& list) {
    std::vector<SaidDie> dice;
    std::istringstream in(list);
    for (std::string item; std::getline(in, item, ',');) {
        std::istringstream words(item);
        int face = 0;
        std::string colour;
        std::string held;
        // The space after a comma is skipped by >>, and a die that is not held has no third word,
        // which leaves `held` empty.
        words >> face >> colour >> held;
        EXPECT_EQ(colour, colourOf(face)) << item;
        EXPECT_TRUE(held.empty() || held == "held") << item;
        dice.push_back({face, held == "held"});
    }
    return dice;
}

}  // namespace

TranscriptTotals checkTranscript(const std::vector<std::string>& lines) {
    std::vector<SaidDie> dice;
    int lastRoll = 0;  // of this turn; 0 before its first
    int basic = 0;
    int vorlask = 0;
    int grand = 0;
    int scores = 0;
    std::optional<int> finalScore;
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        int a = 0;
        int b = 0;
        int c = 0;
        int d = 0;
        char colour[16] = {};
        const std::size_t listEnd = line.find(". ");
        if (const auto roll = numberIn(line, "Roll %d of 3: ", ".")) {
            // The prefix "Roll 2 of 3: " is 13 characters long, and the list runs from there to
            // the first full stop followed by a space.
            const auto rolled = diceIn(line.substr(13, listEnd - 13));
            EXPECT_EQ(rolled.size(), 5u);
            // The same roll number with the same faces and holds is a repeat. This has to be
            // settled before the count below, which would report it as a roll out of order.
            const bool review = *roll == lastRoll && rolled.size() == dice.size() &&
                                std::equal(rolled.begin(), rolled.end(), dice.begin(),
                                           [](const SaidDie& x, const SaidDie& y) {
                                               return x.face == y.face && x.held == y.held;
                                           });
            if (review) {
                continue;  // R: the dice said again
            }
            EXPECT_EQ(*roll, lastRoll + 1) << "rolls counted 1, 2, 3 in each turn";
            lastRoll = *roll;
            EXPECT_EQ(line.substr(listEnd),
                      *roll == 3 ? ". Choose an area." : ". Cursor on die 1.");
            // On a first roll `dice` still holds the previous turn's dice, so held faces are
            // compared from roll 2 on.
            for (std::size_t n = 0; n < rolled.size() && *roll > 1; ++n) {
                if (rolled[n].held) {
                    EXPECT_EQ(rolled[n].face, dice[n].face) << "a held die keeps its face";
                }
            }
            dice = rolled;
        } else if (std::sscanf(line.c_str(), "Die %d: %d %15[a-z], ", &a, &b, colour) == 3) {
            // Dice are said from 1 and stored from 0; at() throws for a number outside the dice,
            // which also covers the plain indexing after it.
            const auto n = static_cast<std::size_t>(a - 1);
            EXPECT_EQ(b, dice.at(n).face);
            EXPECT_EQ(colour, colourOf(b));
            EXPECT_EQ(line.ends_with(", held."), dice[n].held);
            EXPECT_EQ(line.ends_with(", not held."), !dice[n].held);
        } else if (const auto held = numberIn(line, "Die %d held.", " held.")) {
            // Reached for lines without the colon form above; "Die 3: 5 red, held." would pass
            // this test too, so the order of the branches matters. The hold is noted for
            // comparison with the next roll line.
            dice.at(static_cast<std::size_t>(*held - 1)).held = true;
        } else if (const std::size_t colon = line.rfind(": ");
                   colon != std::string::npos && colon > 3 && line.substr(colon - 3, 2) == ", " &&
                   (line.ends_with(" point.") || line.ends_with(" points."))) {
            // The area's name, its letter, the points.
            const char letter = line[colon - 1];
            // In a line ending ", G: 25 points." the letter stands just before the last colon and
            // stoi reads 25, stopping at the space. Letters before G count towards the basic sum,
            // the others towards the second.
            const int points = std::stoi(line.substr(colon + 2));
            EXPECT_EQ(dice.size(), 5u);
            if (dice.size() == 5u) {
                EXPECT_EQ(points, rulesScore(dice, letter)) << letter;
            }
            (letter < 'G' ? basic : vorlask) += points;
            ++scores;
            // A score ends the turn, so the next roll line must be roll 1 again.
            lastRoll = 0;
        } else if (std::sscanf(line.c_str(),
                               "Basic Section Total %d, Bonus %d, VORLASK Section Total %d, "
                               "GRAND TOTAL %d.",
                               &a, &b, &c, &d) == 4) {
            EXPECT_EQ(a, basic);
            // The highest threshold is tried first: a basic sum of 75 fails 79, passes 72 and
            // earns 55.
            const int bonus = basic >= 79 ? 75 : basic >= 72 ? 55 : basic >= 63 ? 35 : 0;
            EXPECT_EQ(b, bonus);
            EXPECT_EQ(c, vorlask);
            grand = d;
            EXPECT_EQ(grand, basic + bonus + vorlask);
        } else if (const auto played = numberIn(line, "%d of 15 turns played.", "played.")) {
            EXPECT_EQ(*played, scores);
        } else if (const auto total = numberIn(line, "FINAL SCORE: %d", "")) {
            finalScore = total;
        }
    }
    return {scores, grand, finalScore};
}

std::vector<std::string> linesIn(const std::string& text) {
    std::vector<std::string> all;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.ends_with('\r')) {
            line.pop_back();
        }
        all.push_back(line);
    }
    return all;
}

}  // namespace vorlask::testing
