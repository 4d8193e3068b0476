/*
 * Runs a queue of rising numbers through many rounds of taking and giving back, and checks that
 * they come out in the order they went in.
 */
#include "board/IdleQueue.h"

#include <gtest/gtest.h>

TEST(IdleQueue, StaysFirstInFirstOutWhileCyclingAndGrowing) {
    IdleQueue<int> queue;
    int next = 0;
    int expected = 0;
    for (int i = 0; i < 5; ++i) {
        queue.push_back(next++);
    }
    for (int round = 0; round < 1000; ++round) {
        // Take some, give back more now and then, as a pool does between levels.
        const int take = 1 + round % 4;
        for (int i = 0; i < take && !queue.empty(); ++i) {
            ASSERT_EQ(queue.front(), expected++);
            queue.pop_front();
        }
        // One extra every seventh round grows the queue from 5 entries to 148.
        for (int i = 0; i < take + (round % 7 == 0 ? 1 : 0); ++i) {
            queue.push_back(next++);
        }
        // next counts the numbers pushed and expected those popped, so the difference is the size.
        ASSERT_EQ(static_cast<int>(queue.size()), next - expected);
    }
    std::vector<int> rest(queue.begin(), queue.end());
    ASSERT_FALSE(rest.empty());
    EXPECT_EQ(rest.front(), expected);
    EXPECT_EQ(rest.back(), next - 1);
}
