// The tests' model of what a terminal shows, which the tests of the mouse read the game by.

#include "tests/pty/TerminalScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorlask {
namespace {

using testing::TerminalScreen;

TEST(TerminalScreen, FollowsWhatCursesSendsToPutTextInItsPlace) {
    struct Case {
        const char* name;
        std::string bytes;
        int row;  // where the first five cells of a row (from 0) are looked at
        std::string shown;
    };
    const Case cases[] = {
        {"addressed", "\x1b[2;3Hab", 1, "  ab "},
        {"addressed by row and column apart", "\x1b[3d\x1b[4Gx", 2, "   x "},
        {"moved by steps", "\x1b[2;2H\x1b[1B\x1b[2Cx\b\by\x1b[1Az", 2, "  yx "},
        {"one column a character", "\x1b[H\xe2\x86\x91\xe2\x96\xa0x", 0, "↑■x  "},
        {"erased to the end of the row", "\x1b[Habcde\x1b[1;3H\x1b[K", 0, "ab   "},
        {"erased to the cursor", "\x1b[Habcde\x1b[1;3H\x1b[1K", 0, "   de"},
        {"characters erased", "\x1b[Habcde\x1b[1;2H\x1b[2X", 0, "a  de"},
        {"the whole screen erased", "\x1b[Habc\x1b[2J", 0, "     "},
        {"wrapped at the end of a row", "\x1b[1;10Habc", 1, "bc   "},
        {"a carriage return and a line feed", "\x1b[Hab\r\ncd", 1, "cd   "},
        {"colours and the character set changed, nothing shown",
         "\x1b[H\x1b(B\x1b[m\x1b[0;1;7mab\x0f", 0, "ab   "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TerminalScreen screen(3, 10);
        // In two pieces, cut anywhere: a sequence or a character is finished by the next.
        for (std::size_t cut = 0; cut <= c.bytes.size(); ++cut) {
            TerminalScreen pieces(3, 10);
            pieces.feed(c.bytes.substr(0, cut));
            pieces.feed(c.bytes.substr(cut));
            EXPECT_EQ(pieces.text(c.row, 0, 5), c.shown) << "cut at " << cut;
        }
        screen.feed(c.bytes);
        EXPECT_EQ(screen.unfollowed(), std::vector<std::string>{});
    }
}

TEST(TerminalScreen, FindsTextsByCellsAndTellsWhatItCannotFollow) {
    TerminalScreen screen(4, 20);
    screen.feed("\x1b[3;5H\xe2\x86\x93 Press P\x1b[?1000h\x1b[?1006h\x1b[?1006l");
    EXPECT_EQ(screen.find("Press P"), (TerminalScreen::Place{2, 6}));
    EXPECT_EQ(screen.find("Press Q"), TerminalScreen::Place{});
    EXPECT_EQ(screen.privateModes(), (std::set<int>{1000}));
    screen.feed("\x1b[2L\x1b(0\x0e");
    EXPECT_EQ(screen.unfollowed(), (std::vector<std::string>{"\x1b[2L", "\x1b(0", "\x0e"}));
}

}  // namespace
}  // namespace vorlask
