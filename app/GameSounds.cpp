#include "app/GameSounds.h"

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>

namespace {
constexpr float kTau = 2 * std::numbers::pi_v<float>;

float NoteHz(int semitonesFromA4) {
    return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

// A soft bell: a sine with a touch of its octave, a quick attack and an exponential decay.
void AddBell(AudioClip& clip, float startSeconds, float hz, float seconds, float gain) {
    const auto start = static_cast<std::size_t>(startSeconds * static_cast<float>(clip.sampleRate));
    const auto length = static_cast<std::size_t>(seconds * static_cast<float>(clip.sampleRate));
    if (clip.samples.size() < start + length) {
        clip.samples.resize(start + length, 0.0f);
    }
    for (std::size_t i = 0; i < length; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(clip.sampleRate);
        const float attack = std::min(1.0f, t / 0.004f);
        const float decay = std::exp(-t * 6.0f / seconds);
        const float tone = std::sin(kTau * hz * t) + 0.25f * std::sin(kTau * 2 * hz * t);
        clip.samples[start + i] += gain * attack * decay * tone;
    }
}

AudioClip Named(const std::string& name, int sampleRate) {
    AudioClip clip;
    clip.name = name;
    clip.sampleRate = sampleRate;
    return clip;
}

AudioClip Arpeggio(const std::string& name, int sampleRate, std::initializer_list<int> notes,
                   float step, float ring, float gain) {
    AudioClip clip = Named(name, sampleRate);
    float at = 0;
    for (int note : notes) {
        AddBell(clip, at, NoteHz(note), ring, gain);
        at += step;
    }
    return clip;
}

// A low, soft thud: a falling sine, never harsh.
AudioClip Thud(const std::string& name, int sampleRate) {
    AudioClip clip = Named(name, sampleRate);
    const auto length = static_cast<std::size_t>(0.22f * static_cast<float>(sampleRate));
    clip.samples.resize(length);
    float phase = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
        const float hz = 180.0f - 300.0f * t;
        phase += kTau * hz / static_cast<float>(sampleRate);
        clip.samples[i] =
            0.45f * std::exp(-t * 18.0f) * std::min(1.0f, t / 0.003f) * std::sin(phase);
    }
    return clip;
}

// A calm pad over a slow arpeggio, eight seconds that loop seamlessly.
AudioClip MusicLoop(const std::string& name, int sampleRate) {
    AudioClip clip = Named(name, sampleRate);
    const float seconds = 8.0f;
    clip.samples.assign(static_cast<std::size_t>(seconds * static_cast<float>(sampleRate)), 0.0f);
    const int chords[4][3] = {{-9, -5, -2}, {-14, -10, -7}, {-12, -9, -5}, {-7, -3, 0}};
    for (int c = 0; c < 4; ++c) {
        for (int voice = 0; voice < 3; ++voice) {
            const float hz = NoteHz(chords[c][voice]);
            const auto from = static_cast<std::size_t>(static_cast<float>(c) * 2.0f *
                                                       static_cast<float>(sampleRate));
            const auto length = static_cast<std::size_t>(2.0f * static_cast<float>(sampleRate));
            for (std::size_t i = 0; i < length; ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
                const float swell = std::sin(std::numbers::pi_v<float> * t / 2.0f);
                clip.samples[from + i] += 0.035f * swell * std::sin(kTau * hz * t);
            }
        }
        for (int n = 0; n < 4; ++n) {
            AddBell(clip, static_cast<float>(c) * 2.0f + static_cast<float>(n) * 0.5f,
                    NoteHz(chords[c][n % 3] + 12), 0.45f, 0.05f);
        }
    }
    clip.samples.resize(static_cast<std::size_t>(seconds * static_cast<float>(sampleRate)));
    return clip;
}
} // namespace

GameSounds::GameSounds(int sampleRate) {
    music.push_back(MusicLoop("music0", sampleRate));
    // Pentatonic steps for the letter ticks and the combo chimes.
    effects.push_back(
        Arpeggio("effect0", sampleRate, {-5, 2}, 0.06f, 0.25f, 0.3f));           // chapter opens
    effects.push_back(Arpeggio("effect1", sampleRate, {7}, 0.0f, 0.08f, 0.25f)); // button
    effects.push_back(Arpeggio("effect2", sampleRate, {3}, 0.0f, 0.12f, 0.3f));  // letter joins
    effects.push_back(
        Arpeggio("effect3", sampleRate, {0}, 0.0f, 0.12f, 0.25f)); // letter taken back
    effects.push_back(Arpeggio("effect4", sampleRate, {5}, 0.0f, 0.1f, 0.2f));
    effects.push_back(Arpeggio("effect5", sampleRate, {10}, 0.0f, 0.1f, 0.2f));
    effects.push_back(Arpeggio("effect6", sampleRate, {3, 10}, 0.07f, 0.35f, 0.3f));  // combo 0
    effects.push_back(Arpeggio("effect7", sampleRate, {5, 12}, 0.07f, 0.35f, 0.3f));  // combo 1
    effects.push_back(Arpeggio("effect8", sampleRate, {7, 15}, 0.07f, 0.35f, 0.3f));  // combo 2
    effects.push_back(Arpeggio("effect9", sampleRate, {10, 17}, 0.07f, 0.35f, 0.3f)); // combo 3
    effects.push_back(
        Arpeggio("effect10", sampleRate, {12, 19}, 0.07f, 0.35f, 0.3f)); // combo 4+, letters
    effects.push_back(Arpeggio("effect11", sampleRate, {15, 19, 22}, 0.045f, 0.2f, 0.22f)); // coins
    effects.push_back(Arpeggio("effect12", sampleRate, {3, 7, 10, 15}, 0.14f, 0.6f, 0.3f)); // win
    effects.push_back(Thud("effect13", sampleRate)); // wrong word
}

std::vector<const AudioClip*> GameSounds::Music() const {
    std::vector<const AudioClip*> clips;
    for (const auto& clip : music) {
        clips.push_back(&clip);
    }
    return clips;
}

std::vector<const AudioClip*> GameSounds::Effects() const {
    std::vector<const AudioClip*> clips;
    for (const auto& clip : effects) {
        clips.push_back(&clip);
    }
    return clips;
}
