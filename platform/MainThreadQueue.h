#pragma once

#include <functional>
#include <mutex>
#include <vector>

// Work posted from other threads (ad notifications, finished web requests), run on the
// game's thread at the start of the next frame, in posting order.
class MainThreadQueue {
public:
    void Post(std::function<void()> work);
    // Post as a function of its own, for code that knows nothing of the queue.
    std::function<void(std::function<void()>)> Poster() {
        return [this](std::function<void()> work) { Post(std::move(work)); };
    }
    // Runs what was posted before the call; work posted while draining waits for the next.
    std::size_t Drain();
    bool Empty() const;

private:
    mutable std::mutex mutex;
    std::vector<std::function<void()>> pending;
    std::vector<std::function<void()>> running;
};
