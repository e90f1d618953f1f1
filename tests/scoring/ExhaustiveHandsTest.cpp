/*
 * Scores all 7776 ordered hands of five dice in two independent ways and compares them.
 * scoreByPositions works out the expected scores and working flags from fixed dice positions,
 * while CategoryRules scores the same hand into the state. The test rebuilds the state for each
 * hand, scores every area, and only then compares, gathering the differences of a hand into one
 * message.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "scoring/CategoryRules.h"
#include "tests/scoring/Hand.h"
#include "tests/support/TestConsole.h"

namespace vorlask {
namespace {

// The rules written out as tests of fixed dice positions. The game's rules count values and
// colours instead; every hand must come out the same.
struct PositionScores {
    std::array<int, kCategoryCount> scores{};  // A to O
    // These flags mirror the fields of the same name in the state and are compared with them after
    // all areas are scored.
    int fullHouseFound = 0;
    int sameColourFound = 0;
    int sameColourFullHouseFound = 0;
    int fourOfAKindFound = 0;
    int fiveOfAKindFound = 0;
};

PositionScores scoreByPositions(const testing::Hand& hand) {
    // d[1] to d[5] and c[1] to c[5], numbered as the dice are.
    int d[6] = {0, hand[0], hand[1], hand[2], hand[3], hand[4]};
    int c[6] = {0};
    for (int i = 1; i <= 5; ++i) {
        c[i] = testing::colourGroupOf(d[i]);
    }
    const int s = d[1] + d[2] + d[3] + d[4] + d[5];
    PositionScores out;
    auto& score = out.scores;

    // Areas A to F add the face once for each die that shows it: 3, 3, 1, 2, 3 gives 9 in C.
    for (int face = 1; face <= 6; ++face) {
        for (int i = 1; i <= 5; ++i) {
            if (d[i] == face) {
                score[face - 1] += face;
            }
        }
    }

    // Four alike among five dice leave one die out, which makes five cases. Here colour groups are
    // compared, so 1, 6, 1, 6, 5 passes although no four values agree.
    if ((c[2] == c[1] && c[3] == c[1] && c[4] == c[1]) ||
        (c[2] == c[1] && c[3] == c[1] && c[5] == c[1]) ||
        (c[2] == c[1] && c[4] == c[1] && c[5] == c[1]) ||
        (c[3] == c[1] && c[4] == c[1] && c[5] == c[1]) ||
        (c[3] == c[2] && c[4] == c[2] && c[5] == c[2])) {
        score[6] = s;
    }

    const int triples[10][3] = {{1, 2, 3}, {1, 2, 4}, {1, 2, 5}, {1, 3, 4}, {1, 3, 5},
                                {1, 4, 5}, {2, 3, 4}, {2, 3, 5}, {2, 4, 5}, {3, 4, 5}};
    // Three alike at any positions are enough, so four or five alike also score here.
    for (const auto& t : triples) {
        if (d[t[1]] == d[t[0]] && d[t[2]] == d[t[0]]) {
            score[7] = s;
        }
    }

    int straightHasPair = 0;
    const int pairs[10][2] = {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 3},
                              {2, 4}, {2, 5}, {3, 4}, {3, 5}, {4, 5}};
    for (const auto& p : pairs) {
        if (d[p[0]] == d[p[1]]) {
            straightHasPair = 1;
        }
    }
    // Five different faces add up to 21 less the missing one, so without a pair a sum of 15 means
    // 1 to 5 and a sum of 20 means 2 to 6. The hand 1, 2, 3, 4, 6 adds up to 16 and gets nothing.
    if (d[1] + d[2] + d[3] + d[4] + d[5] == 15) {
        score[8] = 30;
    }
    if (d[1] + d[2] + d[3] + d[4] + d[5] == 20) {
        score[8] = 30;
    }
    // Takes back the 30 from hands that merely reach the sum, such as five threes with 15, so it
    // must come after both sum tests.
    if (straightHasPair == 1) {
        score[8] = 0;
    }

    const bool allOneColour = c[2] == c[1] && c[3] == c[1] && c[4] == c[1] && c[5] == c[1];
    if (allOneColour) {
        score[9] = 35;
    }

    // Pair first, then the triple.
    const int splits[10][5] = {{4, 5, 1, 2, 3}, {3, 5, 1, 2, 4}, {3, 4, 1, 2, 5}, {2, 5, 1, 3, 4},
                               {2, 4, 1, 3, 5}, {2, 3, 1, 4, 5}, {1, 5, 2, 3, 4}, {1, 4, 2, 3, 5},
                               {1, 3, 2, 4, 5}, {1, 2, 3, 4, 5}};
    int splitMatches = 0;
    // The pair and the triple may show the same value, so five of a kind counts as a full house:
    // five sixes give 30 + 15 = 45.
    for (const auto& t : splits) {
        if (d[t[1]] == d[t[0]] && d[t[3]] == d[t[2]] && d[t[4]] == d[t[2]]) {
            splitMatches = 1;
        }
    }
    out.fullHouseFound = splitMatches;
    if (out.fullHouseFound == 1) {
        score[10] = s + 15;
    }

    out.sameColourFound = allOneColour ? 1 : 0;
    // Set by the split alone, whatever the colours. For 2, 2, 2, 3, 3 the flag is 1 and the score
    // is first 32, then goes back to 0 below because the colours differ.
    out.sameColourFullHouseFound = splitMatches;
    if (out.sameColourFullHouseFound == 1) {
        score[11] = s + 20;
    }
    if (out.sameColourFound == 0) {
        score[11] = 0;
    }

    // The same five cases as for the colours, now on values. Five alike pass as well, so five
    // sixes score 55 here besides their 80 in the last area.
    if ((d[2] == d[1] && d[3] == d[1] && d[4] == d[1]) ||
        (d[2] == d[1] && d[3] == d[1] && d[5] == d[1]) ||
        (d[2] == d[1] && d[4] == d[1] && d[5] == d[1]) ||
        (d[3] == d[1] && d[4] == d[1] && d[5] == d[1]) ||
        (d[3] == d[2] && d[4] == d[2] && d[5] == d[2])) {
        out.fourOfAKindFound = 1;
        score[12] = s + 25;
    }

    score[13] = s;

    if (d[2] == d[1] && d[3] == d[1] && d[4] == d[1] && d[5] == d[1]) {
        out.fiveOfAKindFound = 1;
        score[14] = s + 50;
    }
    return out;
}

TEST(CategoryRules, EveryHandScoresAsThePositionTestsGive) {
    testing::TestConsole t;
    int mismatches = 0;
    testing::Hand hand{};
    for (int code = 0; code < 6 * 6 * 6 * 6 * 6; ++code) {
        // Reads the code as a number in base six, lowest digit first: 0 gives 1, 1, 1, 1, 1, code
        // 7 gives 2, 2, 1, 1, 1, and 7775 gives five sixes.
        for (int i = 0, rest = code; i < kDiceCount; ++i, rest /= 6) {
            hand[i] = rest % 6 + 1;
        }
        // The state is shared by all hands, so the scores and flags of the last one are cleared
        // before the new dice are set.
        t.state.reset();
        testing::setHand(t.state, hand);
        CategoryRules rules(t.state, t.console);
        for (char letter = kFirstCategory; letter <= kLastCategory; ++letter) {
            rules.score(letter);
        }
        const PositionScores want = scoreByPositions(hand);

        std::string wrong;
        for (char letter = kFirstCategory; letter <= kLastCategory; ++letter) {
            const int expected = want.scores[letter - kFirstCategory];
            if (t.state.category(letter).score != expected) {
                wrong += std::string(" ") + letter + " " +
                         std::to_string(t.state.category(letter).score) + " not " +
                         std::to_string(expected) + ";";
            }
        }
        // straightHasPair is held to 0 rather than to the local of that name above, which is 1 for
        // any hand with a pair.
        if (t.state.fullHouseFound != want.fullHouseFound ||
            t.state.sameColourFound != want.sameColourFound ||
            t.state.sameColourFullHouseFound != want.sameColourFullHouseFound ||
            t.state.fourOfAKindFound != want.fourOfAKindFound ||
            t.state.fiveOfAKindFound != want.fiveOfAKindFound || t.state.straightHasPair != 0) {
            wrong += " working flags differ;";
        }
        // The count goes up for every wrong hand, but only the first ten are reported, so a broken
        // rule does not flood the output.
        if (!wrong.empty() && ++mismatches <= 10) {
            ADD_FAILURE() << "dice " << hand[0] << hand[1] << hand[2] << hand[3] << hand[4] << ":"
                          << wrong;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace vorlask
