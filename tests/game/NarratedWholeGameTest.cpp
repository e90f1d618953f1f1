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

#include "tests/game/NarratedGame.h"
#include "tests/game/TranscriptChecker.h"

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

    std::vector<std::string> lines() const { return testing::linesIn(transcriptOf(g.speech.said)); }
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

TEST_F(Transcript, EachKeysLineFitsTheRowItsCursorWaitsOn) {
    // The cursor waits at the end of the keys line: a line that wraps leaves its tail under the
    // cursor, and a screen reader says that tail again before every event.
    constexpr std::size_t kNarrowestTerminal = 80;
    for (const std::string& line : lines()) {
        if (line.rfind("Keys:", 0) == 0) {
            EXPECT_LT(line.size(), kNarrowestTerminal) << line;
        }
    }
}

TEST_F(Transcript, EveryScoreSaidIsTheRulesScoreOfTheDiceSaidAndTheTotalsAddUp) {
    const testing::TranscriptTotals totals = testing::checkTranscript(lines());
    EXPECT_EQ(totals.scores, 15);
    ASSERT_TRUE(totals.finalScore);
    EXPECT_EQ(*totals.finalScore, totals.grandTotal);
    EXPECT_EQ(totals.grandTotal, 486);
}

}  // namespace
}  // namespace vorlask
