/*
 * Checks which clips SoundManger plays and what its mute switches do to them. The static calls act
 * on the instance held in SoundManger::soundManger, which is the fixture's manager, so each test
 * gets new players. Results are read in two ways: the mixer's records tell which effects were
 * started audibly, and a single mixed sample tells what sounds at that moment.
 */
#include "settings/SoundManger.h"

#include "platform/AudioClip.h"
#include "platform/AudioMixer.h"

#include <gtest/gtest.h>
#include <memory>

namespace {
// Fourteen effect clips and one track on a recording mixer.
class SoundMangerTest : public ::testing::Test {
protected:
    SoundMangerTest() {
        for (int k = 0; k < 14; ++k) {
            clips.push_back(
                AudioClip{"effect" + std::to_string(k), 100, std::vector<float>(20, 0.1f)});
        }
        track = AudioClip{"music", 100, std::vector<float>(100, 0.1f)};
        // Filled in a second loop because clips may move its elements while it grows, and the
        // manager is given their addresses.
        std::vector<const AudioClip*> effects;
        for (const auto& clip : clips) {
            effects.push_back(&clip);
        }
        mixer.SetRecording(true);
        manager =
            std::make_unique<SoundManger>(mixer, std::vector<const AudioClip*>{&track}, effects);
    }

    std::vector<int> AudibleEffects() {
        std::vector<int> effects;
        for (const auto& record : mixer.TakePlayed()) {
            // Drops records of players that are no effect, and plays that were muted.
            if (auto effect = manager->EffectOf(record.player); effect && record.audible) {
                effects.push_back(*effect);
            }
        }
        return effects;
    }

    // The manager is declared last and so destroyed first, while the mixer and clips it uses still
    // exist.
    AudioMixer mixer{100};
    std::vector<AudioClip> clips;
    AudioClip track;
    std::unique_ptr<SoundManger> manager;
};
} // namespace

TEST_F(SoundMangerTest, MakesOnePlayerPerClipInListOrder) {
    EXPECT_EQ(SoundManger::soundManger, manager.get());
    ASSERT_EQ(manager->AudioSources.size(), 14u);
    ASSERT_EQ(manager->AudiobgSources.size(), 1u);
    EXPECT_TRUE(manager->AudiobgSources[0]->Loop());
    EXPECT_FALSE(manager->AudioSources[0]->Loop());
    EXPECT_EQ(manager->AudiobgSources[0]->Clip(), nullptr); // silent until PlayBg
}

// The effect is 6 + count, held at 10: a count of 4 gives 10, and so does 12.
TEST_F(SoundMangerTest, ComboPicksEffectsSixToTen) {
    for (int count : {0, 1, 2, 3, 4, 12}) {
        SoundManger::combo(count);
    }
    EXPECT_EQ(AudibleEffects(), (std::vector<int>{6, 7, 8, 9, 10, 10}));
}

TEST_F(SoundMangerTest, EffectNumbersPastTheListPlayNothing) {
    // The list has numbers 0 to 13, so 14 is the first one past its end.
    SoundManger::PlaySound(14, 1);
    SoundManger::PlaySound(99, 1);
    EXPECT_TRUE(AudibleEffects().empty());
}

TEST_F(SoundMangerTest, RepeatsOfOneEffectOverlapOnItsPlayer) {
    SoundManger::PlaySound(2, 1);
    // An effect of 20 samples at a rate of 100 lasts 0.2 s, so the first play is still sounding at
    // 0.05 s and the two add up to 0.1 + 0.1.
    mixer.Advance(0.05);
    SoundManger::PlaySound(2, 1);
    float out[1];
    mixer.Mix(out, 1, 1);
    EXPECT_FLOAT_EQ(out[0], 0.2f);
    EXPECT_EQ(AudibleEffects(), (std::vector<int>{2, 2}));
}

TEST_F(SoundMangerTest, MutedEffectsAreSilentAndUnmutingDoesNotReplayThem) {
    SoundManger::SoundOff();
    SoundManger::PlaySound(12, 1);
    EXPECT_TRUE(AudibleEffects().empty());
    SoundManger::SoundOn();
    EXPECT_TRUE(AudibleEffects().empty());
    float out[1];
    // No time has passed since the muted play, so an effect merely held back would show up here as
    // 0.1.
    mixer.Mix(out, 1, 1);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    manager->ButtonClick();
    EXPECT_EQ(AudibleEffects(), (std::vector<int>{1}));
}

TEST_F(SoundMangerTest, MutedMusicRunsOnAndUnmutesAtItsPosition) {
    SoundManger::MusicOff();
    SoundManger::PlayBg(0);
    AudioPlayer* music = manager->AudiobgSources[0];
    EXPECT_TRUE(music->IsPlaying());
    mixer.Advance(0.3);
    SoundManger::MusicOn();
    // The tolerance can be this tight because nothing is mixed before the check; mixing a sample
    // would move the track on.
    EXPECT_NEAR(music->Time(), 0.3, 1e-9);
    float out[1];
    mixer.Mix(out, 1, 1);
    EXPECT_FLOAT_EQ(out[0], 0.1f);
}
