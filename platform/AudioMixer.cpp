/*
 * Sums the voices of all players into an interleaved float buffer, or moves them on without sound.
 * Mix and Advance both go through Step, so playback positions move by the same rules with or
 * without an output buffer. One mutex covers the players and the play records; the public methods
 * here take it, while Step and Record take no lock themselves.
 */
#include "platform/AudioMixer.h"

#include "platform/AudioClip.h"

#include <algorithm>
#include <cmath>

AudioMixer::AudioMixer(int sampleRate) : sampleRate(sampleRate) {}

AudioPlayer* AudioMixer::AddPlayer(bool loop, bool playOnAwake) {
    std::lock_guard lock(mutex);
    // The index is the list's size before the push, so it equals the player's place in the list.
    // The returned pointer stays valid as the list grows, because each player is allocated
    // separately.
    players.push_back(
        std::unique_ptr<AudioPlayer>(new AudioPlayer(*this, players.size(), loop, playOnAwake)));
    return players.back().get();
}

void AudioMixer::Mix(float* out, std::size_t frames, int channels) {
    // Step adds to what the buffer holds, so it must start from silence.
    std::fill(out, out + frames * static_cast<std::size_t>(channels), 0.0f);
    std::lock_guard lock(mutex);
    Step(frames, out, channels);
}

void AudioMixer::Advance(double seconds) {
    std::lock_guard lock(mutex);
    Step(static_cast<std::size_t>(std::llround(seconds * sampleRate)), nullptr, 0);
}

// Advances every voice by `frames`; with an output buffer it also adds what is audible.
void AudioMixer::Step(std::size_t frames, float* out, int channels) {
    for (auto& player : players) {
        const float gain = player->mute ? 0.0f : player->volume;
        auto run = [&](AudioPlayer::Voice& voice, bool loops) {
            // An empty clip has to stop here: in the loop below it would advance by zero frames
            // each time, and a looping voice would never finish.
            if (!voice.active || voice.clip == nullptr || voice.clip->samples.empty()) {
                voice.active = false;
                return;
            }
            const auto& samples = voice.clip->samples;
            // A voice that started muted stays silent even if the player is unmuted later, but its
            // position still moves on, so it ends on time.
            const float voiceGain = voice.startedMuted ? 0.0f : gain * voice.volumeScale;
            std::size_t done = 0;
            while (done < frames && voice.active) {
                // Each pass runs to the clip's end or the request's end, whichever is nearer. A
                // looping clip of 100 samples at position 90, asked for 256 frames, mixes 10, 100,
                // 100 and 46, and stops at position 46.
                const std::size_t left = samples.size() - voice.position;
                const std::size_t n = std::min(left, frames - done);
                if (out != nullptr && voiceGain > 0) {
                    for (std::size_t i = 0; i < n; ++i) {
                        const float s = samples[voice.position + i] * voiceGain;
                        for (int c = 0; c < channels; ++c) {
                            out[(done + i) * static_cast<std::size_t>(channels) +
                                static_cast<std::size_t>(c)] += s;
                        }
                    }
                }
                voice.position += n;
                done += n;
                if (voice.position >= samples.size()) {
                    if (loops) {
                        voice.position = 0;
                    } else {
                        voice.active = false;
                    }
                }
            }
        };
        run(player->main, player->loop);
        for (auto& voice : player->oneShots) {
            run(voice, false);
        }
    }
    if (out != nullptr) {
        // A soft knee keeps stacked one-shots from clipping harshly; quiet mixes pass untouched.
        constexpr float knee = 0.8f;
        for (std::size_t i = 0; i < frames * static_cast<std::size_t>(channels); ++i) {
            const float a = std::abs(out[i]);
            if (a > knee) {
                // Bends only the part above the knee, keeping the sign and approaching 1 without
                // passing it: a sum of 1.0 comes out near 0.95.
                out[i] =
                    std::copysign(knee + (1 - knee) * std::tanh((a - knee) / (1 - knee)), out[i]);
            }
        }
    }
}

void AudioMixer::SetRecording(bool on) {
    std::lock_guard lock(mutex);
    recording = on;
    // Records not yet taken are dropped whether recording goes on or off, so call TakePlayed
    // before switching.
    played.clear();
    if (on) {
        played.reserve(256);
    }
}

std::vector<AudioMixer::PlayRecord> AudioMixer::TakePlayed() {
    std::lock_guard lock(mutex);
    std::vector<PlayRecord> taken;
    taken.swap(played);
    // The swap gave the reserved storage away with the records, so room is set aside again for the
    // next ones.
    played.reserve(256);
    return taken;
}

void AudioMixer::Record(const AudioPlayer& player, const AudioClip* clip) {
    if (!recording) {
        return;
    }
    played.push_back({player.index, clip->name, !player.mute && player.volume > 0});
}
