#pragma once

#include "ads/GoogleAdsManager.h"
#include "app/ControlRegistry.h"
#include "app/GameConfig.h"
#include "app/GameSounds.h"
#include "content/LevelDataBase.h"
#include "platform/IAnalytics.h"
#include "platform/IAppServices.h"
#include "platform/IWebRequests.h"
#include "platform/Runtime.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class BoardController;
class BonusJarPopup;
class PlayerRecord;
class StatsPopup;
class KeyboardFocus;
class GetFreePopup;
class WinPopup;
class DailyPool;
class DatabaseManager;
class HeadlessAdSdk;
class HeadlessAnalytics;
class HeadlessWebRequests;
class HouseAdSdk;

class InputModule;
class LazyDefinitions;
class MapLayout;
class MainThreadAdSdk;
class PointerArbiter;
class Setting;
class SlotLookup;
class SoundManger;
class TranslatePopup;
class UIControls;
class UiLayout;
struct BoardLayout;

// The composition root: builds every object of the screen, hands each controller the
// services it uses, routes the events they raise for one another (the map's level to the
// board, a tapped slot's word to the translation, a letter's tick to the clips, a write the
// store could not save to the board's tip), stacks the pointer's owners, and owns the frame
// loop. The same game runs under the desktop window and under the script runner; only the
// input source and the store it is handed differ. Tearing it down resets every
// controller's static instance, so a process can build many games.
class Game {
public:
    struct Setup {
        std::unique_ptr<IKeyValueStore> store;
        LevelDataBase levels;
        // The words' definitions (the file beside the shipped pack), read at the first tap
        // that shows one; empty or missing: every word shows as having none.
        std::filesystem::path definitions;
        // Opens the board on this level at start (0: the game's own start).
        int openLevel = 0;
        std::uint64_t seed = 0x5eed;
        // Today for the whole run, in place of the local clock's.
        std::optional<CalendarDate> date;
        // The daily puzzles' pool (a level file), read at the daily's first opening; empty
        // or unreadable: the map's entry says there is none.
        std::string dailyPool;
        bool recordSounds = false;
        // The music is made once the first frame is shown (FirstFrameShown), on a thread of
        // its own, and starts when it is made: neither building the game nor the first frame
        // waits for it, and the desktop's audio device opens after that frame anyway.
        // Otherwise it is made as the game is built.
        bool musicAside = false;
        // The letters a, b and p raise the shell's test keys instead of being letters.
        bool debugKeys = false;
        // The desktop's audio device pulls the mix and so keeps the players' time; without
        // one the frame loop moves them on.
        bool audioDevice = false;
        // The window's drawable size in pixels (headless: the window it stands for); its
        // shape picks the orientation.
        Vec2 screenSize{540, 960};

        // Adverts and analytics. Headless: scripted adverts answering in game time; House:
        // the desktop's house adverts, drawn in the scene and taking the pointer they cover.
        enum class AdBackend { Headless, House };
        AdBackend adBackend = AdBackend::Headless;
        GameConfig config;
        std::unique_ptr<IAnalytics> analytics;  // none: recorded, for the runner's dump
        std::unique_ptr<IAppServices> services; // none: headless, recording
        // The interstitial gate's clock; none: the frame clock, so scripted runs replay.
        GoogleAdsManager::Clock adClock;

        // Web requests. Headless: nothing leaves the process, every request fails after a
        // moment of game time; Curl: HTTPS to the configured translation host.
        enum class WebBackend { Headless, Curl };
        WebBackend webBackend = WebBackend::Headless;
        // A backend of the platform's own (the browser's fetch) goes before either.
        std::unique_ptr<IWebRequests> webRequests;
    };

    explicit Game(Setup setup);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // One frame of `seconds`: main-thread work, input, the receivers, tweens.
    void Frame(float seconds, IInputSource& source);

    Runtime& runtime() { return rt; }
    SoundManger& sounds() { return *soundManger; }
    // The window showed its first frame: what start-up left until then is begun.
    void FirstFrameShown() { clips.MakeMusicAside(); }
    Setting& settings() { return *setting; }
    InputModule& input() { return *inputModule; }
    UiLayout& ui() { return *uiLayout; }
    ControlRegistry& controls() { return controlRegistry; }
    UIControls& controlRouter() { return *uiControls; }
    BoardLayout& boardLayout() { return *boardParts; }
    MapLayout& map() { return *mapParts; }
    BoardController& board();
    DatabaseManager& progress() { return *databaseManager; }
    const LevelDataBase& levels() const { return levelData; }
    DailyPool& dailyPool() { return *dailyPuzzles; }

    // Plays `level` as choosing it on the map does: the board panel comes up behind the fade
    // and the board start sets the level up, so its letters can be reached a second later.
    void OpenBoard(int level);

    GoogleAdsManager& ads() { return *googleAdsManager; }
    IAppServices& appServices() { return *services; }
    // Null unless that backend runs.
    HeadlessAdSdk* headlessAdSdk() { return headlessAds.get(); }
    HouseAdSdk* houseAdSdk() { return houseAds.get(); }
    HeadlessAnalytics* analyticsRecord() { return recordedAnalytics; }
    // The full-screen advert on screen: "", "interstitial" or "video".
    std::string AdOnScreen() const;
    KeyboardFocus& keyboard() { return *keyboardFocus; }
    BonusJarPopup& jarPopup() { return *bonusJarPopup; }
    // The player's record over the store, as its popup shows it.
    const PlayerRecord& record() const { return *playerRecord; }

    // The translation popup; it translates the settings' word, the found slot tapped last.
    TranslatePopup& translate() { return *translatePopup; }
    LazyDefinitions& wordDefinitions() { return *definitions; }
    HeadlessWebRequests* headlessWebRequests() { return headlessWeb; }

private:
    // The board's controllers on the shell: its panel's start, the win and offer popups,
    // and the commands of the popups' controls.
    void WireBoard();
    // What the store says of refused writes, to the board's tip and the log.
    void WireStore();
    // The record's popup on the shell.
    void WireRecord();
    void CreateAds(Setup& setup);
    void CreateTranslate(Setup& setup);

    // With debug keys, the letters a, b and p of this frame become the shell's test keys.
    void RaiseTestKeys();

    Runtime rt;
    bool audioDevice;
    bool debugKeys;
    LevelDataBase levelData;
    float storeRetryIn = 0;
    std::unique_ptr<DatabaseManager> databaseManager;
    std::unique_ptr<DailyPool> dailyPuzzles;
    GameSounds clips;
    std::unique_ptr<SoundManger> soundManger;
    std::unique_ptr<Setting> setting;
    std::unique_ptr<InputModule> inputModule;
    // Who owns each press: the house adverts, the UI controls, the board, top first.
    std::unique_ptr<PointerArbiter> pointerArbiter;
    // The UI shell; the registry names its controls for scripts.
    ControlRegistry controlRegistry;
    std::unique_ptr<UIControls> uiControls;
    std::unique_ptr<UiLayout> uiLayout;
    std::unique_ptr<BoardLayout> boardParts;
    std::unique_ptr<MapLayout> mapParts;
    std::unique_ptr<WinPopup> winPopup;
    std::unique_ptr<GetFreePopup> freePopup;
    std::unique_ptr<BonusJarPopup> bonusJarPopup;
    std::unique_ptr<PlayerRecord> playerRecord;
    std::unique_ptr<StatsPopup> statsPopup;
    std::unique_ptr<KeyboardFocus> keyboardFocus;

    // Adverts and analytics; the manager goes first, the SDK backends last.
    std::unique_ptr<HeadlessAdSdk> headlessAds;
    std::unique_ptr<HouseAdSdk> houseAds;
    std::unique_ptr<MainThreadAdSdk> adSdk;
    std::unique_ptr<IAnalytics> analytics;
    HeadlessAnalytics* recordedAnalytics = nullptr;
    std::unique_ptr<IAppServices> services;
    std::unique_ptr<GoogleAdsManager> googleAdsManager;

    // Word translation; the popup and the slot taps go before the web requests.
    std::unique_ptr<IWebRequests> web;
    HeadlessWebRequests* headlessWeb = nullptr;
    std::unique_ptr<LazyDefinitions> definitions;
    std::unique_ptr<TranslatePopup> translatePopup;
    std::unique_ptr<SlotLookup> slotLookup;
};
