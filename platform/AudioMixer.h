#pragma once

#include "platform/AudioPlayer.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

// Mixes every player into the output the audio device pulls. Players are made once and
// live as long as the mixer; playing allocates nothing. Without a device (headless) the
// mixer still keeps time through Advance and can record what was played.
class AudioMixer {
public:
    explicit AudioMixer(int sampleRate = 44100);

    AudioPlayer* AddPlayer(bool loop, bool playOnAwake);
    std::size_t PlayerCount() const { return players.size(); }
    AudioPlayer* Player(std::size_t index) const { return players.at(index).get(); }
    int SampleRate() const { return sampleRate; }

    // Fills `frames` interleaved frames of `channels` channels (the same mono mix on each).
    // Called from the device's thread.
    void Mix(float* out, std::size_t frames, int channels);
    // Moves every voice on as if `seconds` had been mixed, producing nothing.
    void Advance(double seconds);

    struct PlayRecord {
        std::size_t player;
        std::string clip;
        bool audible; // neither muted nor at volume 0
    };
    // Recording is off unless asked for, so the desktop game keeps no log.
    void SetRecording(bool on);
    std::vector<PlayRecord> TakePlayed();

private:
    friend class AudioPlayer;
    void Record(const AudioPlayer& player, const AudioClip* clip);
    void Step(std::size_t frames, float* out, int channels);

    int sampleRate;
    std::vector<std::unique_ptr<AudioPlayer>> players;
    std::recursive_mutex mutex;
    bool recording = false;
    std::vector<PlayRecord> played;
};
