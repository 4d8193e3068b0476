/*
 * Post fills one vector under the lock; Drain swaps it out and runs it unlocked, so work may
 * itself call Post without deadlock.
 */
#include "platform/MainThreadQueue.h"

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex);
    pending.push_back(std::move(work));
}

std::size_t MainThreadQueue::Drain() {
    {
        std::lock_guard lock(mutex);
        if (pending.empty()) {
            return 0;
        }
        running.swap(pending);
    }
    for (auto& work : running) {
        work();
    }
    const std::size_t count = running.size();
    // The next swap makes this vector `pending`, so it must be empty.
    running.clear();
    return count;
}

bool MainThreadQueue::Empty() const {
    std::lock_guard lock(mutex);
    return pending.empty();
}
