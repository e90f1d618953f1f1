/*
 * Runs consoleTextOf over a table of UTF-8 texts and compares the UTF-16 it returns.
 */
#include "console/windows/ConsoleText.h"

#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace vorlask {
namespace {

struct TextCase {
    std::string_view name;
    std::string_view utf8;
    std::u16string_view expected;
};

// A last line without a line feed gains no ending. The malformed literal is split because "\xffb"
// would read as one hex escape; each bad byte becomes U+FFFD.
const TextCase kTextCases[] = {
    {"plain lines", "Die 1 held.\nKeys: P play.", u"Die 1 held.\r\nKeys: P play."},
    {"an empty line", "\n\n", u"\r\n\r\n"},
    {"beyond ASCII", "caf\xc3\xa9 \xe2\x86\x91", u"caf\u00e9 \u2191"},
    {"beyond the first plane", "\xf0\x9f\x8e\xb2", u"\xd83c\xdfb2"},
    {"no character",
     "a\xff"
     "b\xc3",
     u"a\ufffdb\ufffd"},
};

TEST(ConsoleText, EachLineEndsWithACarriageReturnAndLineFeedInUtf16) {
    for (const TextCase& c : kTextCases) {
        EXPECT_EQ(consoleTextOf(c.utf8), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace vorlask
