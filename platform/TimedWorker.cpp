/*
 * Post turns a delay into a due time and pushes the job onto a heap; Loop, or Advance in the
 * browser build, pops the front job once it is due and calls it. In the threaded build the mutex
 * guards the heap, the order counter and the stop flag, and wake makes Loop look at them again.
 */
#include "platform/TimedWorker.h"

#include <algorithm>

namespace {
// The heap functions keep the greatest element in front, so ranking by "later" brings the earliest
// job there. At equal due times, order 3 counts as later than order 2.
template <typename Job> bool Later(const Job& a, const Job& b) {
    return a.due != b.due ? a.due > b.due : a.order > b.order;
}
} // namespace

#ifdef __EMSCRIPTEN__
TimedWorker::TimedWorker() = default;

TimedWorker::~TimedWorker() = default;

void TimedWorker::Post(double delaySeconds, std::function<void()> work) {
    const auto due = now + std::chrono::duration_cast<Clock::duration>(
                               std::chrono::duration<double>(std::max(0.0, delaySeconds)));
    jobs.push_back({due, nextOrder++, std::move(work)});
    std::push_heap(jobs.begin(), jobs.end(), Later<Job>);
}

void TimedWorker::Advance(double seconds) {
    now += std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(std::max(0.0, seconds)));
    while (!jobs.empty() && jobs.front().due <= now) {
        std::pop_heap(jobs.begin(), jobs.end(), Later<Job>);
        std::function<void()> work = std::move(jobs.back().work);
        jobs.pop_back();
        // The job has already left the heap, so it may call Post; one posted here with zero delay
        // runs in this same loop.
        work();
    }
}
#else
TimedWorker::TimedWorker() {
    thread = std::thread([this] { Loop(); });
}

TimedWorker::~TimedWorker() {
    {
        // Held so that stop cannot change between Loop's check and its wait, which would lose the
        // wake-up.
        std::lock_guard lock(mutex);
        stop = true;
    }
    wake.notify_all();
    thread.join();
}

void TimedWorker::Post(double delaySeconds, std::function<void()> work) {
    const auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(std::max(0.0, delaySeconds)));
    {
        std::lock_guard lock(mutex);
        jobs.push_back({due, nextOrder++, std::move(work)});
        std::push_heap(jobs.begin(), jobs.end(), Later<Job>);
    }
    wake.notify_all();
}

void TimedWorker::Loop() {
    std::unique_lock lock(mutex);
    while (!stop) {
        if (jobs.empty()) {
            wake.wait(lock);
            continue;
        }
        // A copy: the wait reads the time again after waking, and a Post meanwhile may have
        // moved the job it belongs to.
        if (const Clock::time_point due = jobs.front().due; due > Clock::now()) {
            wake.wait_until(lock, due);
            continue;
        }
        std::pop_heap(jobs.begin(), jobs.end(), Later<Job>);
        std::function<void()> work = std::move(jobs.back().work);
        jobs.pop_back();
        // Work runs unlocked so that it can call Post itself without deadlock.
        lock.unlock();
        work();
        lock.lock();
    }
}
#endif
