// The built game on a pseudo-terminal of its own, as a player's terminal runs it: however it
// is ended and wherever it is, the terminal comes back as it was; and on terminals of 8 and of
// 256 colours, with no locale, it shows every glyph and tells all its colours apart.

#include <signal.h>
#include <sys/wait.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/Cp437.h"
#include "console/terminal/TerminalProbe.h"
#include "tests/console/terminal/ProgramOnPty.h"
#include "tests/pty/PseudoTerminal.h"
#include "tests/pty/TerminalOutputParser.h"

namespace vorlask {
namespace {

using namespace std::chrono_literals;
using testing::freshModes;
using testing::programOptions;
using testing::PtyProcess;
using testing::Rendition;
using testing::sameModes;
using testing::TerminalOutputParser;
using SteadyClock = std::chrono::steady_clock;

// A whole game takes fifteen rolls of about a second, a tenth of that with the fast clock; a
// sanitized build on a busy machine may take several times as long.
constexpr auto kWholeGame = 120s;
// The game itself, where the timing is the point; the same game with a fast clock elsewhere.
const std::string kGame = VORLASK_GAME;
const std::string kFastGame = VORLASK_FAST_GAME;
const std::string kTitleShown = "Press Q to Quit";
// The hold cursor is drawn only once the five dice have stopped rolling.
const std::string kHoldCursor = cp437::toUtf8(0x18);
// Keys that play a whole game: a letter after each first roll scores that area at once.
const std::string kFifteenAreas = "abcdefghijklmno";

long long milliseconds(std::chrono::microseconds duration) {
    return static_cast<long long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(duration).count());
}

std::unique_ptr<PtyProcess> startGame(const std::string& program, const std::string& term,
                                      bool hangUpSignalIgnored = false) {
    auto options = testing::programOptions({program}, term);
    options.ignoreHangUp = hangUpSignalIgnored;
    // A UTF-8 terminal: one column a character. Without a locale the game asks at once.
    options.typedAhead = testing::cursorReport(1, kUtf8AnswerColumn);
    return std::make_unique<PtyProcess>(options);
}

std::vector<PtyProcess*> pointers(const std::vector<std::unique_ptr<PtyProcess>>& games) {
    std::vector<PtyProcess*> result;
    for (const auto& game : games) {
        result.push_back(game.get());
    }
    return result;
}

bool allShow(const std::vector<std::unique_ptr<PtyProcess>>& games, const std::string& text) {
    for (const auto& game : games) {
        if (game->pty().output().find(text) == std::string::npos) {
            return false;
        }
    }
    return true;
}

struct Place {
    const char* name;
    std::string keys;     // typed once the title screen shows
    std::string shown;    // what shows once the game has got there
    bool rolling;         // whether the dice are still rolling there
    std::string program;  // the game itself, or with the fast clock
};

void PrintTo(const Place& place, std::ostream* out) { *out << place.name; }

struct Ending {
    const char* name;
    int signal;                // sent, or the one the ending stands for
    bool hangUp;               // the terminal is closed instead
    bool hangUpSignalIgnored;  // as under nohup: only the terminal's end of input tells
};

const Ending kEndings[] = {
    {"SIGINT", SIGINT, false, false},
    {"SIGTERM", SIGTERM, false, false},
    {"SIGHUP", SIGHUP, false, false},
    {"hang-up", SIGHUP, true, false},
    {"hang-up with SIGHUP ignored", SIGHUP, true, true},
};

class GameEnded : public ::testing::TestWithParam<Place> {};

// One game per ending, all brought to the place side by side, then all ended at once.
TEST_P(GameEnded, HandsTheTerminalBackWith128PlusTheSignal) {
    const Place& place = GetParam();
    const termios before = testing::freshModes();
    std::vector<std::unique_ptr<PtyProcess>> games;
    for (const Ending& ending : kEndings) {
        games.push_back(startGame(place.program, "xterm-256color", ending.hangUpSignalIgnored));
    }
    const auto all = pointers(games);
    ASSERT_TRUE(testing::waitForAll(
        all, [&] { return allShow(games, kTitleShown); }, 10s))
        << games[0]->errors();
    for (const auto& game : games) {
        game->pty().type(place.keys);
    }
    ASSERT_TRUE(testing::waitForAll(
        all, [&] { return allShow(games, place.shown); }, kWholeGame));

    std::vector<std::chrono::microseconds> cpuBefore;
    std::vector<SteadyClock::time_point> endedAt;
    for (std::size_t i = 0; i < games.size(); ++i) {
        cpuBefore.push_back(games[i]->cpuTime());
        endedAt.push_back(SteadyClock::now());
        if (kEndings[i].hangUp) {
            games[i]->pty().closeMaster();
        } else {
            kill(games[i]->pid(), kEndings[i].signal);
        }
    }
    std::vector<std::optional<SteadyClock::time_point>> goneAt(games.size());
    testing::waitForAll(
        all,
        [&] {
            bool allGone = true;
            for (std::size_t i = 0; i < games.size(); ++i) {
                if (!goneAt[i] && games[i]->waitForExit(0ms)) {
                    goneAt[i] = SteadyClock::now();
                }
                allGone = allGone && goneAt[i].has_value();
            }
            return allGone;
        },
        5s);

    for (std::size_t i = 0; i < games.size(); ++i) {
        const Ending& ending = kEndings[i];
        SCOPED_TRACE(ending.name);
        PtyProcess& game = *games[i];
        EXPECT_EQ(testing::exitStatusWithin(game, 0ms), 128 + ending.signal) << game.errors();
        if (!goneAt[i]) {
            continue;
        }
        const auto took =
            std::chrono::duration_cast<std::chrono::microseconds>(*goneAt[i] - endedAt[i]);
        const auto cpu = game.cpuTime() - cpuBefore[i];
        std::printf("[ measured ] %s at the %s: ended after %lld ms, %lld ms of CPU\n", ending.name,
                    place.name, milliseconds(took), milliseconds(cpu));
        if (ending.hangUp) {
            // The terminal is gone: nothing to hand back, but no time to lose either.
            EXPECT_LT(took, 1s);
            EXPECT_LT(cpu, 250ms) << "it spins after the hang-up";
        } else {
            testing::expectHandedBack(game, before);
        }
        if (place.rolling) {
            EXPECT_EQ(game.pty().output().find(kHoldCursor), std::string::npos)
                << "the roll had ended before the game was";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Everywhere, GameEnded,
    ::testing::Values(Place{"title screen", "", kTitleShown, false, kGame},
                      Place{"hold selection", "p", kHoldCursor, false, kGame},
                      Place{"roll animation", "p", "GRAND TOTAL:", true, kGame},
                      Place{"final screen", "p" + kFifteenAreas, "FINAL SCORE:", false, kFastGame}),
    [](const ::testing::TestParamInfo<Place>& info) {
        std::string name;
        for (const char* c = info.param.name; *c != '\0'; ++c) {
            if (*c != ' ') {
                name += *c;
            }
        }
        return name;
    });

// A PC colour pair as the game sets it.
struct PcColours {
    int foreground;
    int background;
    auto operator<=>(const PcColours&) const = default;
};

// Where in the output a text in known colours was seen, and how the terminal was told to
// show it.
struct Sighting {
    std::string what;
    PcColours colours;
    std::optional<Rendition> rendition;
};

// How a terminal shows a PC colour pair in the usual colours of its sequences (0 black,
// 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white): with 16 colours the bright
// ones are 8 to 15; with 8, they are the dark ones in bold.
Rendition usualRendition(PcColours colours, bool sixteenColours) {
    constexpr int kAnsiOfPc[] = {0, 4, 2, 6, 1, 5, 3, 7};
    const bool bright = colours.foreground >= 8;
    Rendition rendition;
    rendition.foreground = kAnsiOfPc[colours.foreground % 8] + (bright && sixteenColours ? 8 : 0);
    rendition.background = kAnsiOfPc[colours.background];
    rendition.bold = bright && !sixteenColours;
    return rendition;
}

// The remark under the final score, and its colours, by the band of the grand total.
Sighting remarkFor(int grandTotal) {
    if (grandTotal < 300) {
        return {"Oh well. Maybe next time.", {4, 0}, {}};
    }
    if (grandTotal < 350) {
        return {"Nice job!", {2, 0}, {}};
    }
    if (grandTotal < 400) {
        return {"Awesome!", {13, 0}, {}};
    }
    return {"Brallenquistmore Vorlask Champion!", {9, 0}, {}};
}

// Texts of every screen in the colours they are drawn in, each looked for after the one
// before, so that each is found on its own screen.
std::vector<Sighting> sightings(const TerminalOutputParser& output) {
    const std::string& text = output.text();
    std::vector<Sighting> seen;
    std::size_t from = 0;
    auto look = [&](const std::string& what, PcColours colours) {
        const std::size_t at = text.find(what, from);
        seen.push_back({what, colours, output.renditionOf(what, from)});
        if (at != std::string::npos) {
            from = at;
        }
    };
    look(cp437::toUtf8(0xC9) + cp437::toUtf8(0xCD), {8, 0});
    look("Brallenquistmore Vorlask", {10, 0});
    look("Press P to Play", {9, 0});
    look("v2.02", {7, 0});
    look("Brallenquistmore Vorlask Instructions:", {7, 0});
    look(cp437::toUtf8(0xDA) + cp437::toUtf8(0xC4), {9, 0});
    const std::size_t board = from;
    look("BASIC SECTION", {7, 0});
    look("A. Ones:", {9, 0});
    look("Basic Section Total:", {7, 0});
    // The total follows its label on the same row, in the colour of every value printed.
    const std::size_t total = text.find_first_not_of(' ', from + 20);
    if (total != std::string::npos) {
        seen.push_back(
            {"the basic total", {13, 0}, output.renditionOf(text.substr(total, 1), total)});
    }
    // The pips come in the order of the first faces of die 1: black, red, then green.
    const std::string pip = cp437::toUtf8(0xFE);
    std::vector<Rendition> pipRenditions;
    for (std::size_t at = text.find(pip, board);
         at != std::string::npos && pipRenditions.size() < 4;
         at = text.find(pip, at + pip.size())) {
        const auto rendition = output.renditionOf(pip, at);
        if (rendition && std::find(pipRenditions.begin(), pipRenditions.end(), *rendition) ==
                             pipRenditions.end()) {
            pipRenditions.push_back(*rendition);
        }
    }
    EXPECT_EQ(pipRenditions.size(), 3u) << "pips in other colours than the three of the faces";
    const PcColours pipColours[] = {{0, 7}, {4, 7}, {10, 7}};
    for (std::size_t i = 0; i < pipRenditions.size() && i < 3; ++i) {
        seen.push_back({"pip " + std::to_string(i + 1), pipColours[i], pipRenditions[i]});
    }
    from = board;
    look(kHoldCursor, {7, 0});
    look(cp437::toUtf8(0x19), {7, 0});
    look(cp437::toUtf8(0xDF) + cp437::toUtf8(0xDF), {9, 0});
    look("FINAL SCORE:", {9, 0});
    const int grandTotal = std::atoi(text.c_str() + std::min(text.size(), from + 12));
    Sighting remark = remarkFor(grandTotal);
    look(remark.what, remark.colours);
    return seen;
}

// The driver and the game itself, which must both refuse in the same way.
TEST(Programs, WithoutAUsableTerminalTheySaySoInOneLineAndEndWith1AtOnce) {
    struct Case {
        const char* name;
        std::string term;
        bool inputFromNull;
        bool outputToNull;
        const char* message;
    };
    const Case cases[] = {
        {"input not a terminal", "xterm", true, false, "standard input is not a terminal"},
        {"output not a terminal", "xterm", false, true, "standard output is not a terminal"},
        {"neither a terminal", "xterm", true, true, "standard input is not a terminal"},
        {"TERM unset", "", false, false, "TERM is not set"},
        {"TERM unknown", "no-such-terminal", false, false,
         "\"no-such-terminal\" (TERM) is unknown"},
        {"TERM without cursor addressing", "dumb", false, false,
         "\"dumb\" (TERM) cannot place the cursor"},
    };
    const std::string report =
        (std::filesystem::temp_directory_path() / ("unused-report-" + std::to_string(getpid())))
            .string();
    const std::vector<std::string> programs[] = {
        {VORLASK_TERMINAL_DRIVER, report}, {kGame}, {kGame, "--screen-reader"}};
    // Without a locale that names UTF-8 the terminal type is checked before the terminal is
    // asked what it shows; with one, curses' start finds it out.
    const char* const locales[] = {"", "C.UTF-8"};
    for (const auto& program : programs) {
        for (const Case& c : cases) {
            for (const char* locale : locales) {
                // Told in lines, the game needs no terminal type.
                if (program.back() == "--screen-reader" && c.term != "xterm") {
                    continue;
                }
                SCOPED_TRACE(program[0] + ": " + c.name + ", locale \"" + locale + "\"");
                auto options = programOptions(program, c.term);
                if (*locale != '\0') {
                    options.environment.push_back(std::string("LC_ALL=") + locale);
                }
                options.inputFromNull = c.inputFromNull;
                options.outputToNull = c.outputToNull;
                const termios before = freshModes();
                const auto started = std::chrono::steady_clock::now();
                PtyProcess process(options);
                EXPECT_EQ(testing::exitStatusWithin(process, 2s), 1);
                const auto took = std::chrono::steady_clock::now() - started;
                EXPECT_LT(took, 1s);
                std::printf(
                    "[ measured ] %s, %s: status 1 after %lld ms\n", program[0].c_str(), c.name,
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
                const std::string errors = process.errors();
                EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
                EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
                EXPECT_EQ(process.pty().output(), "");
                EXPECT_TRUE(sameModes(process.pty().modes(), before));
            }
        }
    }
    std::remove(report.c_str());
}

TEST(GameOnPty, ShowsEveryGlyphAndTellsItsColoursApartWithoutALocale) {
    const char* const terms[] = {"xterm", "xterm-256color"};
    const bool sixteenColours[] = {false, true};
    const termios before = testing::freshModes();
    std::vector<std::unique_ptr<PtyProcess>> games;
    for (const char* term : terms) {
        games.push_back(startGame(kFastGame, term));
    }
    const auto all = pointers(games);
    ASSERT_TRUE(testing::waitForAll(
        all, [&] { return allShow(games, kTitleShown); }, 10s));
    // The four instruction pages, a game with a die held in the first turn, the final screen,
    // the title screen again and Q.
    ASSERT_TRUE(testing::playSteps(all,
                                   {{"h", "Instructions:"},
                                    {" ", "Once Roll 3 is finished,"},
                                    {" ", "Scoring rubric:"},
                                    {" ", "Vorlask Section"},
                                    {" p", kHoldCursor},
                                    {"5", cp437::toUtf8(0x19)},
                                    {kFifteenAreas, "FINAL SCORE:"},
                                    {" q", ""}},
                                   kWholeGame));
    std::vector<std::optional<int>> statuses(games.size());
    testing::waitForAll(
        all,
        [&] {
            bool allEnded = true;
            for (std::size_t i = 0; i < games.size(); ++i) {
                statuses[i] = games[i]->waitForExit(0ms);
                allEnded = allEnded && statuses[i].has_value();
            }
            return allEnded;
        },
        kWholeGame);

    for (std::size_t i = 0; i < games.size(); ++i) {
        SCOPED_TRACE(terms[i]);
        PtyProcess& game = *games[i];
        EXPECT_EQ(testing::exitStatusWithin(game, 0ms), 0) << game.errors();
        testing::expectHandedBack(game, before);

        const TerminalOutputParser output(game.pty().output());
        const std::string& text = output.text();
        for (const char* firstLine :
             {"Brallenquistmore Vorlask Instructions:", "Once Roll 3 is finished,",
              "Scoring rubric:", "Vorlask Section"}) {
            EXPECT_NE(text.find(firstLine), std::string::npos) << firstLine;
        }
        for (const std::uint8_t code :
             {0x18, 0x19, 0xB3, 0xC4, 0xDA, 0xBF, 0xC0, 0xD9, 0xC3, 0xB4, 0xBA,
              0xCD, 0xC9, 0xBB, 0xC8, 0xBC, 0xC7, 0xB6, 0xDF, 0xDC, 0xFE}) {
            EXPECT_NE(text.find(cp437::toUtf8(code)), std::string::npos)
                << "glyph " << cp437::toUtf8(code) << " (code " << int(code) << ") not shown";
        }
        // Full blocks are blanks on their colour, but light blue is no background of 8 colours.
        EXPECT_EQ(text.find(cp437::toUtf8(0xDB)) != std::string::npos, !sixteenColours[i]);
        // A glyph the terminal could not show would have become a question mark.
        EXPECT_EQ(text.find('?'), std::string::npos);

        std::map<PcColours, Sighting> firstOfColours;
        for (const Sighting& sighting : sightings(output)) {
            SCOPED_TRACE(sighting.what);
            ASSERT_TRUE(sighting.rendition.has_value()) << "not found in one rendition";
            EXPECT_EQ(*sighting.rendition, usualRendition(sighting.colours, sixteenColours[i]))
                << describe(*sighting.rendition);
            const auto [first, isNew] = firstOfColours.emplace(sighting.colours, sighting);
            if (!isNew) {
                EXPECT_EQ(*sighting.rendition, *first->second.rendition)
                    << describe(*sighting.rendition) << " against "
                    << describe(*first->second.rendition) << " for " << first->second.what;
            }
        }
        for (const auto& [colours, a] : firstOfColours) {
            for (const auto& [otherColours, b] : firstOfColours) {
                if (colours < otherColours) {
                    EXPECT_NE(*a.rendition, *b.rendition)
                        << a.what << " and " << b.what << " look alike: " << describe(*a.rendition);
                }
            }
        }
        std::printf("[ measured ] %s: %zu bytes for the whole session, %zu colour pairs seen\n",
                    terms[i], game.pty().output().size(), firstOfColours.size());
    }
}

TEST(GameOnPty, ShowsTheFinalScoreWhenAKeyCameWithTheLastLetter) {
    auto game = startGame(kFastGame, "xterm-256color");
    ASSERT_TRUE(testing::waitForAll(
        {game.get()}, [&] { return game->pty().output().find(kTitleShown) != std::string::npos; },
        10s));
    // The last area's letter and the next key in one burst, as a player tapping twice.
    ASSERT_TRUE(testing::playSteps(
        {game.get()}, {{"p", kHoldCursor}, {kFifteenAreas + "x", kTitleShown}}, kWholeGame));
    EXPECT_NE(TerminalOutputParser(game->pty().output()).text().find("FINAL SCORE:"),
              std::string::npos);
    game->pty().type("q");
    EXPECT_EQ(testing::exitStatusWithin(*game, kWholeGame), 0) << game->errors();
}

}  // namespace
}  // namespace vorlask
