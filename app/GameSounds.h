#pragma once

#include "platform/AudioClip.h"

#include <vector>

// The game's clips, synthesised at start-up: one music loop and the 14 numbered effects.
class GameSounds {
public:
    static constexpr int kEffectCount = 14;

    explicit GameSounds(int sampleRate);

    std::vector<const AudioClip*> Music() const;
    std::vector<const AudioClip*> Effects() const;

private:
    std::vector<AudioClip> music;
    std::vector<AudioClip> effects;
};
