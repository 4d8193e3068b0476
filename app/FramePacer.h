#pragma once

#include <cstdint>

// The frame loop's clock: holds each frame to its share of the display's period and
// measures the seconds the next frame hands the game.
class FramePacer {
public:
    // The display refreshes `refreshRate` times a second (at least 30 are assumed); the
    // first frame counts one period.
    void Start(int refreshRate);
    void BeginFrame();
    float Seconds() const { return seconds; }
    // Waits out the rest of the frame's share of the period (a twentieth of a second while
    // the window is minimised), then measures the frame for the next one.
    void EndFrame(bool minimised);

private:
    double period = 1.0 / 60;
    double frequency = 1;
    std::uint64_t last = 0;
    std::uint64_t frameStart = 0;
    float seconds = 1.0f / 60;
};
