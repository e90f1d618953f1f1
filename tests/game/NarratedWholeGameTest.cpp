#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "dice/DicePanel.h"
#include "scoring/CategoryRules.h"
#include "tests/game/NarratedGame.h"

namespace vorlask {
namespace {

// A whole program told in lines: the four instruction pages, then fifteen turns with holds,
// cursor moves, review keys and keys the game ignores, the final screen, the title and out.
struct Turn {
    std::vector<int> faces;  // the faces drawn, dice not held only
    std::vector<std::string> keys;
};

const std::vector<Turn> kTurns = {
    // Hold dice 1 and 2, look at the dice, roll twice more; 5 after roll 3 does nothing.
    {{5, 4, 1, 1, 1, 1, 1, 1, 6, 2, 3}, {"5", "6", "5", " ", "r", " ", "5", "i"}},
    {{1, 1, 1, 1, 1}, {"a"}},
    {{2, 2, 2, 2, 2}, {"b"}},
    {{3, 3, 3, 3, 3}, {"x", "c"}},
    {{4, 4, 4, 4, 4}, {"a", "d"}},
    {{5, 5, 5, 5, 5}, {"e"}},
    {{6, 6, 6, 6, 6}, {"s", "f"}},
    {{1, 6, 1, 6, 5}, {"g"}},
    {{2, 2, 2, 3, 3}, {"h"}},
    {{5, 5, 5, 5, 2}, {"j"}},
    {{1, 1, 6, 6, 6}, {"4", "k"}},
    {{2, 2, 5, 5, 5}, {"l"}},
    {{3, 3, 3, 3, 3}, {"m"}},
    {{1, 2, 3, 4, 6}, {"t", "n"}},
    // Every die held: rolls 2 and 3 change nothing.
    {{6, 6, 6, 6, 6}, {"5", "6", "5", "6", "5", "6", "5", "6", "5", " ", " ", "o"}},
};

std::string transcriptOf(const std::vector<Utterance>& said) {
    std::string text;
    for (const Utterance& utterance : said) {
        text += linesOf(utterance);
    }
    return text;
}

std::filesystem::path transcriptPath() {
    return std::filesystem::path(VORLASK_FIXTURE_DIR) / "whole-game.transcript";
}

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

struct Transcript : ::testing::Test {
    testing::NarratedGame g;
    std::vector<std::string> keys{"h", " ", " ", " ", " ", "p"};

    void SetUp() override {
        std::vector<int> faces;
        for (const Turn& turn : kTurns) {
            faces.insert(faces.end(), turn.faces.begin(), turn.faces.end());
            keys.insert(keys.end(), turn.keys.begin(), turn.keys.end());
        }
        keys.emplace_back("x");  // the final screen's key; then Esc on the title ends it
        g.play(faces, keys);
    }

    std::vector<std::string> lines() const {
        std::vector<std::string> all;
        std::istringstream in(transcriptOf(g.speech.said));
        for (std::string line; std::getline(in, line);) {
            all.push_back(line);
        }
        return all;
    }

    // The score that the rules give the dice as they were said.
    int rulesScore(const std::vector<SaidDie>& dice, char letter) {
        testing::TestConsole fresh;
        for (int n = 1; n <= kDiceCount; ++n) {
            fresh.state.die(n).value = static_cast<std::int16_t>(dice[n - 1].face);
        }
        DicePanel(fresh.state, fresh.console).assignColourGroups();
        int sum = 0;
        for (const SaidDie& d : dice) {
            sum += d.face;
        }
        fresh.state.diceSum = static_cast<std::int16_t>(sum);
        CategoryRules(fresh.state, fresh.console).score(letter);
        return fresh.state.category(letter).score;
    }
};

TEST_F(Transcript, MatchesTheGoldenTranscript) {
    const std::string text = transcriptOf(g.speech.said);
    EXPECT_EQ(g.speech.said.size(), keys.size() + 1) << "the title's, then one a key";
    std::ifstream in(transcriptPath());
    if (!in) {
        std::ofstream(transcriptPath()) << text;
        FAIL() << "no golden transcript: written to " << transcriptPath() << " for review";
    }
    std::stringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(text, golden.str());
}

TEST_F(Transcript, IsPlainTextWithoutAGlyph) {
    for (const std::string& line : lines()) {
        ASSERT_FALSE(line.empty());
        for (const char c : line) {
            ASSERT_TRUE(c >= ' ' && c < '\x7f') << "not plain text: " << line;
        }
    }
}

// The number that a line reads with this format, if it reads so: "%d of 15 turns played."
std::optional<int> numberIn(const std::string& line, const char* format, std::string_view end) {
    int number = 0;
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
        words >> face >> colour >> held;
        EXPECT_EQ(colour, colourOf(face)) << item;
        EXPECT_TRUE(held.empty() || held == "held") << item;
        dice.push_back({face, held == "held"});
    }
    return dice;
}

TEST_F(Transcript, EveryScoreSaidIsTheRulesScoreOfTheDiceSaidAndTheTotalsAddUp) {
    std::vector<SaidDie> dice;
    int lastRoll = 0;  // of this turn; 0 before its first
    int basic = 0;
    int vorlask = 0;
    int grand = 0;
    int scores = 0;
    std::optional<int> finalScore;
    for (const std::string& line : lines()) {
        SCOPED_TRACE(line);
        int a = 0;
        int b = 0;
        int c = 0;
        int d = 0;
        char colour[16] = {};
        const std::size_t listEnd = line.find(". ");
        if (const auto roll = numberIn(line, "Roll %d of 3: ", ".")) {
            const auto rolled = diceIn(line.substr(13, listEnd - 13));
            ASSERT_EQ(rolled.size(), 5u);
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
            for (std::size_t n = 0; n < rolled.size() && *roll > 1; ++n) {
                if (rolled[n].held) {
                    EXPECT_EQ(rolled[n].face, dice[n].face) << "a held die keeps its face";
                }
            }
            dice = rolled;
        } else if (std::sscanf(line.c_str(), "Die %d: %d %15[a-z], ", &a, &b, colour) == 3) {
            const auto n = static_cast<std::size_t>(a - 1);
            EXPECT_EQ(b, dice.at(n).face);
            EXPECT_EQ(colour, colourOf(b));
            EXPECT_EQ(line.ends_with(", held."), dice[n].held);
            EXPECT_EQ(line.ends_with(", not held."), !dice[n].held);
        } else if (const auto held = numberIn(line, "Die %d held.", " held.")) {
            dice.at(static_cast<std::size_t>(*held - 1)).held = true;
        } else if (const std::size_t colon = line.rfind(": ");
                   colon != std::string::npos && colon > 3 && line.substr(colon - 3, 2) == ", " &&
                   (line.ends_with(" point.") || line.ends_with(" points."))) {
            // The area's name, its letter, the points.
            const char letter = line[colon - 1];
            const int points = std::stoi(line.substr(colon + 2));
            ASSERT_EQ(dice.size(), 5u);
            EXPECT_EQ(points, rulesScore(dice, letter)) << letter;
            (letter < 'G' ? basic : vorlask) += points;
            ++scores;
            lastRoll = 0;
        } else if (std::sscanf(line.c_str(),
                               "Basic Section Total %d, Bonus %d, VORLASK Section Total %d, "
                               "GRAND TOTAL %d.",
                               &a, &b, &c, &d) == 4) {
            EXPECT_EQ(a, basic);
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
    EXPECT_EQ(scores, 15);
    ASSERT_TRUE(finalScore);
    EXPECT_EQ(*finalScore, grand);
    EXPECT_EQ(grand, 486);
}

}  // namespace
}  // namespace vorlask
