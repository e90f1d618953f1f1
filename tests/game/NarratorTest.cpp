/*
 * Checks the words the narrator gives at each wait for a key. Most tests play scripted keys and
 * dice through NarratedGame, then read saidByEnd, the copy taken when the game first asks for a
 * key beyond the script. That copy matters because the keyboard then answers Esc until the program
 * ends, which can add further utterances. The table looks at the last utterance of a script, and
 * the separate tests cover the instruction pages, waits without a key, the final screen, the whole
 * program and the text form of an utterance.
 */
#include "game/Narrator.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "console/Key.h"
#include "game/Program.h"
#include "tests/game/NarratedGame.h"
#include "tests/support/ChosenRandom.h"
#include "tests/support/FakeClock.h"
#include "tests/support/ScriptedKeyboard.h"

namespace vorlask {
namespace {

// Expected whenever the game comes back to the title as well as at the start, so the title is told
// in full each time.
const std::vector<std::string> kTitleLines = {
    "Brallenquistmore Vorlask",
    "Press P to Play",
    "Press H for Help",
    "Press Q to Quit",
    "Visit Brallenquistmore for lots more DOS games!",
    "http://www.vorlask.example/",
    "v2.02 Five dice, fifteen areas",
};
const std::string kTitleKeys = "Keys: P play, H help, Q quit.";
// Expected while rolls remain. After the third roll kAreaKeys takes its place, without moving,
// holding or rolling.
const std::string kHoldKeys =
    "Keys: 4 6 move, 5 hold, space roll, A to O score, R S T review, Esc title.";
const std::string kAreaKeys = "Keys: A to O score, R S T review, Esc title.";

// Leaving a game and reaching the title fall within one wait, so both are expected in a single
// utterance, with the leaving words first.
std::vector<std::string> withTitle(std::vector<std::string> lines) {
    lines.insert(lines.end(), kTitleLines.begin(), kTitleLines.end());
    return lines;
}

// What the narrator says in answer to the last key of a script.
struct Case {
    std::string name;
    // Only dice that are not held use up a face. With 5 4 1 1 1 and then 6 2 3 4, holding die 1
    // makes the second roll 5 6 2 3 4.
    std::vector<int> faces;  // the faces the rolls draw, die after die
    std::vector<std::string> keys;
    // The lines of the last utterance alone; earlier ones are only counted.
    std::vector<std::string> lines;
    std::string keysLine;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class NarratorSays : public ::testing::TestWithParam<Case> {};

// Plays one script to its end and compares the answer to its last key. A case with no keys checks
// the title's own utterance.
TEST_P(NarratorSays, TheLastKeysEvent) {
    const Case& c = GetParam();
    testing::NarratedGame g;
    g.play(c.faces, c.keys);
    // Stops the test here, since back() on an empty vector is undefined.
    ASSERT_FALSE(g.saidByEnd.empty());
    const Utterance& last = g.saidByEnd.back();
    EXPECT_EQ(last.lines, c.lines);
    EXPECT_EQ(last.keys, c.keysLine);
    // The title is told before the first key, and each key then leads to one more wait with words,
    // even a key the game ignores. Three keys therefore give four utterances.
    EXPECT_EQ(g.saidByEnd.size(), c.keys.size() + 1) << "one utterance at every wait";
}

const std::vector<int> kRoll = {5, 4, 1, 1, 1};
// Enough for three rolls with nothing held: 5 4 1 1 1, then 6 2 3 4 5, then 1 2 3 4 5, the
// straight that scores 30.
const std::vector<int> kThreeRolls = {5, 4, 1, 1, 1, 6, 2, 3, 4, 5, 1, 2, 3, 4, 5};
// Roll 1, then the next turn's roll 1.
const std::vector<int> kTwoTurns = {1, 2, 3, 4, 6, 6, 6, 6, 6, 6};
// The last five faces of kTwoTurns. Scoring an area starts the next turn at once, so this roll
// belongs to the same utterance as the score.
const std::string kSecondTurnRoll =
    "Roll 1 of 3: 6 black, 6 black, 6 black, 6 black, 6 black. Cursor on die 1.";

// Each row's script ends with the key under test, and the keys before it only bring the game to
// the right point. For example, p starts a game and rolls, and two spaces use up the other rolls,
// so a following 5 can only be told that no rolls are left. The lambda turns row names into test
// names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Events, NarratorSays,
    ::testing::Values(
        Case{"TitleScreen", {}, {}, kTitleLines, kTitleKeys},
        Case{"KeyTheTitleIgnores", {}, {"x"}, {"X does nothing here."}, kTitleKeys},
        Case{"EnterOnTheTitle", {}, {key::kEnter}, {"Enter does nothing here."}, kTitleKeys},
        Case{"FirstRoll",
             kRoll,
             {"p"},
             {"New game.",
              "Roll 1 of 3: 5 red, 4 green, 1 black, 1 black, 1 black. Cursor on die 1."},
             kHoldKeys},
        Case{"CursorRight", kRoll, {"p", "6"}, {"Die 2: 4 green, not held."}, kHoldKeys},
        Case{"CursorWrapsLeft", kRoll, {"p", "4"}, {"Die 5: 1 black, not held."}, kHoldKeys},
        Case{"Hold", kRoll, {"p", "5"}, {"Die 1 held."}, kHoldKeys},
        Case{"Release", kRoll, {"p", "5", "5"}, {"Die 1 released."}, kHoldKeys},
        Case{"CursorOnAHeldDie", kRoll, {"p", "5", "6", "4"}, {"Die 1: 5 red, held."}, kHoldKeys},
        Case{"SecondRollWithAHeldDie",
             kThreeRolls,
             {"p", "5", " "},
             {"Roll 2 of 3: 5 red held, 6 black, 2 red, 3 green, 4 green. Cursor on die 1."},
             kHoldKeys},
        Case{"ThirdRoll",
             kThreeRolls,
             {"p", " ", " "},
             {"Roll 3 of 3: 1 black, 2 red, 3 green, 4 green, 5 red. Choose an area."},
             kAreaKeys},
        Case{"HoldKeyAfterTheThirdRoll",
             kThreeRolls,
             {"p", " ", " ", "5"},
             {"No more rolls."},
             kAreaKeys},
        Case{"ScoreAfterTheFirstRoll",
             kTwoTurns,
             {"p", "a"},
             {"Ones, A: 1 point.",
              "Basic Section Total 1, Bonus 0, VORLASK Section Total 0, GRAND TOTAL 1.",
              "1 of 15 turns played.", kSecondTurnRoll},
             kHoldKeys},
        Case{"ScoreAfterTheThirdRoll",
             kThreeRolls,
             {"p", " ", " ", "i"},
             {"Straight, I: 30 points.",
              "Basic Section Total 0, Bonus 0, VORLASK Section Total 30, GRAND TOTAL 30.",
              "1 of 15 turns played.",
              // The draws start over for the next turn.
              "Roll 1 of 3: 5 red, 4 green, 1 black, 1 black, 1 black. Cursor on die 1."},
             kHoldKeys},
        Case{
            "LetterOfAScoredArea", kTwoTurns, {"p", "a", "a"}, {"A is already scored."}, kHoldKeys},
        Case{"ReviewOfTheDice",
             kRoll,
             {"p", "5", "6", "r"},
             {"Roll 1 of 3: 5 red held, 4 green, 1 black, 1 black, 1 black. Cursor on die 2."},
             kHoldKeys},
        Case{"ReviewOfTheCard",
             kTwoTurns,
             {"p", "d", "s"},
             {"Ones, A: free. Twos, B: free. Threes, C: free. Fours, D: 4. Fives, E: free. "
              "Sixes, F: free. 2 Pair Same Color, G: free. 3 of a Kind, H: free. Straight, I: "
              "free. Flush, J: free. Full House, K: free. Full House Same Color, L: free. 4 of "
              "a Kind, M: free. Yarborough, N: free. VORLASK, O: free."},
             kHoldKeys},
        Case{"ReviewOfTheTotals",
             kTwoTurns,
             {"p", "f", "t"},
             {"Basic Section Total 6, Bonus 0, VORLASK Section Total 0, GRAND TOTAL 6.",
              "1 of 15 turns played."},
             kHoldKeys},
        Case{"ReviewInAreaChoice",
             kThreeRolls,
             {"p", " ", " ", "r"},
             {"Roll 3 of 3: 1 black, 2 red, 3 green, 4 green, 5 red. Choose an area."},
             kAreaKeys},
        Case{"KeyTheGameIgnores", kRoll, {"p", "z"}, {"Z does nothing here."}, kHoldKeys},
        Case{"KeyWithoutACharacter",
             kRoll,
             {"p", testing::kUpArrow},
             {"That key does nothing here."},
             kHoldKeys},
        Case{"EscBackToTheTitle", kRoll, {"p", key::kEsc}, withTitle({"Game left."}), kTitleKeys},
        Case{"EscInAreaChoice",
             kThreeRolls,
             {"p", " ", " ", key::kEsc},
             withTitle({"Game left."}),
             kTitleKeys}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(NarratorHelp, EveryPageIsToldAsProseWithItsNumberAndHowToTurnIt) {
    testing::NarratedGame g;
    g.play({}, {"h", " ", " ", " ", " "});
    // The title, the four pages, the title again.
    ASSERT_EQ(g.saidByEnd.size(), 6u);
    for (int page = 1; page <= 4; ++page) {
        SCOPED_TRACE(page);
        // Entry 0 is the title, so the page number is also the index.
        const Utterance& said = g.saidByEnd[static_cast<std::size_t>(page)];
        ASSERT_GE(said.lines.size(), 2u);
        EXPECT_EQ(said.lines[0], "Instructions, page " + std::to_string(page) + " of 4.");
        EXPECT_EQ(said.keys,
                  page < 4 ? "Keys: any key next page, Esc title." : "Keys: any key title.");
        for (const std::string& line : said.lines) {
            for (const char c : line) {
                // Drawing characters and control codes fall outside this range, so a glyph copied
                // straight from the screen fails here.
                EXPECT_TRUE(c >= ' ' && c < '\x7f') << "not plain text: " << line;
            }
            EXPECT_EQ(line.find("Press any key"), std::string::npos) << "the keys line says it";
            // Two spaces together would mean that the padding of a screen row had reached the
            // spoken text.
            EXPECT_EQ(line.find("  "), std::string::npos) << line;
        }
    }
    // Rows of a paragraph joined, the rule under the heading left out, the arrows named.
    const auto& page1 = g.saidByEnd[1].lines;
    EXPECT_EQ(page1[1], "Brallenquistmore Vorlask Instructions:");
    EXPECT_EQ(page1[2],
              "Brallenquistmore Vorlask is similar to Dorvixa, however, it uses a different "
              "scoring system and some unique features (like colored dice).");
    EXPECT_TRUE(page1[3].ends_with("then press")) << "a row beginning with a digit stands alone";
    EXPECT_EQ(page1[5],
              "A down arrow will appear above the dice that you intend to keep. If you selected "
              "a dice to keep but you don't want to keep it, select it again with the up arrow, "
              "then press the space bar to let it go for the next roll.");
    // The last row of page 4 stands right above the prompt and is still said.
    EXPECT_EQ(g.saidByEnd[4].lines.back(),
              "Vorlask: 5 identical dice. Score is the sum of all dice plus 50 points.");
    // The fourth space turns page 4, and the title is told again.
    EXPECT_EQ(g.saidByEnd[5].lines, kTitleLines);
}

// Two visits are needed: one shows that Esc leaves from a middle page, the other that the page
// number does not carry over.
TEST(NarratorHelp, EscOnAPageGoesBackToTheTitle) {
    testing::NarratedGame g;
    g.play({}, {"h", " ", key::kEsc});
    ASSERT_EQ(g.saidByEnd.size(), 4u);
    EXPECT_EQ(g.saidByEnd[2].lines[0], "Instructions, page 2 of 4.");
    EXPECT_EQ(g.saidByEnd[3].lines, kTitleLines);
    // The next visit starts at page 1 again.
    testing::NarratedGame again;
    // The utterances are the title, page 1, the title and page 1 again, so the second visit is
    // entry 3.
    again.play({}, {"h", key::kEsc, "h"});
    ASSERT_EQ(again.saidByEnd.size(), 4u);
    EXPECT_EQ(again.saidByEnd[3].lines[0], "Instructions, page 1 of 4.");
}

// Works on the console directly, with no game running, so the waits and the key can be placed one
// by one. The narrator speaks at the first wait and then only after a key has been read.
TEST(NarratorWaits, AWaitWithNoKeySinceTheLastSaysNothing) {
    testing::TestConsole t;
    testing::RecordingSpeech speech;
    Narrator narrator(t.state, speech);
    t.console.setWaitListener(&narrator);
    t.console.waitForKey();
    t.console.waitForKey();
    // Two waits but one utterance: the second wait had no new key to answer.
    EXPECT_EQ(speech.said.size(), 1u);
    t.console.readKey();  // the script is empty: Esc
    t.console.waitForKey();
    EXPECT_EQ(speech.said.size(), 2u);
}

TEST(NarratorWaits, NoListenerNoWords) {
    // The console without a listener is the drawn game alone; nothing else is asked of it.
    testing::TestConsole t;
    t.keyboard.add("x");
    EXPECT_EQ(t.console.readKey(), "x");
    EXPECT_EQ(t.console.pollKey(), key::kEsc);
}

// Fourteen turns score areas A to N with five twos each, and the fifteenth rolls sixes three times
// and is left with Esc. The total must stay at 165: by the rule told on page 4, five sixes in the
// last area would add 30 plus 50 and make it 245.
TEST(NarratorFinal, EscWhileTheLastAreaIsChosenTellsTheFinalScreenAndNoScore) {
    std::vector<int> faces;
    std::vector<std::string> keys{"p"};
    for (char letter = 'a'; letter < 'o'; ++letter) {
        // The count comes first: five draws of face 2, one roll of the turn. Each turn scores
        // after that roll, so it uses no more.
        faces.insert(faces.end(), 5, 2);
        keys.emplace_back(1, letter);
    }
    // Fifteen draws cover all three rolls, because no die is held.
    faces.insert(faces.end(), 15, 6);
    keys.insert(keys.end(), {" ", " ", key::kEsc});
    testing::NarratedGame g;
    g.play(faces, keys);
    ASSERT_EQ(g.saidByEnd.size(), keys.size() + 1);
    const Utterance& final = g.saidByEnd.back();
    EXPECT_EQ(final.lines,
              (std::vector<std::string>{"FINAL SCORE: 165", "Oh well. Maybe next time."}));
    EXPECT_EQ(final.keys, "Keys: any key title.");
    // The key on the final screen leads to the title, told afresh.
    testing::NarratedGame after;
    // With one key more, the script runs out at the title instead of the final screen. A second
    // game is needed because the first has already run to its end.
    keys.emplace_back("x");
    after.play(faces, keys);
    EXPECT_EQ(after.saidByEnd.back().lines, kTitleLines);
}

// Goes through runProgram instead of NarratedGame, so it also covers the wiring of the narrator to
// the speech that is passed in.
TEST(ProgramWithSpeech, TellsEveryWaitUntilThePlayerQuits) {
    Screen screen;
    testing::ScriptedKeyboard keyboard(screen, {"x", "q"});
    testing::FakeClock clock;
    testing::ChosenRandom random;
    NoDisplay display;
    testing::RecordingSpeech speech;
    runProgram(keyboard, clock, display, random, speech);
    // One utterance for the title and one for the ignored X; a third would mean the program waited
    // again after Q.
    ASSERT_EQ(speech.said.size(), 2u) << "Q ends the program without a wait";
    EXPECT_EQ(speech.said[0].lines, kTitleLines);
    EXPECT_EQ(speech.said[1].lines, std::vector<std::string>{"X does nothing here."});
    EXPECT_TRUE(keyboard.exhausted());
}

// Every line ends with a line break, including the last. An empty keys text adds no blank line,
// and an empty utterance gives no text at all.
TEST(UtteranceLines, TheWordsThenTheKeysEachOnItsOwnLine) {
    EXPECT_EQ(linesOf({{"Die 1 held."}, "Keys: 5 hold."}), "Die 1 held.\nKeys: 5 hold.\n");
    EXPECT_EQ(linesOf({{"A.", "B."}, ""}), "A.\nB.\n");
    EXPECT_EQ(linesOf({}), "");
}

}  // namespace
}  // namespace vorlask
