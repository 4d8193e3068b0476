#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A thread of its own that runs posted work once its time has come: earliest first, and work
// due at the same moment in posting order. Work still waiting when it is destroyed is dropped.
class TimedWorker {
public:
    using Clock = std::chrono::steady_clock;

    TimedWorker();
    ~TimedWorker();
    TimedWorker(const TimedWorker&) = delete;
    TimedWorker& operator=(const TimedWorker&) = delete;

    // Any thread may post.
    void Post(double delaySeconds, std::function<void()> work);
    bool OnWorkerThread() const { return std::this_thread::get_id() == thread.get_id(); }

private:
    struct Job {
        Clock::time_point due;
        std::uint64_t order;
        std::function<void()> work;
    };
    void Loop();

    std::mutex mutex;
    std::condition_variable wake;
    std::vector<Job> jobs; // a heap, earliest on top
    std::uint64_t nextOrder = 0;
    bool stop = false;
    std::thread thread;
};
