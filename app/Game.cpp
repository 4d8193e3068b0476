#include "app/Game.h"

#include "app/BoardLayout.h"
#include "app/KeyboardFocus.h"
#include "app/MapLayout.h"
#include "app/UiLayout.h"
#include "art/HouseAdViews.h"
#include "board/BlockWord.h"
#include "board/BoardController.h"
#include "board/BoardServices.h"
#include "board/BonusJarPopup.h"
#include "board/GetFreePopup.h"
#include "board/InputModule.h"
#include "board/WinPopup.h"
#include "content/DailyPool.h"
#include "levelmap/ChapterController.h"
#include "levelmap/DailyEntry.h"
#include "levelmap/StatsPopup.h"
#include "platform/Button.h"
#include "platform/HeadlessAdSdk.h"
#include "platform/HeadlessAnalytics.h"
#include "platform/HeadlessAppServices.h"
#include "platform/HeadlessWebRequests.h"
#include "platform/HouseAdSdk.h"
#include "platform/LazyWebRequests.h"
#include "platform/Log.h"
#include "platform/MainThreadAdSdk.h"
#include "platform/PointerArbiter.h"
#include "platform/UIControls.h"
#include "progress/DatabaseManager.h"
#include "progress/PlayerRecord.h"
#include "settings/Setting.h"
#include "settings/SoundManger.h"
#include "translate/LazyDefinitions.h"
#include "translate/SlotLookup.h"
#include "translate/TranslatePopup.h"

#include <chrono>
#include <string>

namespace {
// How often the frame loop asks the store to save writes the disk refused, besides the
// next write; a player who stops earning still gets their progress saved.
constexpr float kStoreRetrySeconds = 5.0f;
} // namespace

Game::Game(Setup setup)
    : rt(std::move(setup.store)), audioDevice(setup.audioDevice), debugKeys(setup.debugKeys),
      levelData(std::move(setup.levels)),
      clips(rt.mixer.SampleRate(),
            setup.musicAside ? GameSounds::Making::MusicAside : GameSounds::Making::WhenPlayed) {
    // The screen the game is laid out for from its first frame.
    rt.camera.screenSize = setup.screenSize;
    WireStore();
    databaseManager = std::make_unique<DatabaseManager>(*rt.store, levelData);
    databaseManager->AdoptPack();
    dailyPuzzles = std::make_unique<DailyPool>(setup.dailyPool);
    rt.random.Seed(setup.seed);
    if (setup.date) {
        rt.calendar.Fix(*setup.date);
    }
    rt.mixer.SetRecording(setup.recordSounds);
    soundManger = std::make_unique<SoundManger>(rt.mixer, clips.Music(), clips.Effects());
    soundManger->beforePlay = [this](const AudioClip* clip) { clips.Make(clip); };
    soundManger->ready = [this](const AudioClip* clip) { return clips.Ready(clip); };
    setting = std::make_unique<Setting>(*rt.store, *soundManger);
    inputModule = std::make_unique<InputModule>(rt.camera);
    CreateAds(setup);
    uiControls = std::make_unique<UIControls>(rt.root);
    uiLayout = std::make_unique<UiLayout>(rt, *uiControls, controlRegistry, *setting, *soundManger);
    boardParts =
        std::make_unique<BoardLayout>(BoardServices{rt, *databaseManager, *soundManger,
                                                    uiLayout->ui, *googleAdsManager, *inputModule},
                                      uiLayout->boardPanel, *uiControls, controlRegistry);
    WireBoard();
    CreateTranslate(setup);
    mapParts = std::make_unique<MapLayout>(rt, *uiLayout, *uiControls, controlRegistry,
                                           *databaseManager, *soundManger, *dailyPuzzles);
    // A level button opens the board on its level, the daily entry on the day's puzzle.
    mapParts->chapters->onPlayLevel += [this](int level) { board().PlayLevel(level); };
    WireRecord();
    mapParts->daily->onOpen +=
        [this](CalendarDate date, const WordLevel& puzzle) { board().PlayDaily(date, puzzle); };

    // The pointer's stack, as the screen stacks its layers: the house adverts over the
    // controls, the controls over the board, the back-key watcher last.
    pointerArbiter = std::make_unique<PointerArbiter>(rt.input, rt.camera);
    if (houseAds) {
        pointerArbiter->Add(*houseAds);
    }
    pointerArbiter->Add(*uiControls);
    pointerArbiter->Add(*inputModule);
    pointerArbiter->Add(uiLayout->home);

    // Last of the screen, so its ring stands above everything the keys can reach.
    keyboardFocus =
        std::make_unique<KeyboardFocus>(rt, *uiLayout, *boardParts, *mapParts, controlRegistry,
                                        *uiControls, [this] { return !AdOnScreen().empty(); });

    // Start steps, once every object of the screen exists.
    uiLayout->Start();
    setting->Start(); // the stored switches, the translation language, music track 0
    googleAdsManager->Start();

    if (setup.openLevel > 0) {
        OpenBoard(setup.openLevel);
    }
}

void Game::WireStore() {
    // The game plays on from memory. The tip (which the board also logs) waits for the next
    // frame, so a tip the move shows after its write (a video's coins) does not cover it,
    // and the board exists by then.
    rt.store->onWriteFailed += [this](const std::string& line) {
        rt.queue.Post([this, line] { board().TipsShow(line); });
    };
    rt.store->onWriteRecovered += [] { Log::Write("Progress saved again"); };
}

void Game::WireRecord() {
    playerRecord = std::make_unique<PlayerRecord>(*databaseManager, *rt.store, rt.calendar);
    statsPopup = std::make_unique<StatsPopup>(*playerRecord);
    statsPopup->values = uiLayout->stats.values;
    uiLayout->popup(PopupId::Stats).onShowStart += [this] { statsPopup->OnStart(); };
}

void Game::CreateAds(Setup& setup) {
    const GameConfig& config = setup.config;
    IAdSdk* backend = nullptr;
    if (setup.adBackend == Setup::AdBackend::House) {
        houseAds = std::make_unique<HouseAdSdk>(
            std::make_unique<HouseAdViews>(rt.root),
            HouseAdSdk::Settings{config.adFill, config.adLoadSeconds, 5.0f, setup.seed});
        backend = houseAds.get();
    } else {
        headlessAds = std::make_unique<HeadlessAdSdk>();
        backend = headlessAds.get();
    }
    // The SDK may answer on a thread of its own; the game sees its notifications only when
    // the frame drains them.
    adSdk = std::make_unique<MainThreadAdSdk>(*backend, rt.queue);
    if (setup.analytics) {
        analytics = std::move(setup.analytics);
    } else {
        auto record = std::make_unique<HeadlessAnalytics>();
        recordedAnalytics = record.get();
        analytics = std::move(record);
    }
    services = setup.services ? std::move(setup.services)
                              : std::make_unique<HeadlessAppServices>(config.applicationId);
    GoogleAdsManager::Clock clock = setup.adClock;
    if (!clock) {
        clock = [this] {
            return std::chrono::steady_clock::time_point(
                std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(rt.clock.time)));
        };
    }
    googleAdsManager =
        std::make_unique<GoogleAdsManager>(*adSdk, *analytics, *services, std::move(clock));
    googleAdsManager->AndroidBannerId = config.bannerId;
    googleAdsManager->AndroidIntersttitialId = config.interstitialId;
    googleAdsManager->AndroidVideoRewardId = config.videoRewardId;
    googleAdsManager->BannerPosition = config.bannerPosition;
    googleAdsManager->TestDeviceId = config.testDeviceId;
    googleAdsManager->PrivacyPolicyUrl = config.privacyPolicyUrl;
}

void Game::CreateTranslate(Setup& setup) {
    if (setup.webRequests) {
        web = std::move(setup.webRequests);
    } else if (setup.webBackend == Setup::WebBackend::Curl) {
        web = std::make_unique<LazyWebRequests>(
            rt.queue, CurlWebRequests::Options{.caFile = setup.config.caFile});
    } else {
        auto headless = std::make_unique<HeadlessWebRequests>();
        headlessWeb = headless.get();
        web = std::move(headless);
    }
    UiLayout::TranslateNodes& nodes = uiLayout->translate;
    translatePopup = std::make_unique<TranslatePopup>(nodes.word, nodes.transWord, *web,
                                                      setup.config.translateHost, *setting);
    translatePopup->retry = nodes.retry->node;
    definitions = std::make_unique<LazyDefinitions>(setup.definitions);
    translatePopup->definitions = definitions.get();
    translatePopup->definition = nodes.definition;
    translatePopup->definitionAlone = nodes.definitionAlone;
    translatePopup->definitionAboveTranslation = nodes.definitionAboveTranslation;
    translatePopup->translation = nodes.translation;
    translatePopup->title = nodes.title;
    nodes.retry->onClick += [this] { translatePopup->Retry(); };
    Popup& popup = uiLayout->popup(PopupId::Translate);
    popup.onShowStart += [this] { translatePopup->OnStart(); };
    popup.OnHideStart += [this] { translatePopup->Stop(); };

    // A found answer slot, tapped, shows its word translated.
    slotLookup = std::make_unique<SlotLookup>(*uiControls, board().drawArea, board().hinttag);
    slotLookup->onLookup += [this](const std::string& word) {
        translatePopup->Lookup(word);
        uiLayout->ui.showPopup(PopupId::Translate);
    };
    controlRegistry.AddFamily("slot", [this] {
        ControlRegistry::Members slots;
        for (const BlockWord* slot : board().blockWords) {
            slots.emplace_back(static_cast<int>(slots.size()), slot->node);
        }
        return slots;
    });
}

std::string Game::AdOnScreen() const {
    if (headlessAds) {
        return headlessAds->InterstitialOnScreen() ? "interstitial"
               : headlessAds->VideoOnScreen()      ? "video"
                                                   : "";
    }
    if (houseAds && houseAds->Covering()) {
        return GoogleAdsManager::isShowVideo ? "video" : "interstitial";
    }
    return "";
}

BoardController& Game::board() {
    return *boardParts->board;
}

void Game::OpenBoard(int level) {
    board().PlayLevel(level);
}

void Game::WireBoard() {
    BoardController& b = board();
    UiLayout& shell = *uiLayout;
    b.appServices = services.get();
    // The board adds or takes back at most one letter per input step, so tuning to the
    // word as it stood gives that letter its own step of the scale.
    b.onLetterSound +=
        [this](std::size_t selected) { clips.TuneLetterTicks(*soundManger, selected); };
    shell.board.onStart += [&b] {
        b.OnFirstActive();
        b.OnStart();
    };

    winPopup = std::make_unique<WinPopup>(rt, *databaseManager, b.rules(), *soundManger);
    winPopup->message = shell.win.message;
    winPopup->reward = shell.win.reward;
    winPopup->rewardAmount = shell.win.rewardAmount;
    winPopup->entranceSeconds = shell.ui.setting.PopupMoveDuration;
    winPopup->next = shell.win.next->node;
    b.rules().onWin += [this, &b](const WordBoard::Won& won) {
        if (won.daily) {
            winPopup->SetDailyWin(CalendarDate::FromDayNumber(won.day),
                                  b.rules().Daily().CurrentStreak(won.day), won.reward);
        } else {
            winPopup->SetWin(won.level, won.reward);
        }
    };
    winPopup->Buttons = shell.win.markers;
    winPopup->buttonSprites = shell.win.markerSprites;
    winPopup->bl = shell.win.rays;
    winPopup->chapterLabel = shell.win.chapter;
    Popup& win = shell.popup(PopupId::Win);
    win.onShowStart += [this] { winPopup->OnStart(); };
    win.onHideComplete += [this] { winPopup->OnHide(); };
    win.onShowComplete += [&b] { b.WinPopupShown(); };
    shell.win.next->onClick += [&b] { b.NextLevel(); };

    freePopup = std::make_unique<GetFreePopup>();
    freePopup->des = shell.freeOffer.des;
    freePopup->title = shell.freeOffer.title;
    freePopup->btn = shell.freeOffer.btn;
    freePopup->icon = shell.freeOffer.icon;
    freePopup->iconsprite = shell.freeOffer.iconSprites;
    freePopup->videoAvailable = googleAdsManager->HasVideoUnit();
    freePopup->watch = shell.freeOffer.watch;
    freePopup->watchIcon = shell.freeOffer.watchIcon;
    freePopup->watchLooks = shell.freeOffer.watchLooks;
    shell.popup(PopupId::FreeOffer).onShowStart += [this] { freePopup->OnStart(); };
    shell.freeOffer.watch->onClick += [&b] { b.ShowVideo(); };
    shell.popup(PopupId::Loading).BackOveride += [&b] { b.CancelVideoWait(); };

    bonusJarPopup = std::make_unique<BonusJarPopup>(b.rules(), uiControls.get());
    bonusJarPopup->summary = shell.jar.summary;
    bonusJarPopup->list = shell.jar.list;
    shell.popup(PopupId::BonusJar).onShowStart += [this] { bonusJarPopup->OnStart(); };
    // A found bonus word, tapped, shows its definition over the jar; closing it comes back.
    bonusJarPopup->onWordTapped += [this](const std::string& word) {
        if (uiLayout->ui.ismoving) {
            return; // one move of the popups at a time: the tap is dropped, as the shell drops it
        }
        bonusJarPopup->KeepListPlace();
        soundManger->ButtonClick();
        translatePopup->Lookup(word);
        uiLayout->ui.showPopup(PopupId::Translate);
    };
    controlRegistry.AddFamily("jar/word", [this] {
        ControlRegistry::Members words;
        if (uiLayout->popup(PopupId::BonusJar).node->ActiveInHierarchy()) {
            for (const auto& [node, word] : bonusJarPopup->FoundEntries()) {
                words.emplace_back(static_cast<int>(words.size()), node);
            }
        }
        return words;
    });

    shell.rate.rate->onClick += [&b] { b.Rate(); };
    shell.mapback.quit->onClick += [&b] { b.Quit(); };
}

Game::~Game() {
    // Controllers go before the run time they point into; their destructors clear their
    // static instances.
    rt.tweener.KillAll();
    pointerArbiter.reset();
    keyboardFocus.reset();
    slotLookup.reset();
    translatePopup.reset();
    definitions.reset();
    web.reset();
    uiLayout.reset();
    freePopup.reset();
    bonusJarPopup.reset();
    statsPopup.reset();
    playerRecord.reset();
    winPopup.reset();
    mapParts.reset();
    dailyPuzzles.reset();
    boardParts.reset(); // its buttons leave the router before the router goes
    uiControls.reset();
    googleAdsManager.reset();
    inputModule.reset();
    setting.reset();
    soundManger.reset();
    databaseManager.reset();
}

void Game::RaiseTestKeys() {
    auto isTestKey = [](char letter) { return letter == 'a' || letter == 'b' || letter == 'p'; };
    for (const char letter : rt.input.lettersDown) {
        if (isTestKey(letter)) {
            rt.input.keysDown.push_back(static_cast<KeyCode>(letter));
        }
    }
    std::erase_if(rt.input.lettersDown, isTestKey);
}

void Game::Frame(float seconds, IInputSource& source) {
    rt.clock.Advance(seconds);
    if (headlessAds) {
        headlessAds->Advance(seconds); // what falls due is queued before the drain
    }
    if (headlessWeb) {
        headlessWeb->Advance(seconds);
    }
    rt.queue.Drain();
    soundManger->PlayWaiting();
    rt.input.BeginFrame();
    source.Poll(rt.input);
    if (debugKeys) {
        RaiseTestKeys();
    }
    keyboardFocus->Step(seconds); // before the pointer: Escape may drop a typed word instead
    if (rt.input.focusLost) {
        googleAdsManager->OnApplicationFocus(false);
    }
    if (rt.input.focusGained) {
        googleAdsManager->OnApplicationFocus(true);
    }
    if (houseAds) {
        houseAds->Step(rt.camera, seconds); // laid out before they are asked what they cover
    }
    pointerArbiter->Step(seconds); // the press to its owner, then the back key
    uiLayout->Step();
    mapParts->Step(rt.input);
    uiControls->Step(seconds);
    rt.tweener.Update(seconds);
    rt.particles.Update(seconds);
    storeRetryIn -= seconds;
    if (storeRetryIn <= 0) {
        storeRetryIn = kStoreRetrySeconds;
        rt.store->Retry();
    }
    if (!audioDevice) {
        rt.mixer.Advance(seconds);
    }
}
