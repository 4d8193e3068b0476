/*
 * Runs the voices of one player: a main voice for its own clip and a fixed array for one-shots.
 * The methods below take the mixer's mutex before touching that state, so a change lands whole for
 * other code that holds it. Play and PlayOneShot overwrite a voice in place, then have the mixer
 * record the start.
 */
#include "platform/AudioPlayer.h"

#include "platform/AudioClip.h"
#include "platform/AudioMixer.h"

#include <algorithm>

AudioPlayer::AudioPlayer(AudioMixer& mixer, std::size_t index, bool loop, bool playOnAwake)
    : mixer(mixer), index(index), loop(loop), playOnAwake(playOnAwake) {}

void AudioPlayer::SetClip(const AudioClip* newClip) {
    std::lock_guard lock(mixer.mutex);
    clip = newClip;
    // One-shots hold their own clip pointers, so they run on; the new clip waits for Play.
    main.active = false;
}

void AudioPlayer::SetVolume(float newVolume) {
    std::lock_guard lock(mixer.mutex);
    volume = std::clamp(newVolume, 0.0f, 1.0f);
}

void AudioPlayer::SetMute(bool on) {
    std::lock_guard lock(mixer.mutex);
    mute = on;
}

void AudioPlayer::SetLoop(bool on) {
    std::lock_guard lock(mixer.mutex);
    loop = on;
}

void AudioPlayer::Play() {
    std::lock_guard lock(mixer.mutex);
    if (clip == nullptr) {
        return;
    }
    main = Voice{clip, 0, 1, 0, true, false};
    mixer.Record(*this, clip);
}

void AudioPlayer::Stop() {
    std::lock_guard lock(mixer.mutex);
    main.active = false;
    for (auto& voice : oneShots) {
        voice.active = false;
    }
}

void AudioPlayer::PlayOneShot(const AudioClip* shot, float volumeScale) {
    if (shot == nullptr) {
        return;
    }
    std::lock_guard lock(mixer.mutex);
    // The first idle voice wins. With all eight busy the greatest age does, and a tie keeps the
    // lower index.
    Voice* slot = &oneShots[0];
    for (auto& voice : oneShots) {
        if (!voice.active) {
            slot = &voice;
            break;
        }
        if (voice.age > slot->age) {
            slot = &voice;
        }
    }
    // Ageing comes before the new voice is stored at age 0, so after eight starts the first has
    // age 7.
    for (auto& voice : oneShots) {
        ++voice.age;
    }
    *slot = Voice{shot, 0, volumeScale, 0, true, mute};
    mixer.Record(*this, shot);
}

bool AudioPlayer::IsPlaying() const {
    std::lock_guard lock(mixer.mutex);
    if (main.active) {
        return true;
    }
    return std::any_of(oneShots.begin(), oneShots.end(), [](const Voice& v) { return v.active; });
}

double AudioPlayer::Time() const {
    std::lock_guard lock(mixer.mutex);
    if (!main.active || main.clip == nullptr || main.clip->sampleRate <= 0) {
        return 0;
    }
    // The cast keeps the fraction: 22050 samples at 44100 give 0.5.
    return static_cast<double>(main.position) / main.clip->sampleRate;
}
