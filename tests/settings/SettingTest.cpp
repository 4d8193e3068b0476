/*
 * Runs Setting and its popup over a SoundManger, a recording mixer and an in-memory store, and
 * checks each switch at its ends: the stored number, the players' mute flags and the button's
 * picture. The stored switches are inverted: 1 means off, while 0 or a missing key means on. Start
 * rebuilds only Setting and the popup; the store, the players and the drop-down live on with the
 * state they had. A test opens the popup itself by calling OnStart after Start, and may do so
 * again to reopen it.
 */
#include "settings/Setting.h"

#include "platform/AudioClip.h"
#include "platform/AudioMixer.h"
#include "platform/Dropdown.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/Node.h"
#include "platform/UIControls.h"
#include "settings/SettingPopup.h"
#include "settings/SoundManger.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {
// Fourteen effects and one music track on a recording mixer, the store, and the settings
// popup's pictures and drop-down. `Start` builds the settings as a game start does, over
// whatever the store holds by then; calling it again is a restart.
class SettingTest : public ::testing::Test {
protected:
    SettingTest() : controls(root) {
        for (int k = 0; k < 14; ++k) {
            clips.push_back(
                AudioClip{"effect" + std::to_string(k), 100, std::vector<float>(20, 0.1f)});
        }
        // Pointers are taken only once clips is full: a later push_back could move the elements
        // and leave these dangling.
        std::vector<const AudioClip*> effects;
        for (const auto& clip : clips) {
            effects.push_back(&clip);
        }
        track = AudioClip{"music", 100, std::vector<float>(100, 0.25f)};
        mixer.SetRecording(true);
        sounds =
            std::make_unique<SoundManger>(mixer, std::vector<const AudioClip*>{&track}, effects);

        soundPicture = Picture("sound");
        musicPicture = Picture("music");
        Node* caption = Picture("language");
        dropdown = std::make_unique<Dropdown>(
            controls, caption,
            std::vector<std::string>{"English", "简体中文", "繁體中文", "Deutsch", "日本語",
                                     "हिन्दी", "Italiano", "한국어", "Français", "Português",
                                     "Español", "Tiếng Việt"});
        // Looks setting up at the time of the event, so the one handler keeps working after Start
        // has replaced the object. Until the first Start there is no setting to call, so a test
        // must not change the value before it.
        dropdown->onValueChanged += [this](int) { setting->OnDropDownValueChange(*dropdown); };
    }

    // The settings and their popup, as a game start makes them.
    void Start() {
        // The popup was built on *setting, so it goes first. The sounds are not rebuilt: mute
        // flags from before a restart are still there when the new Setting starts.
        popup.reset();
        setting.reset();
        setting = std::make_unique<Setting>(store, *sounds);
        popup = std::make_unique<SettingPopup>(*setting);
        popup->SoundButton = soundPicture;
        popup->MusicButton = musicPicture;
        popup->SoundSprites = {"icon/sound", "icon/sound/off"};
        popup->MusicSprites = {"icon/music", "icon/music/off"};
        popup->dropdown = dropdown.get();
        setting->Start();
    }

    Node* Picture(const std::string& name) {
        Node* node = root.AddChild(name);
        node->sprite = Sprite{"", {1, 1}, false, true};
        return node;
    }

    AudioPlayer* Music() const { return sounds->AudiobgSources[0]; }
    // True only when every effect player has the given state, so the two calls are not opposites:
    // with one player muted and thirteen not, both EffectsMuted(true) and EffectsMuted(false) are
    // false.
    bool EffectsMuted(bool muted) const {
        for (const AudioPlayer* player : sounds->AudioSources) {
            if (player->Mute() != muted) {
                return false;
            }
        }
        return true;
    }
    // The effects heard since the last call.
    std::vector<int> Heard() {
        // A record counts only if its player belongs to an effect and it was audible, so muted
        // plays drop out here.
        std::vector<int> heard;
        for (const auto& record : mixer.TakePlayed()) {
            if (auto effect = sounds->EffectOf(record.player); effect && record.audible) {
                heard.push_back(*effect);
            }
        }
        return heard;
    }
    // Mixing one sample also moves playing tracks on, by 0.01 s at the mixer's rate of 100.
    float MixOne() {
        float out[1];
        mixer.Mix(out, 1, 1);
        return out[0];
    }

    // Members are destroyed from the bottom up, so the order matters: popup before setting,
    // setting before the store and sounds it was built on, and sounds before the clips and mixer.
    MemoryKeyValueStore store;
    AudioMixer mixer{100};
    std::vector<AudioClip> clips;
    AudioClip track;
    std::unique_ptr<SoundManger> sounds;
    Node root;
    UIControls controls;
    Node* soundPicture;
    Node* musicPicture;
    std::unique_ptr<Dropdown> dropdown;
    std::unique_ptr<Setting> setting;
    std::unique_ptr<SettingPopup> popup;
};
} // namespace

TEST_F(SettingTest, TheStartAppliesTheStoredSwitchesThenStartsTrackZero) {
    struct Case {
        std::optional<int> music, sound;
        bool musicMuted, effectsMuted;
    };
    // An empty optional leaves its key out of the store, which must read the same as a stored 0.
    const Case cases[] = {
        {std::nullopt, std::nullopt, false, false}, // a fresh install plays both
        {1, std::nullopt, true, false},
        {std::nullopt, 1, false, true},
        {1, 1, true, true},
        {0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "music " << c.music.value_or(-1) << " sound " << c.sound.value_or(-1));
        // All cases share one fixture, so the store, the mute flags and the track are put back
        // first; otherwise the mutes of {1, 1} would still be set when {0, 0} starts.
        store = MemoryKeyValueStore();
        SoundManger::MusicOn();
        SoundManger::SoundOn();
        Music()->Stop();
        if (c.music) {
            store.SetInt("music", *c.music);
        }
        if (c.sound) {
            store.SetInt("sound", *c.sound);
        }
        // Counted after the case's own keys are written. The count shows that no key was added,
        // not that a value stayed the same.
        const auto before = store.Entries().size();
        Start();
        EXPECT_EQ(Music()->Clip(), &track);
        EXPECT_TRUE(Music()->IsPlaying());
        EXPECT_EQ(Music()->Mute(), c.musicMuted);
        EXPECT_TRUE(EffectsMuted(c.effectsMuted));
        EXPECT_EQ(setting->MusicOn(), !c.musicMuted);
        EXPECT_EQ(setting->SoundOn(), !c.effectsMuted);
        EXPECT_EQ(setting->transTo, "en");
        EXPECT_EQ(setting->transFrom, "en");
        EXPECT_EQ(store.Entries().size(), before) << "starting stores nothing";
    }
}

TEST_F(SettingTest, StoredMusicOffRunsTheTrackSilentlyUntilTurnedOnAtItsPosition) {
    store.SetInt("music", 1);
    Start();
    EXPECT_FLOAT_EQ(MixOne(), 0.0f);
    // The sample mixed above and this step put the track at about 0.31 s, which is why the checks
    // on its time allow 0.02.
    mixer.Advance(0.3);
    EXPECT_NEAR(Music()->Time(), 0.3, 0.02) << "muted, the track still runs";

    setting->MusicOn(true);
    EXPECT_EQ(store.GetInt("music", -1), 0);
    EXPECT_FALSE(Music()->Mute());
    EXPECT_NEAR(Music()->Time(), 0.3, 0.02) << "unmuting does not restart it";
    // Each sample of the track is 0.25, so this is the track at full level with no effect mixed
    // in.
    EXPECT_FLOAT_EQ(MixOne(), 0.25f);

    setting->MusicOn(false);
    EXPECT_EQ(store.GetInt("music", -1), 1);
    EXPECT_TRUE(Music()->Mute());
}

TEST_F(SettingTest, TheSoundButtonStoresTheSwitchShowsItAndMutesEveryEffect) {
    Start();
    popup->OnStart();
    EXPECT_EQ(popup->SoundButton->sprite->image, "icon/sound");
    EXPECT_EQ(popup->MusicButton->sprite->image, "icon/music");

    popup->SoundClick();
    EXPECT_FALSE(popup->isSound);
    EXPECT_EQ(store.GetInt("sound", -1), 1);
    EXPECT_EQ(popup->SoundButton->sprite->image, "icon/sound/off");
    EXPECT_TRUE(EffectsMuted(true));
    EXPECT_FALSE(Music()->Mute()) << "the music is a switch of its own";
    // Goes through all effect numbers, 0 to 13, so one player left unmuted would be heard.
    for (int k = 0; k < 14; ++k) {
        SoundManger::PlaySound(k, 1);
    }
    EXPECT_TRUE(Heard().empty());

    popup->SoundClick();
    EXPECT_TRUE(popup->isSound);
    EXPECT_EQ(store.GetInt("sound", -1), 0);
    EXPECT_EQ(popup->SoundButton->sprite->image, "icon/sound");
    EXPECT_TRUE(EffectsMuted(false));
    // Only 12 may come back: the fourteen muted plays before it must not be heard late.
    SoundManger::PlaySound(12, 1);
    EXPECT_EQ(Heard(), std::vector<int>{12});
}

TEST_F(SettingTest, TheMusicButtonTogglesTheMusicAlone) {
    Start();
    popup->OnStart();
    popup->MusicClick();
    EXPECT_EQ(store.GetInt("music", -1), 1);
    EXPECT_EQ(popup->MusicButton->sprite->image, "icon/music/off");
    EXPECT_TRUE(Music()->Mute());
    EXPECT_TRUE(EffectsMuted(false));
    // The music button must not write the other switch's key, not even with its present value.
    EXPECT_FALSE(store.HasKey("sound"));
    popup->MusicClick();
    EXPECT_EQ(store.GetInt("music", -1), 0);
    EXPECT_EQ(popup->MusicButton->sprite->image, "icon/music");
    EXPECT_FALSE(Music()->Mute());
}

TEST_F(SettingTest, ThePopupReadsTheSwitchesAfreshEachTimeItOpens) {
    Start();
    popup->OnStart();
    // These calls go straight to Setting, so the popup's own flags and pictures are out of date
    // until OnStart reads them again.
    setting->MusicOn(false); // changed while the popup was away
    setting->SoundOn(false);
    popup->OnStart();
    EXPECT_FALSE(popup->isMusic);
    EXPECT_FALSE(popup->isSound);
    EXPECT_EQ(popup->MusicButton->sprite->image, "icon/music/off");
    EXPECT_EQ(popup->SoundButton->sprite->image, "icon/sound/off");
    popup->MusicClick(); // from off, one press turns it on
    EXPECT_TRUE(setting->MusicOn());
    EXPECT_FALSE(Music()->Mute());
}

TEST_F(SettingTest, ChoosingALanguageStoresItsPositionAndSurvivesARestart) {
    Start();
    popup->OnStart();
    // SetValue raises onValueChanged, and the fixture's handler passes the choice to Setting.
    dropdown->SetValue(4); // the player picks 日本語
    EXPECT_EQ(store.GetInt("lang", -1), 4);
    EXPECT_EQ(setting->transTo, "ja");
    EXPECT_EQ(setting->transFrom, "en");

    Start();
    EXPECT_EQ(setting->transTo, "ja");
    EXPECT_EQ(setting->transFrom, "en");
    // The drop-down outlives the restart and still shows 4, so it is moved away to prove that
    // OnStart brings 4 back from the store. It must be done without the event, which would store 0
    // over the 4.
    dropdown->SetValueWithoutNotify(0);
    popup->OnStart();
    EXPECT_EQ(dropdown->value(), 4) << "the popup opens on the stored language";
    EXPECT_EQ(dropdown->node->text->text, "日本語");
    EXPECT_EQ(setting->transTo, "ja");
    EXPECT_EQ(store.GetInt("lang", -1), 4);
}

TEST_F(SettingTest, EveryPositionGivesItsCodeAndAPositionOffTheTableReadsAsEnglish) {
    // In the order of the fixture's drop-down labels, since the position is what gets stored: 4 is
    // both 日本語 and "ja".
    const char* codes[] = {"en", "zh-CN", "zh-TW", "de", "ja", "hi",
                           "it", "ko",    "fr",    "pt", "es", "vi"};
    Start();
    popup->OnStart();
    // Counts down because the drop-down stands at 0 after opening, so each step, from 11 on, is a
    // real change of value.
    for (int k = 11; k >= 0; --k) {
        dropdown->SetValue(k);
        EXPECT_EQ(setting->transTo, codes[k]);
        EXPECT_EQ(store.GetInt("lang", -1), k);
    }
    // The table ends at 11, so 12 is the first position past it; -1 lies below it.
    for (int damaged : {12, 99, -1}) {
        store.SetInt("lang", damaged);
        Start();
        EXPECT_EQ(setting->transTo, "en") << damaged;
        popup->OnStart();
        EXPECT_EQ(dropdown->value(), 0) << damaged;
    }
}
