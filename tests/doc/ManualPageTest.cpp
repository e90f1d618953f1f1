/*
 * Holds the manual page to what the program does, by parsing the page's source and comparing it
 * with the running code. tableRows() pulls out one table by its heading; the bonus test turns its
 * rows into bands and plays every total through the scoring code, and the area test looks for each
 * label on a drawn board. The option test reads the page itself and checks it against the usage
 * text. A change to bonuses, board labels or options therefore needs the same change in the
 * manual, in the exact form parsed here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/CommandLine.h"
#include "scoring/CategoryRules.h"
#include "scoring/CategorySelection.h"
#include "scoring/ScoreBoard.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/TestConsole.h"

namespace vorlask {
namespace {

// The highest Basic Section total there is: five of each face.
constexpr int kHighestBasicTotal = 5 * (1 + 2 + 3 + 4 + 5 + 6);

struct BonusBand {
    int lowest;
    std::optional<int> highest;  // none: "or more"
    int bonus;
};

// The rows of the manual's table under the heading row, without its rules.
std::vector<std::string> tableRows(const std::string& heading) {
    // A page that does not open, or lacks the heading, gives no rows; the callers' checks on the
    // row count turn that into a failure.
    std::ifstream page(VORLASK_MANUAL_PAGE);
    std::vector<std::string> rows;
    std::string line;
    bool inTable = false;
    while (std::getline(page, line)) {
        if (line == heading) {
            inTable = true;
        } else if (inTable && line == ".TE") {
            // Ends at the first table end after the heading, so later tables add nothing.
            break;
        } else if (inTable && line != "_") {
            rows.push_back(line);
        }
    }
    return rows;
}

// The rows of the bonus table: "63 to 71|35" or "79 or more|75".
std::vector<BonusBand> bonusBandsOfManual() {
    std::vector<BonusBand> bands;
    for (const std::string& line : tableRows("Basic Section total|Bonus")) {
        const auto bar = line.find('|');
        if (bar == std::string::npos) {
            ADD_FAILURE() << "a row without a bonus: " << line;
            continue;
        }
        std::istringstream totals(line.substr(0, bar));
        BonusBand band{};
        std::string word;
        // "63 to 71" reads as 63, "to" and then 71; "79 or more" reads as 79 and "or", which
        // leaves highest empty.
        totals >> band.lowest >> word;
        if (word == "to") {
            int highest = 0;
            totals >> highest;
            band.highest = highest;
        } else {
            std::string more;
            totals >> more;
            EXPECT_EQ(word + " " + more, "or more") << line;
        }
        // Reaching the end of the text is no failure in itself; only a number or word that could
        // not be read sets fail().
        EXPECT_FALSE(totals.fail()) << "unreadable totals: " << line;
        band.bonus = std::stoi(line.substr(bar + 1));
        bands.push_back(band);
    }
    return bands;
}

// Gets the bonus from the real scoring code, on a fresh game for each call so that no score
// carries over.
int bonusOfGame(int basicTotal) {
    testing::TestConsole t;
    t.console.setMode(80, 25);
    CategoryRules rules(t.state, t.console);
    CategorySelection selection(t.state, t.console, rules);
    // As many points in each area as the total allows, Sixes first, within each area's most.
    int left = basicTotal;
    for (int face = 6; face >= 1; --face) {
        // A total of 70 gives 30 to F, 25 to E, the remaining 15 to D and 0 to C, B and A.
        const int score = std::min(left, 5 * face);
        t.state.category(static_cast<char>('A' + face - 1)).score =
            static_cast<std::int16_t>(score);
        left -= score;
    }
    selection.updateTotals();
    // Confirms that the whole total was placed; one above 105 would leave points over.
    EXPECT_EQ(t.state.scoreSheet.basicTotal, basicTotal);
    return t.state.scoreSheet.bonus;
}

TEST(ManualPage, BonusBandsAreTheGamesForEveryBasicTotal) {
    const std::vector<BonusBand> bands = bonusBandsOfManual();
    // Must stop the test on a mismatch, since front() and back() need a band to exist.
    ASSERT_EQ(bands.size(), 4u) << "the bonus table of " << VORLASK_MANUAL_PAGE;
    EXPECT_EQ(bands.front().lowest, 0);
    EXPECT_FALSE(bands.back().highest.has_value());
    for (std::size_t n = 0; n + 1 < bands.size(); ++n) {
        ASSERT_TRUE(bands[n].highest.has_value());
        // Bands must join up: one ending at 71 needs the next to start at 72. With the first
        // starting at 0, the loop below then meets each total up to 105 once.
        EXPECT_EQ(*bands[n].highest + 1, bands[n + 1].lowest) << "a gap or overlap of bands";
    }
    for (const BonusBand& band : bands) {
        const int highest = band.highest.value_or(kHighestBasicTotal);
        for (int total = band.lowest; total <= highest; ++total) {
            EXPECT_EQ(bonusOfGame(total), band.bonus) << "Basic Section total " << total;
        }
    }
}

// Each area of the scoring table as the board labels it, A to O in order.
TEST(ManualPage, NamesEachAreaAsTheBoardShowsIt) {
    testing::TestConsole t;
    t.console.setMode(80, 25);
    ScoreBoard(t.console).drawBoard();
    std::string board;
    for (int row = 1; row <= Screen::kRows; ++row) {
        // The line end keeps a label from matching across two rows.
        board += testing::rowText(t.screen, row) + "\n";
    }
    const std::vector<std::string> rows = tableRows("Area|Points|Scores when");
    ASSERT_EQ(rows.size(), 15u) << "the area table of " << VORLASK_MANUAL_PAGE;
    for (std::size_t n = 0; n < rows.size(); ++n) {
        const std::string label = rows[n].substr(0, rows[n].find('|'));
        EXPECT_EQ(label.substr(0, 2), std::string(1, static_cast<char>('A' + n)) + ".");
        // The spaces on both sides make the whole label match, not just the start of a longer one.
        EXPECT_NE(board.find(" " + label + " "), std::string::npos) << label;
    }
}

// Each option that --help lists, as the manual's options list it: "--screen-reader" is
// ".B \-\-screen\-reader" there.
TEST(ManualPage, DescribesEveryOptionOfTheUsage) {
    std::ifstream page(VORLASK_MANUAL_PAGE);
    std::vector<std::string> described;
    bool inOptions = false;
    for (std::string line; std::getline(page, line);) {
        if (line.starts_with(".SH")) {
            // Any other section heading switches this off again, so bold lines elsewhere do not
            // count as options.
            inOptions = line == ".SH OPTIONS";
        } else if (inOptions && line.starts_with(".B ")) {
            described.push_back(line.substr(3));
        }
    }
    std::istringstream usage(usageText());
    int options = 0;
    for (std::string line; std::getline(usage, line);) {
        if (!line.starts_with("  --")) {
            continue;
        }
        // In "  --help  text" the first space after the option is at 8, and 8 - 2 gives the 6
        // characters of "--help".
        std::string option = line.substr(2, line.find(' ', 2) - 2);
        std::string escaped;
        for (const char c : option) {
            escaped += c == '-' ? std::string("\\-") : std::string(1, c);
        }
        ++options;
        EXPECT_NE(std::find(described.begin(), described.end(), escaped), described.end())
            << option;
    }
    // Without this, a usage text whose layout changed would yield no options and the test would
    // pass having compared nothing.
    EXPECT_GE(options, 3) << "--screen-reader, --help and --version";
}

}  // namespace
}  // namespace vorlask
