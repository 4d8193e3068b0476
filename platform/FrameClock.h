#pragma once

#include <cstdint>

// The frame's time: seconds of the last frame and the time since start.
struct FrameClock {
    float deltaTime = 0;
    double time = 0;
    std::uint64_t frameCount = 0;

    void Advance(float seconds) {
        deltaTime = seconds;
        time += seconds;
        ++frameCount;
    }
};
