#include "platform/TimedWorker.h"

#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <thread>

TEST(TimedWorker, RunsWorkByDueTimeThenPostingOrderAndDropsWhatIsLeft) {
    std::mutex mutex;
    std::string order;
    std::atomic<int> done = 0;
    auto start = std::chrono::steady_clock::now();
    {
        TimedWorker worker;
        auto add = [&](char c) {
            return [&, c] {
                EXPECT_TRUE(worker.OnWorkerThread());
                std::lock_guard lock(mutex);
                order.push_back(c);
                ++done;
            };
        };
        worker.Post(0.05, add('c'));
        worker.Post(0, add('a'));
        worker.Post(0, add('b'));
        worker.Post(60, add('x')); // never: the worker goes first
        while (done < 3) {
            std::this_thread::yield();
        }
        EXPECT_FALSE(worker.OnWorkerThread());
    }
    EXPECT_EQ(order, "abc");
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
}

// Posts that grow the queue while the worker waits for its earliest job move that job in
// memory; the wait must not go on reading it where it was (AddressSanitizer sees that).
TEST(TimedWorker, PostsWhileItWaitsDoNotDisturbTheWait) {
    std::atomic<int> done = 0;
    TimedWorker worker;
    worker.Post(60, [] {});
    std::this_thread::sleep_for(std::chrono::milliseconds(20)); // waiting for that one now
    for (int k = 0; k < 64; ++k) {
        worker.Post(30, [] {});
    }
    worker.Post(0, [&] { ++done; });
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (done == 0 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::yield();
    }
    EXPECT_EQ(done, 1);
}
