#pragma once

#include "platform/AudioClip.h"
#include "settings/SoundEffect.h"

#include <cstddef>
#include <vector>

class SoundManger;

// The game's clips, synthesised at start-up: one music loop and the 14 numbered effects.
// 0 a chapter opens, 1 a button, 2 a letter joins the word, 3 a letter is taken back,
// 4 a soft pop, 5 a low swell, 6 to 10 the combo chimes rising with the count (10 also
// rings as each letter of a found word appears), 11 coins, 12 the win fanfare,
// 13 a wrong word.
class GameSounds {
public:
    static constexpr int kEffectCount = EffectCount;
    // Letter ticks climb a pentatonic scale this many steps before they stay on the top one.
    static constexpr std::size_t kTickSteps = 10;

    explicit GameSounds(int sampleRate);

    std::vector<const AudioClip*> Music() const;
    std::vector<const AudioClip*> Effects() const;

    // Tunes effects 2 and 3 to the word being formed: with `selected` letters chosen, the
    // next letter ticks one step above the last, and taking one back sounds the step of the
    // letter that is then last. Call before the frame's input step.
    void TuneLetterTicks(SoundManger& sounds, std::size_t selected) const;
    const AudioClip* LetterTick(std::size_t step) const;
    const AudioClip* TakeBack(std::size_t step) const;

private:
    std::vector<AudioClip> music;
    std::vector<AudioClip> effects;
    std::vector<AudioClip> ticks;
    std::vector<AudioClip> takeBacks;
};
