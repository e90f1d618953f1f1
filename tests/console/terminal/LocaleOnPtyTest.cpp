// The built game without a UTF-8 locale, on a terminal that does not show UTF-8: every frame,
// die and arrow reaches it through its line-drawing set or as ASCII, never as a question mark
// nor as bytes of another character set.

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "console/terminal/TerminalProbe.h"
#include "tests/console/terminal/ProgramOnPty.h"
#include "tests/pty/PseudoTerminal.h"
#include "tests/pty/TerminalOutputParser.h"

namespace vorlask {
namespace {

using namespace std::chrono_literals;
using testing::PtyProcess;
using testing::TerminalOutputParser;

const std::string kTitleShown = "Press Q to Quit";

// What a VT100 shows for the letters of its line-drawing set that the game uses.
const std::map<char, std::string> kLineDrawingShown = {
    {'j', "\u2518"}, {'k', "\u2510"}, {'l', "\u250c"}, {'m', "\u2514"}, {'n', "\u253c"},
    {'q', "\u2500"}, {'t', "\u251c"}, {'u', "\u2524"}, {'v', "\u2534"}, {'w', "\u252c"},
    {'x', "\u2502"}, {'o', "\u23ba"}, {'s', "\u23bd"}, {'`', "\u25c6"}, {'0', "\u2588"},
};

// The output as the terminal shows it where it takes ESC ( 0 and ESC ( B to switch its
// line-drawing set in and out: each letter drawn from the set becomes what it shows. Letters
// of the set that the game should not use are left as '?', to be found.
std::string shownByTheTerminal(std::string_view bytes) {
    std::string shown;
    bool lineDrawing = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\x1b' && i + 2 < bytes.size() && bytes[i + 1] == '(') {
            lineDrawing = bytes[i + 2] == '0';
            shown.append(bytes.substr(i, 3));
            i += 2;
        } else if (c == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
            // Left whole, so that no letter of a sequence is taken for a line.
            std::size_t end = i + 2;
            while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7E)) {
                ++end;
            }
            shown.append(bytes.substr(i, end + 1 - i));
            i = end;
        } else if (lineDrawing && c > 0x20 && c < 0x7F) {
            const auto found = kLineDrawingShown.find(c);
            shown += found != kLineDrawingShown.end() ? found->second : "?";
        } else {
            shown += c;
        }
    }
    return shown;
}

bool hasEightBitBytes(std::string_view bytes) {
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return true;
        }
    }
    return false;
}

struct Case {
    const char* name;
    const char* lang;    // LANG, unset if null
    std::string answer;  // where the terminal says its cursor is; no answer if empty
};

TEST(LocaleOnPty, ATerminalThatShowsNoUtf8GetsItsLineDrawingSetAndAscii) {
    const Case cases[] = {
        // The line-drawing character took one column and the letter two.
        {"no locale, a Latin-1 terminal", nullptr, testing::cursorReport(1, 4)},
        {"C, a Latin-1 terminal", "C", testing::cursorReport(1, 4)},
        {"a Latin-1 locale not installed, no answer", "xx_XX.ISO-8859-1", ""},
    };
    const termios before = testing::freshModes();
    std::vector<std::unique_ptr<PtyProcess>> games;
    std::vector<PtyProcess*> all;
    for (const Case& c : cases) {
        auto options = testing::programOptions({VORLASK_FAST_GAME}, "xterm-256color");
        if (c.lang != nullptr) {
            options.environment.push_back(std::string("LANG=") + c.lang);
        }
        // Without a UTF-8 locale the game asks at once.
        options.typedAhead = c.answer;
        games.push_back(std::make_unique<PtyProcess>(options));
        all.push_back(games.back().get());
    }
    const auto shows = [&](const std::string& text) {
        for (PtyProcess* game : all) {
            if (game->pty().output().find(text) == std::string::npos) {
                return false;
            }
        }
        return true;
    };
    ASSERT_TRUE(testing::waitForAll(
        all, [&] { return shows(kTitleShown); }, 10s));
    // The instruction pages, a game with a die held in the first turn, the final screen, Q.
    ASSERT_TRUE(testing::playSteps(all,
                                   {{"h", "Instructions:"},
                                    {"  ", "Scoring rubric:"},
                                    {"  p", "^"},
                                    {"5abcdefghijklmno", "FINAL SCORE:"},
                                    {" q", ""}},
                                   120s));
    testing::waitForAll(
        all,
        [&] {
            for (PtyProcess* game : all) {
                if (!game->waitForExit(0ms)) {
                    return false;
                }
            }
            return true;
        },
        120s);

    for (std::size_t i = 0; i < games.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        PtyProcess& game = *games[i];
        EXPECT_EQ(testing::exitStatusWithin(game, 0ms), 0) << game.errors();
        testing::expectHandedBack(game, before);
        const std::string& output = game.pty().output();
        // Asked once, and the question wiped off the line before anything else is drawn.
        const std::string asked = std::string(kUtf8Question) + "\r        \r";
        const std::size_t question = output.find(asked);
        EXPECT_NE(question, std::string::npos) << output.substr(0, 200);
        EXPECT_EQ(question, output.rfind(asked));
        const std::string drawn =
            question == std::string::npos ? output : output.substr(question + asked.size());
        EXPECT_FALSE(hasEightBitBytes(drawn));

        const std::string text = TerminalOutputParser(shownByTheTerminal(drawn)).text();
        EXPECT_EQ(text.find('?'), std::string::npos) << text;
        for (const char* firstLine : {"Instructions:", "Scoring rubric:", "FINAL SCORE:"}) {
            EXPECT_NE(text.find(firstLine), std::string::npos) << firstLine;
        }
        // The frames (their doubled lines single), the pips, the scan lines of the final
        // screen's frame, and the hold cursor as the closest ASCII: the set has no arrows.
        for (const char* glyph :
             {"\u250c\u2500", "\u2500\u2510", "\u2514\u2500", "\u2500\u2518", "\u251c\u2500",
              "\u2500\u2524", "\u2502", "\u25c6", "\u23ba", "\u23bd", "^"}) {
            EXPECT_NE(text.find(glyph), std::string::npos) << glyph;
        }
    }
}

}  // namespace
}  // namespace vorlask
