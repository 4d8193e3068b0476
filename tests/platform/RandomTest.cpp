/*
 * Checks that equal seeds give equal draws and that a range takes in its low end but not its high
 * end.
 */
#include "platform/Random.h"

#include <array>
#include <gtest/gtest.h>

TEST(Random, SameSeedSameDrawsAndEveryValueOfARangeComesUp) {
    Random a(42);
    Random b(42);
    std::array<int, 5> seen{};
    for (int i = 0; i < 1000; ++i) {
        const int draw = a.Range(0, 5);
        ASSERT_EQ(draw, b.Range(0, 5));
        ASSERT_GE(draw, 0);
        ASSERT_LT(draw, 5);
        ++seen[static_cast<std::size_t>(draw)];
    }
    // An even spread would give 200 apiece.
    for (int count : seen) {
        EXPECT_GT(count, 150);
    }
    EXPECT_EQ(a.Range(3, 3), 3);
    EXPECT_EQ(a.Range(-2, -1), -2);
}
