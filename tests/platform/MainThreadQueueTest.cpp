/*
 * Checks that posted work waits for Drain, runs there in posting order, and is not lost when
 * several threads post at once.
 */
#include "platform/MainThreadQueue.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

TEST(MainThreadQueue, RunsPostedWorkInOrderOnDrainAndDefersWorkPostedWhileDraining) {
    MainThreadQueue queue;
    std::vector<int> ran;
    queue.Post([&] {
        ran.push_back(1);
        queue.Post([&] { ran.push_back(3); });
    });
    queue.Post([&] { ran.push_back(2); });

    // Work 3 is posted while work 1 runs, so this drain counts 2 and leaves it for the next.
    EXPECT_EQ(queue.Drain(), 2u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(queue.Empty());
}

TEST(MainThreadQueue, WorkFromManyThreadsAllArrives) {
    MainThreadQueue queue;
    int total = 0; // touched only on this thread, by the drained work
    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t) {
        posters.emplace_back([&queue, &total] {
            for (int i = 0; i < 1000; ++i) {
                queue.Post([&total] { ++total; });
            }
        });
    }
    // Ends only once 4 x 1000 pieces have run, so lost work shows as a hang, not a failed check.
    while (total < 4000) {
        queue.Drain();
    }
    for (auto& poster : posters) {
        poster.join();
    }
    // Work that ran twice would push the total past 4000 here.
    queue.Drain();
    EXPECT_EQ(total, 4000);
}
