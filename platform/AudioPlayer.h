#pragma once

#include <array>
#include <cstddef>

struct AudioClip;
class AudioMixer;

// One player of the mixer: a clip of its own that Play starts (looping or not), and
// one-shots of any clip that overlap with whatever it already plays. A muted player keeps
// running silently. Made only by AudioMixer::AddPlayer.
class AudioPlayer {
public:
    void SetClip(const AudioClip* clip);
    const AudioClip* Clip() const { return clip; }
    void SetVolume(float volume);
    float Volume() const { return volume; }
    void SetMute(bool mute);
    bool Mute() const { return mute; }
    void SetLoop(bool loop);
    bool Loop() const { return loop; }
    bool PlayOnAwake() const { return playOnAwake; }

    // Starts the player's own clip from the beginning.
    void Play();
    void Stop();
    // Plays `clip` once on top of what is playing; the oldest one-shot gives way when all
    // voices are busy. A one-shot started while muted stays silent even if unmuted.
    void PlayOneShot(const AudioClip* clip, float volumeScale = 1);
    bool IsPlaying() const;
    // Position of the player's own clip in seconds.
    double Time() const;
    std::size_t Index() const { return index; }

private:
    friend class AudioMixer;
    AudioPlayer(AudioMixer& mixer, std::size_t index, bool loop, bool playOnAwake);

    struct Voice {
        const AudioClip* clip = nullptr;
        std::size_t position = 0; // in samples
        float volumeScale = 1;
        unsigned age = 0;
        bool active = false;
        bool startedMuted = false; // a one-shot started on a muted player is never heard
    };
    static constexpr std::size_t kOneShotVoices = 8;

    AudioMixer& mixer;
    std::size_t index;
    const AudioClip* clip = nullptr;
    float volume = 1;
    bool mute = false;
    bool loop = false;
    bool playOnAwake = false;
    Voice main;
    std::array<Voice, kOneShotVoices> oneShots;
};
