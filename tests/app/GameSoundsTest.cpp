#include "app/GameSounds.h"

#include "app/Game.h"
#include "app/ScriptRunner.h"
#include "board/BoardController.h"
#include "board/CharObject.h"
#include "platform/AudioMixer.h"
#include "platform/MemoryKeyValueStore.h"
#include "settings/SoundManger.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

namespace {
// The pitch of a clip's first tenth of a second from its rising zero crossings.
double PitchHz(const AudioClip& clip) {
    const std::size_t n = std::min<std::size_t>(clip.samples.size(), clip.sampleRate / 10);
    int crossings = 0;
    for (std::size_t i = 1; i < n; ++i) {
        crossings += clip.samples[i - 1] < 0 && clip.samples[i] >= 0 ? 1 : 0;
    }
    return crossings / (static_cast<double>(n) / clip.sampleRate);
}

double Peak(const AudioClip& clip) {
    double peak = 0;
    for (float s : clip.samples) {
        peak = std::max(peak, std::abs(static_cast<double>(s)));
    }
    return peak;
}
} // namespace

TEST(GameSounds, FifteenDistinctEffectsAndALoopThatNeverClip) {
    const GameSounds sounds(44100);
    const auto effects = sounds.Effects();
    ASSERT_EQ(effects.size(), 15u);
    for (std::size_t i = 0; i < effects.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(Peak(*effects[i]), 0.05);
        EXPECT_LE(Peak(*effects[i]), 0.8);
        EXPECT_LT(effects[i]->Length(), 2.0);
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_NE(effects[i]->samples, effects[j]->samples) << j;
        }
    }
    const AudioClip& music = *sounds.Music().at(0);
    // Four bars of three seconds, every ring past the end carried round to the start.
    EXPECT_DOUBLE_EQ(music.Length(), 12.0);
    // The loop joins without a click: its two ends are close.
    EXPECT_LT(std::abs(music.samples.front() - music.samples.back()), 0.02f);
}

TEST(GameSounds, LetterTicksClimbTheScaleAndATakeBackStepsDown) {
    AudioMixer mixer(44100);
    const GameSounds sounds(44100);
    SoundManger manager(mixer, sounds.Music(), sounds.Effects());
    double previous = 0;
    for (std::size_t selected = 0; selected < 6; ++selected) {
        sounds.TuneLetterTicks(manager, selected);
        const double pitch = PitchHz(*manager.fclips[2]);
        EXPECT_GT(pitch, previous * 1.05) << selected;
        previous = pitch;
    }
    // With three letters chosen, taking the third back sounds the second letter's step.
    sounds.TuneLetterTicks(manager, 3);
    EXPECT_NEAR(PitchHz(*manager.fclips[3]), PitchHz(*sounds.LetterTick(1)), 25);
    // The ladder tops out instead of running off the end.
    EXPECT_EQ(sounds.LetterTick(50), sounds.LetterTick(GameSounds::kTickSteps - 1));
}

TEST(GameSounds, ADragOnTheBoardTicksOneStepHigherPerLetterAndOneLowerOnATakeBack) {
    Game::Setup setup;
    setup.store = std::make_unique<MemoryKeyValueStore>();
    setup.store->SetInt("fop", 1); // no guide over the board
    setup.levels.data.push_back(WordLevel{{"CAT", "CATS"}, {}, {}});
    setup.recordSounds = true;
    Game game(std::move(setup));
    game.OpenBoard(1);
    std::ostringstream out;
    ScriptRunner runner(game, out);
    runner.RunLine("wait 1"); // the board panel fades in
    auto over = [&](char16_t letter, const char* how) {
        for (const CharObject* tile : game.board().selectableChars) {
            if (tile->data == letter) {
                const Vec2 at = tile->node->WorldPosition();
                runner.RunLine(std::string(how) + " " + std::to_string(at.x) + " " +
                               std::to_string(at.y));
                runner.RunLine("frames 2");
            }
        }
    };
    game.runtime().mixer.TakePlayed();
    over(u'C', "down");
    over(u'A', "move");
    over(u'T', "move");
    over(u'A', "move"); // back over the second letter: the third goes
    over(u'S', "move");
    std::vector<std::string> played;
    for (const auto& record : game.runtime().mixer.TakePlayed()) {
        played.push_back(record.clip);
    }
    EXPECT_EQ(played, (std::vector<std::string>{"effect2/0", "effect2/1", "effect2/2", "effect3/1",
                                                "effect2/2"}));
}

// A clip made when first played is the clip made at start, sample for sample and by name;
// before that it holds no samples, and the music, playing from the start, is made at once.
TEST(GameSounds, AClipMadeWhenFirstPlayedIsTheClipMadeAtStart) {
    const GameSounds atOnce(44100);
    GameSounds whenPlayed(44100, GameSounds::Making::WhenPlayed);
    const auto made = atOnce.Effects();
    const auto kept = whenPlayed.Effects();
    ASSERT_EQ(kept.size(), made.size());
    std::vector<std::pair<const AudioClip*, const AudioClip*>> pairs;
    for (std::size_t i = 0; i < made.size(); ++i) {
        pairs.emplace_back(made[i], kept[i]);
    }
    for (std::size_t step : {std::size_t{0}, std::size_t{4}, GameSounds::kTickSteps - 1}) {
        pairs.emplace_back(atOnce.LetterTick(step), whenPlayed.LetterTick(step));
        pairs.emplace_back(atOnce.TakeBack(step), whenPlayed.TakeBack(step));
    }
    for (const auto& [start, later] : pairs) {
        SCOPED_TRACE(start->name);
        EXPECT_EQ(later->name, start->name);
        EXPECT_TRUE(later->samples.empty());
        whenPlayed.Make(later);
        EXPECT_EQ(later->samples, start->samples);
        EXPECT_EQ(later->sampleRate, start->sampleRate);
    }
    EXPECT_EQ(whenPlayed.Music().at(0)->samples, atOnce.Music().at(0)->samples);
}

// The game's clips wait for their first play, and the one played is made as it starts:
// the mixer's player sounds its samples, not an empty clip.
TEST(GameSounds, TheGameMakesAnEffectAsItIsFirstPlayed) {
    Game::Setup setup;
    setup.store = std::make_unique<MemoryKeyValueStore>();
    setup.levels.data.push_back(WordLevel{{"CAT", "CATS"}, {}, {}});
    Game game(std::move(setup));
    const GameSounds reference(game.runtime().mixer.SampleRate());
    const auto win = static_cast<std::size_t>(ToIndex(SoundEffect::Win));
    const auto wrong = static_cast<std::size_t>(ToIndex(SoundEffect::Wrong));
    const AudioClip* clip = game.sounds().fclips.at(win);
    EXPECT_TRUE(clip->samples.empty());
    game.sounds().musicOff(); // what is mixed below is the effect alone
    game.sounds().Play(SoundEffect::Win);
    EXPECT_EQ(clip->samples, reference.Effects().at(win)->samples);
    EXPECT_TRUE(game.sounds().fclips.at(wrong)->samples.empty()) << "only the one played";
    std::vector<float> mixed(4096, 0.0f);
    game.runtime().mixer.Mix(mixed.data(), mixed.size(), 1);
    EXPECT_TRUE(std::any_of(mixed.begin(), mixed.end(), [](float s) { return s != 0.0f; }));
}

// Left aside, the music holds up nothing: it is not made before the first frame is shown,
// no player is handed it before it is made, then a frame hands it whole, muted as the switch
// was left while it waited.
TEST(GameSounds, MusicLeftAsideIsMadeAfterTheFirstFrameAndStartsUnderTheSwitchItWaitedUnder) {
    Game::Setup setup;
    setup.store = std::make_unique<MemoryKeyValueStore>();
    setup.store->SetInt("music", 1); // off
    setup.levels.data.push_back(WordLevel{{"CAT", "CATS"}, {}, {}});
    setup.musicAside = true;
    Game game(std::move(setup));
    const GameSounds reference(game.runtime().mixer.SampleRate());
    AudioPlayer* music = game.sounds().AudiobgSources.at(0);
    const AudioClip* track = game.sounds().bclips.at(0);
    std::ostringstream out;
    ScriptRunner runner(game, out);
    runner.RunLine("wait 0.5");
    EXPECT_EQ(music->Clip(), nullptr);
    EXPECT_TRUE(track->samples.empty()) << "nothing is made before the first frame is shown";

    game.FirstFrameShown();
    // The music's thread runs on the machine's clock: frames are played until it is done.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (music->Clip() == nullptr && std::chrono::steady_clock::now() < giveUp) {
        EXPECT_TRUE(track->samples.empty());
        runner.RunLine("wait 0.02");
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(music->Clip(), track);
    EXPECT_EQ(track->samples, reference.Music().at(0)->samples);
    EXPECT_TRUE(music->IsPlaying());
    std::vector<float> mixed(4096, 0.0f);
    game.runtime().mixer.Mix(mixed.data(), mixed.size(), 1);
    EXPECT_TRUE(std::all_of(mixed.begin(), mixed.end(), [](float s) { return s == 0.0f; }))
        << "the music switch was off";
}
