/*
 * Checks how much of a screen the tracker reports as changed, and which cells it hands over, after
 * one change to a screen that was already presented. Each case starts from the letters AB at row
 * 2, takes the whole picture once, applies its change, then asks for the extent before taking
 * again. The order matters, since taking marks everything as shown and a later question about the
 * extent would get kNone.
 */
#include "console/ChangeTracker.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/Screen.h"

namespace vorlask {
namespace {

using Extent = ChangeTracker::Extent;

struct Sent {
    int row;
    int column;
    Cell cell;
    friend bool operator==(const Sent&, const Sent&) = default;
};

// A screen already presented once, then changed by `change`.
struct Case {
    const char* name;
    std::function<void(Screen&, ChangeTracker&)> change;
    // Tells how much has to be looked at, not how much differs: kCells may go with an empty list
    // of sent cells.
    Extent extent;
    std::vector<Sent> sent;  // only checked when the extent is not kWhole
};

// Collects what the tracker hands to its callback, in the order it comes. The comparison with the
// expected list is therefore one of order as well as content.
std::vector<Sent> take(ChangeTracker& tracker, const Screen& screen) {
    std::vector<Sent> sent;
    tracker.take(screen, [&](int row, int column, const Cell& cell) {
        sent.push_back({row, column, cell});
    });
    return sent;
}

TEST(ChangeTracker, SendsWhatChangedSinceTheLastPresentAndNothingElse) {
    const std::vector<Case> cases = {
        {"nothing", [](Screen&, ChangeTracker&) {}, Extent::kNone, {}},
        {"a cursor move", [](Screen& s, ChangeTracker&) { s.moveCursor(9, 9); }, Extent::kNone, {}},
        {"one glyph",
         [](Screen& s, ChangeTracker&) {
             s.setColour(14, 1);
             s.moveCursor(3, 5);
             s.printCodesInline("\xDB");
         },
         Extent::kCells,
         {{3, 5, Cell{0xDB, 14, 1}}}},
        {"the same glyph again",
         [](Screen& s, ChangeTracker&) {
             // Column 2 of row 2 already holds the B, so the cell is written but looks the same,
             // and nothing is sent.
             s.moveCursor(2, 2);
             s.printCodesInline("B");
         },
         Extent::kCells,
         {}},
        {"another blank on the same background",
         [](Screen& s, ChangeTracker&) {
             s.setColour(12, 0);
             s.moveCursor(7, 7);
             // Codes 0 and 255 show as blanks just like the space, and the new foreground cannot
             // be seen on a blank. The string is built from single characters because a literal
             // would end at the zero.
             s.printCodesInline(std::string{'\0', '\xFF'});
         },
         Extent::kCells,
         {}},
        {"a blank on another background",
         [](Screen& s, ChangeTracker&) {
             // Here the background differs from the black that was shown, so even a blank has to
             // be sent.
             s.setColour(7, 4);
             s.moveCursor(7, 80);
             s.printCodesInline(" ");
         },
         Extent::kCells,
         {{7, 80, Cell{' ', 7, 4}}}},
        {"clear", [](Screen& s, ChangeTracker&) { s.clear(); }, Extent::kWhole, {}},
        {"a mode switch", [](Screen& s, ChangeTracker&) { s.setMode(40, 25); }, Extent::kWhole, {}},
        // Blanked and drawn again as it was: nothing a host shows has to change.
        {"clear, then the same picture",
         [](Screen& s, ChangeTracker&) {
             s.clear();
             s.moveCursor(2, 1);
             s.printCodesInline("AB");
         },
         Extent::kNone,
         {}},
        {"a mode switch and back, then the same picture",
         [](Screen& s, ChangeTracker&) {
             s.setMode(40, 25);
             s.setMode(80, 25);
             s.clear();
             s.moveCursor(2, 1);
             s.printCodesInline("AB");
         },
         Extent::kNone,
         {}},
        {"clear, then the picture with one cell changed",
         [](Screen& s, ChangeTracker&) {
             // One differing cell is enough for kWhole here: after a clear the tracker does not
             // fall back to sending single cells.
             s.clear();
             s.moveCursor(2, 1);
             s.printCodesInline("AC");
         },
         Extent::kWhole,
         {}},
        {"forgetting", [](Screen&, ChangeTracker& t) { t.forget(); }, Extent::kWhole, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen screen;
        screen.moveCursor(2, 1);
        screen.printCodesInline("AB");
        ChangeTracker tracker;
        // A new tracker has presented nothing, so even its first picture counts as wholly changed.
        ASSERT_EQ(tracker.extentOf(screen), Extent::kWhole) << "nothing was shown yet";
        take(tracker, screen);

        c.change(screen, tracker);
        EXPECT_EQ(tracker.extentOf(screen), c.extent);
        const std::vector<Sent> sent = take(tracker, screen);
        if (c.extent == Extent::kWhole) {
            // The width is read after the change, so the switch to 40 columns expects half as many
            // cells as the clear does.
            EXPECT_EQ(sent.size(), static_cast<std::size_t>(Screen::kRows * screen.columns()));
        } else {
            EXPECT_EQ(sent, c.sent);
        }
        EXPECT_EQ(tracker.extentOf(screen), Extent::kNone) << "all of it counts as shown";
    }
}

}  // namespace
}  // namespace vorlask
