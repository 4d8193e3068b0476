#pragma once

#include "platform/MainThreadQueue.h"

#include <chrono>
#include <thread>

// Drains the queue as the frame loop would until `done` holds or `limit` has passed; true
// when it held.
template <typename Done>
bool PumpUntil(MainThreadQueue& queue, Done done,
               std::chrono::milliseconds limit = std::chrono::milliseconds(60000)) {
    const auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
        queue.Drain();
        if (done()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}
