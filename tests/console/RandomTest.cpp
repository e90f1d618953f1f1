/*
 * Checks the random numbers for range and even spread, and that a reseed mixes the seed into the
 * generator's state instead of replacing it.
 */
#include "console/Xoshiro128.h"

#include <gtest/gtest.h>

#include <array>

namespace vorlask {
namespace {

TEST(Xoshiro128, DrawsLieInZeroToOneAndFillTheRangeEvenly) {
    Xoshiro128 random;
    std::array<int, 10> buckets{};
    constexpr int kDraws = 100000;
    for (int i = 0; i < kDraws; ++i) {
        const float x = random.next();
        ASSERT_GE(x, 0.0f);
        ASSERT_LT(x, 1.0f);
        // A draw of 0.37 falls in bucket 3. The assertions above keep the index within 0 to 9.
        ++buckets[static_cast<std::size_t>(x * 10)];
    }
    for (const int count : buckets) {
        // Allows 1000 either way around 10000, about ten standard deviations, so chance alone will
        // hardly fail it.
        EXPECT_NEAR(count, kDraws / 10, kDraws / 100);
    }
}

TEST(Xoshiro128, NextDrawAfterAReseedDependsOnTheSeedAndOnEarlierDraws) {
    Xoshiro128 a;
    Xoshiro128 b;
    a.reseed(100.25);
    b.reseed(100.30);
    EXPECT_NE(a.next(), b.next()) << "the seed matters";

    Xoshiro128 fresh;
    Xoshiro128 used;
    used.next();
    fresh.reseed(100.25);
    used.reseed(100.25);
    EXPECT_NE(fresh.next(), used.next()) << "the earlier draws matter";

    Xoshiro128 same1;
    Xoshiro128 same2;
    same1.reseed(7.5);
    same2.reseed(7.5);
    EXPECT_EQ(same1.next(), same2.next()) << "the same history gives the same draw";
}

}  // namespace
}  // namespace vorlask
