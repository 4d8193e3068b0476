// The settings popup in a whole headless game, through the runner's clicks and dumps.
#include "app/Game.h"
#include "app/ScriptRunner.h"
#include "app/UiLayout.h"
#include "board/BoardController.h"
#include "platform/AudioPlayer.h"
#include "platform/Dropdown.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/SqliteKeyValueStore.h"
#include "settings/Setting.h"
#include "settings/SoundManger.h"
#include "ui/UI.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

namespace {
// Holds one whole game on the store it is given, so a test can make a second one on the same file
// to play a restart. The runner is declared last, after the game and stream it is given, and is
// ready when the constructor's body runs its first script.
class Played {
public:
    // On the board of level 1, once its panel has faded in; past the first run, so the
    // guide stays away.
    explicit Played(std::unique_ptr<IKeyValueStore> store) : game(MakeSetup(std::move(store))) {
        Run("wait 1.1");
    }

    static Game::Setup MakeSetup(std::unique_ptr<IKeyValueStore> store) {
        // Written before the store is moved into the setup, since the pointer is empty after that.
        // A reopened store simply gets the same value again.
        store->SetInt("fop", 1);
        Game::Setup setup;
        setup.store = std::move(store);
        setup.recordSounds = true;
        setup.openLevel = 1;
        return setup;
    }
    void Run(const std::string& script) {
        std::istringstream in(script);
        runner.Run(in, "settings.script");
    }
    // The stream is emptied first because the parser accepts exactly one JSON document, and the
    // text of an earlier dump would make it throw.
    nlohmann::json Dump() {
        out.str("");
        Run("dump");
        return nlohmann::json::parse(out.str());
    }
    // Track 0's player; at() throws if the game has no music source, instead of reading past the
    // end.
    AudioPlayer* Music() { return game.sounds().AudiobgSources.at(0); }
    // The picture's name is how these tests see which way a switch is drawn, on or off.
    const std::string& SoundPicture() { return game.ui().settings.soundIcon->sprite->image; }
    const std::string& MusicPicture() { return game.ui().settings.musicIcon->sprite->image; }

    std::ostringstream out;
    Game game;
    ScriptRunner runner{game, out};
};

// Throws rather than asserts, because a fatal gtest assertion can only be used in a function
// returning void. The exception fails the test with the store's own message.
std::unique_ptr<IKeyValueStore> OpenStore(const std::filesystem::path& file) {
    auto opened = SqliteKeyValueStore::Open(file);
    if (!opened.store) {
        throw std::runtime_error(opened.error);
    }
    return std::move(opened.store);
}
} // namespace

TEST(SettingsScript, TheSoundToggleStoresTheSwitchAndSilencesEveryEffectAfterIt) {
    Played play(std::make_unique<MemoryKeyValueStore>());
    play.Run("click settings\nwait 0.5");
    nlohmann::json dump = play.Dump();
    EXPECT_EQ(dump["popups"], nlohmann::json::array({1}));
    EXPECT_EQ(dump["sounds"], nlohmann::json::array({1})); // the settings button's click
    EXPECT_EQ(play.SoundPicture(), "icon/sound");

    play.Run("click settings/sound");
    dump = play.Dump();
    // The stored number is 1 for off and 0 for on. The earlier click is missing from the list
    // below because the previous dump already took it.
    EXPECT_EQ(dump["store"]["sound"], 1);
    EXPECT_EQ(dump["sounds"], nlohmann::json::array()) << "turning the effects off is silent";
    EXPECT_EQ(play.SoundPicture(), "icon/sound/off");
    EXPECT_FALSE(play.Music()->Mute());

    play.Run("click settings/close\nwait 0.5");
    // Plays effects 0 to 13 directly, so the silence is not just that of the buttons clicked here.
    for (int k = 0; k < 14; ++k) {
        SoundManger::PlaySound(k, 1);
    }
    dump = play.Dump();
    EXPECT_EQ(dump["popups"], nlohmann::json::array());
    EXPECT_EQ(dump["sounds"], nlohmann::json::array()) << "the close click and every effect";

    // The switch is still off when the settings button is clicked, so that click is silent. The
    // single 1 in the next dump is therefore the toggle's own click, heard because the switch is
    // on by then.
    play.Run("click settings\nwait 0.5\nclick settings/sound");
    dump = play.Dump();
    EXPECT_EQ(dump["store"]["sound"], 0);
    EXPECT_EQ(dump["sounds"], nlohmann::json::array({1})) << "turning them on is heard";
    EXPECT_EQ(play.SoundPicture(), "icon/sound");
}

TEST(SettingsScript, TheBoardButtonAndTheBackKeyOpenThePopupButNotAfterAWin) {
    Played play(std::make_unique<MemoryKeyValueStore>());
    // The same key opens the popup from the board and, pressed again, closes it.
    play.Run("key back\nwait 0.5");
    EXPECT_EQ(play.Dump()["popups"], nlohmann::json::array({1}));
    play.Run("key back\nwait 0.5");
    EXPECT_EQ(play.Dump()["popups"], nlohmann::json::array());

    // Set by hand in place of playing a level to its end. It is a static member, not part of this
    // game, so it must go back to false, which also shows that the same click works again.
    BoardController::isWin = true;
    play.Run("click settings\nwait 0.5");
    EXPECT_EQ(play.Dump()["popups"], nlohmann::json::array());
    BoardController::isWin = false;
    play.Run("click settings\nwait 0.5");
    EXPECT_EQ(play.Dump()["popups"], nlohmann::json::array({1}));
}

TEST(SettingsScript, TheLanguageAndTheMusicSwitchOutliveARestart) {
    // The process id keeps runs at the same time apart, and the removal clears what a stopped run
    // may have left. Nothing here creates the folder, so the first open has to manage without it.
    const auto dir =
        std::filesystem::temp_directory_path() / ("lw-settings-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const auto file = dir / "progress.db";
    {
        // The block ends this game and its store before the second one opens the file, as a
        // restart would.
        Played play(OpenStore(file));
        EXPECT_EQ(play.game.settings().transTo, "en");
        EXPECT_TRUE(play.Music()->IsPlaying()) << "a fresh install plays track 0";
        EXPECT_FALSE(play.Music()->Mute());
        // Entry 4 of the language list is Japanese, stored as the number 4 and used as the code
        // "ja". The music switch counts like the sound one: 1 means muted.
        play.Run("click settings\nwait 0.5\nclick settings/language/4\n"
                 "click settings/music");
        const nlohmann::json dump = play.Dump();
        EXPECT_EQ(dump["store"]["lang"], 4);
        EXPECT_EQ(dump["store"]["music"], 1);
        EXPECT_EQ(play.game.settings().transTo, "ja");
        EXPECT_TRUE(play.Music()->Mute());
        EXPECT_TRUE(play.Music()->IsPlaying()) << "muted music runs on";
    }
    {
        Played play(OpenStore(file));
        // Only the number was saved, so the code has to be worked out again from it at the start.
        EXPECT_EQ(play.game.settings().transTo, "ja");
        EXPECT_EQ(play.game.settings().transFrom, "en");
        EXPECT_TRUE(play.Music()->Mute()) << "muted before track 0 starts";
        EXPECT_TRUE(play.Music()->IsPlaying());
        play.Run("click settings\nwait 0.5");
        EXPECT_EQ(play.MusicPicture(), "icon/music/off");
        EXPECT_EQ(play.game.ui().settings.language->node->text->text, "日本語");
        // Read just before unmuting. The opening wait of 1.1 s and the popup's 0.5 s have passed
        // by now, so a position above 1.0 shows that the track moved on while muted, and the near
        // match shows that unmuting did not start it again.
        const double at = play.Music()->Time();
        play.Run("click settings/music");
        EXPECT_FALSE(play.Music()->Mute());
        EXPECT_EQ(play.MusicPicture(), "icon/music");
        EXPECT_NEAR(play.Music()->Time(), at, 0.1) << "unmuted where it had got to";
        EXPECT_GT(at, 1.0);
        EXPECT_EQ(play.Dump()["store"]["music"], 0);
    }
    std::filesystem::remove_all(dir);
}
