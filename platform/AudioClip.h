#pragma once

#include <string>
#include <vector>

// A mono sound at the mixer's sample rate; the game synthesises its clips at start-up.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;

    double Length() const {
        return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0;
    }
};
