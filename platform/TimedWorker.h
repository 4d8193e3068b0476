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
// In the browser, which has no thread to spare, the work runs in the frames instead, on a
// clock the game's frames move on (Advance).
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
#ifdef __EMSCRIPTEN__
    // Moves the clock on by a frame's `seconds` and runs the work that came due.
    void Advance(double seconds);
#endif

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
#ifdef __EMSCRIPTEN__
    Clock::time_point now{}; // the frames' clock
#endif
    std::thread thread;
};
