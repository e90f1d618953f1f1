/*
 * Checks decimal() against fixed texts, including both ends of int, and against std::to_string
 * over a range around zero.
 */
#include "console/Decimal.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace vorlask {
namespace {

TEST(Decimal, WritesNumbersAsTheLibraryDoes) {
    struct Case {
        int value;
        const char* text;
    };
    for (const Case& c :
         {Case{0, "0"}, Case{7, "7"}, Case{10, "10"}, Case{63, "63"}, Case{375, "375"},
          Case{-5, "-5"}, Case{-100, "-100"}, Case{std::numeric_limits<int>::max(), "2147483647"},
          Case{std::numeric_limits<int>::min(), "-2147483648"}}) {
        EXPECT_EQ(decimal(c.value), c.text);
    }
    // Takes in one to four digits with both signs; ASSERT stops at the first mismatch instead of
    // reporting up to 2201.
    for (int value = -1100; value <= 1100; ++value) {
        ASSERT_EQ(decimal(value), std::to_string(value));
    }
}

}  // namespace
}  // namespace vorlask
