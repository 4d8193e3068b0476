/*
 * Mixes constant-valued clips through an AudioMixer into small buffers, so that each expected
 * sample is plain arithmetic. Clips and mixers both use a rate of 100, which makes one frame 0.01
 * s and lets positions be checked in seconds.
 */
#include "platform/AudioMixer.h"

#include "platform/AudioClip.h"

#include <gtest/gtest.h>

namespace {
AudioClip Constant(const std::string& name, std::size_t length, float value) {
    return AudioClip{name, 100, std::vector<float>(length, value)};
}
} // namespace

TEST(AudioMixer, OneShotsOnOnePlayerOverlap) {
    AudioMixer mixer(100);
    const AudioClip tick = Constant("tick", 10, 0.25f);
    AudioPlayer* player = mixer.AddPlayer(false, false);
    player->PlayOneShot(&tick);
    float out[4];
    mixer.Mix(out, 2, 2); // two frames, stereo
    player->PlayOneShot(&tick);
    mixer.Mix(out, 2, 2);
    // The first tick has 8 of its 10 frames left when the second starts, so both sound here: 0.25
    // + 0.25.
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FLOAT_EQ(out[1], 0.5f);
}

TEST(AudioMixer, MutedPlayersRunOnSilentlyAndResumeWhereTheyAre) {
    AudioMixer mixer(100);
    const AudioClip track = Constant("track", 100, 0.1f);
    AudioPlayer* music = mixer.AddPlayer(true, true);
    music->SetClip(&track);
    music->SetMute(true);
    mixer.SetRecording(true);
    music->Play();

    float out[50];
    mixer.Mix(out, 50, 1);
    EXPECT_FLOAT_EQ(out[49], 0.0f);
    EXPECT_NEAR(music->Time(), 0.5, 1e-9);

    music->SetMute(false);
    // 0.5 s + 0.6 s is 1.1 s in a clip of 1 s, hence 0.1 s after the loop.
    mixer.Advance(0.6); // loops past the end
    EXPECT_NEAR(music->Time(), 0.1, 1e-9);
    mixer.Mix(out, 1, 1);
    EXPECT_FLOAT_EQ(out[0], 0.1f);

    const auto played = mixer.TakePlayed();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].clip, "track");
    // The player was muted when Play was called; unmuting it later does not change the record.
    EXPECT_FALSE(played[0].audible);
}

TEST(AudioMixer, VolumeScalesAndAFinishedClipStops) {
    AudioMixer mixer(100);
    const AudioClip blip = Constant("blip", 3, 0.5f);
    AudioPlayer* player = mixer.AddPlayer(false, false);
    player->SetVolume(0.5f);
    player->SetClip(&blip);
    player->Play();
    float out[5];
    mixer.Mix(out, 5, 1);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    // The clip fills frames 0 to 2, so frame 3 is the first one past its end.
    EXPECT_FLOAT_EQ(out[3], 0.0f);
    EXPECT_FALSE(player->IsPlaying());
}
