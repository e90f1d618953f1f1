/*
 * Checks how utterances become printed text when the line end after the keys is held back. next()
 * leaves the cursor at the keys, and the line end owed there is paid by the following next() or by
 * close(). One test joins these pieces and compares them with the full lines, the other follows
 * again() through its states.
 */
#include "console/PlainLines.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vorlask {
namespace {

const std::vector<Utterance> kUtterances = {
    {{"Brallenquistmore Vorlask", "Press P to Play"}, "Keys: P play, H help, Q quit."},
    {{"Die 2: 4 green, not held."}, "Keys: 4 and 6 move."},
    {{"Nothing to press."}, ""},
    {{}, "Keys: any key title."},
};

TEST(PlainLines, PrintsExactlyTheLinesOfEachUtteranceWithTheCursorLeftAtTheKeys) {
    PlainLines lines;
    std::string printed;
    std::string expected;
    for (const Utterance& utterance : kUtterances) {
        printed += lines.next(utterance);
        expected += linesOf(utterance);
        if (!utterance.keys.empty()) {
            EXPECT_TRUE(printed.ends_with(utterance.keys)) << printed;
        } else {
            EXPECT_TRUE(printed.ends_with("\n")) << printed;
        }
    }
    printed += lines.close();
    EXPECT_EQ(printed, expected);
    EXPECT_EQ(lines.close(), "") << "the line end is owed once";
}

TEST(PlainLines, SaysTheKeysAgainOnALineOfTheirOwn) {
    PlainLines lines;
    EXPECT_EQ(lines.again(), "");
    lines.next(kUtterances[1]);
    EXPECT_EQ(lines.close(), "\n");
    EXPECT_EQ(lines.again(), "Keys: 4 and 6 move.");
    // The leading line end closes the keys line that again() left open.
    EXPECT_EQ(lines.next(kUtterances[2]), "\nNothing to press.\n");
    EXPECT_EQ(lines.again(), "") << "no keys apply";
}

}  // namespace
}  // namespace vorlask
