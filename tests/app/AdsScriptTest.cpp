/*
 * Runs the advert features inside a whole Game, mostly driven by script lines, to check that
 * start-up, focus, dumps and script errors are wired to the ad manager. Commands go through
 * ScriptRunner, which advances frames and game time, and results are read from the scripted SDK,
 * the manager or the dumped JSON. The last test swaps in the house advert SDK and feeds pointer
 * input frame by frame, to check that a full-screen advert takes presses before the board's
 * receiver does.
 */
#include "app/Game.h"
#include "app/ScriptRunner.h"
#include "board/InputModule.h"
#include "platform/HeadlessAdSdk.h"
#include "platform/HeadlessAnalytics.h"
#include "platform/HeadlessAppServices.h"
#include "platform/HouseAdSdk.h"
#include "platform/MemoryKeyValueStore.h"
#include "support/Dumps.h"

#include <chrono>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

using Kind = HeadlessAdSdk::Kind;

namespace {
class AdsScriptTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so the output stream and the game exist before the
    // runner that refers to them.
    AdsScriptTest() : game(MakeSetup()), runner(game, out) {}

    // A store in memory keeps saved progress from carrying over between tests. The ad backend
    // keeps its default, the scripted SDK, which sdk() relies on.
    static Game::Setup MakeSetup() {
        Game::Setup setup;
        setup.store = std::make_unique<MemoryKeyValueStore>();
        setup.config.privacyPolicyUrl = "https://example.org/privacy";
        return setup;
    }
    // Game state and time carry on from one call to the next, while line numbers in errors start
    // again at 1.
    void Run(const std::string& script) {
        std::istringstream in(script);
        runner.Run(in, "ads.script");
    }
    // The stream gathers the output of all runs so far, so the latest dump has to be picked out.
    nlohmann::json LastDump() { return LastDumpIn(out.str()); }
    HeadlessAdSdk& sdk() { return *game.headlessAdSdk(); }

    std::ostringstream out;
    Game game;
    ScriptRunner runner;
};
} // namespace

TEST_F(AdsScriptTest, StartUpLoadsTheBannerAndInterstitialInTheTwelfthFrame) {
    EXPECT_EQ(GoogleAdsManager::Ads, &game.ads());
    // Eleven frames and then one more pin the answer to the twelfth frame, neither earlier nor
    // later.
    Run("frames 11");
    EXPECT_FALSE(GoogleAdsManager::isActiveNetwork);
    Run("frames 1");
    EXPECT_TRUE(GoogleAdsManager::isActiveNetwork);
    EXPECT_TRUE(sdk().BannerOnScreen());
    EXPECT_TRUE(game.ads().googleads->isInterstitialLoaded);
}

TEST_F(AdsScriptTest, AFirstLineCanFailTheStartUpBanner) {
    // The ads line comes before any frame has run, so it takes effect before the start-up banner
    // is answered.
    Run("ads banner fail\nwait 1");
    EXPECT_FALSE(GoogleAdsManager::isActiveNetwork);
    EXPECT_FALSE(sdk().BannerOnScreen());
}

TEST_F(AdsScriptTest, FocusGainsOfferInterstitialsNoMoreOftenThanOnceIn20GameSeconds) {
    Run("wait 0.2\nfocus gained");
    EXPECT_EQ(sdk().Shows(Kind::Interstitial), 1);
    Run("wait 1"); // closes by itself, and the next one is requested and loads
    EXPECT_FALSE(sdk().InterstitialOnScreen());
    Run("wait 0.2");
    EXPECT_TRUE(game.ads().googleads->isInterstitialLoaded);
    // 1 + 0.2 + 8.8 = 10 game seconds after the first show, so this gain is refused although an
    // advert is loaded.
    Run("wait 8.8\nfocus lost\nfocus gained");
    EXPECT_EQ(sdk().Shows(Kind::Interstitial), 1);
    // Another 10 makes 20, where the gate opens again. The refused gain in between did not restart
    // the count.
    Run("wait 10\nfocus gained");
    EXPECT_EQ(sdk().Shows(Kind::Interstitial), 2);
}

TEST_F(AdsScriptTest, ARewardedVideoPlaysAndItsReturnOfFocusOffersNoInterstitial) {
    int completed = 0;
    game.ads().OnVideoCompleted.Subscribe([&] { ++completed; });
    // With "off" the request gets no video even after 5 seconds, and it must not block the one
    // made after "ok".
    Run("ads video off");
    game.ads().RequestVideoReward();
    Run("wait 5");
    EXPECT_FALSE(sdk().VideoOnScreen());
    Run("ads video ok");
    game.ads().RequestVideoReward();
    Run("wait 0.2");
    EXPECT_TRUE(sdk().VideoOnScreen());
    Run("wait 1");
    EXPECT_EQ(completed, 1);
    // This gain only clears the flag that the video left; the next one would be free to offer an
    // interstitial.
    Run("focus gained");
    EXPECT_EQ(sdk().Shows(Kind::Interstitial), 0);
    EXPECT_FALSE(GoogleAdsManager::isShowVideo);
}

TEST_F(AdsScriptTest, DumpListsTheAnalyticsEventsSinceTheLastDump) {
    // Empty even after start-up, since the system name is recorded as a user property and not as
    // an event.
    Run("dump");
    EXPECT_EQ(LastDump()["events"], nlohmann::json::array());
    game.ads().LogLevel(12);
    game.ads().LogLevel(13);
    Run("dump");
    EXPECT_EQ(LastDump()["events"],
              nlohmann::json::parse(R"([{"event":"Play","params":{"Level":12}},
                                                             {"event":"Play","params":{"Level":13}}])"));
    // Each dump takes the events with it, so the two just listed do not come back.
    Run("dump");
    EXPECT_EQ(LastDump()["events"], nlohmann::json::array());
}

TEST_F(AdsScriptTest, PolicyGoesThroughTheAppServices) {
    game.ads().Policy();
    auto& services = static_cast<HeadlessAppServices&>(game.appServices());
    EXPECT_EQ(services.openedLinks, std::vector<std::string>{"https://example.org/privacy"});
}

TEST_F(AdsScriptTest, BadAdsLinesStopTheRun) {
    // One case each for an unknown advert kind, an unknown answer and a missing argument.
    const std::pair<std::string, std::string> cases[] = {
        {"ads popup ok", "ads.script:1: 'ads' takes banner, interstitial or video, not 'popup'"},
        {"ads video maybe", "ads.script:1: 'ads video' takes ok, fail or off, not 'maybe'"},
        {"ads video", "ads.script:1: 'ads' takes 2 arguments"},
    };
    for (const auto& [script, message] : cases) {
        try {
            Run(script);
            // Reached when the script ran without an error. It records the failure and lets the
            // remaining cases run.
            ADD_FAILURE() << "no error for: " << script;
        } catch (const ScriptError& error) {
            EXPECT_EQ(error.what(), message);
        }
    }
}

namespace {
// Counts presses that get through to the board's receiver and ignores the rest of the input.
struct PressCounter final : IInput {
    int downs = 0;
    void OnMouseDown(Vec3) override { ++downs; }
    void OnMouse(Vec3, Vec2, float) override {}
    void OnMouseUp(Vec3, MouseState) override {}
    void BackPress() override {}
};

// Hands over the prepared state for one frame, then calls BeginFrame on its own copy so it is
// ready for the next.
struct Pointer final : IInputSource {
    InputState next;
    void Poll(InputState& state) override {
        state = next;
        next.BeginFrame();
    }
};
} // namespace

TEST(GameAds, AFullScreenHouseAdvertKeepsThePointerFromTheGame) {
    Game::Setup setup;
    setup.store = std::make_unique<MemoryKeyValueStore>();
    setup.adBackend = Game::Setup::AdBackend::House;
    setup.config.adLoadSeconds = 0;
    Game game(std::move(setup));
    ASSERT_NE(game.houseAdSdk(), nullptr);
    EXPECT_EQ(game.analyticsRecord()->UserProperties().at("OS"), HeadlessAppServices().systemName);
    PressCounter board;
    // The receiver is class-wide and points at a local, so it is cleared again at the end of the
    // test.
    InputModule::SetInputReceiver(&board);
    Pointer pointer;
    const Camera& camera = game.runtime().camera;
    // A click takes two frames, one with the press and one with the release, both at the same
    // world point turned into screen coordinates.
    auto click = [&](Vec2 world) {
        pointer.next.pointerWentDown = true;
        pointer.next.pointerHeld = true;
        pointer.next.pointerScreen = camera.WorldToScreen(world);
        game.Frame(ScriptRunner::kFrameSeconds, pointer);
        pointer.next.pointerHeld = false;
        pointer.next.pointerWentUp = true;
        game.Frame(ScriptRunner::kFrameSeconds, pointer);
    };
    // The wait is bounded by real time: if the advert never loads, the loop ends after 60 seconds
    // and the assertion below fails instead of the test hanging.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!game.ads().googleads->isInterstitialLoaded &&
           std::chrono::steady_clock::now() < giveUp) {
        game.Frame(ScriptRunner::kFrameSeconds, pointer);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(game.ads().googleads->isInterstitialLoaded);

    // The focus gain makes the manager's first attempt, which the gate lets through, so the advert
    // is in the layer after this one frame.
    pointer.next.focusGained = true;
    game.Frame(ScriptRunner::kFrameSeconds, pointer);
    Node* ad = game.houseAdSdk()->Layer().FindChild("interstitial");
    ASSERT_NE(ad, nullptr);
    // The map's header: no control there takes the press from the receiver.
    const Vec2 bare{0, 4.5f};
    click(bare);
    EXPECT_EQ(board.downs, 0);
    // The closing click must not fall through to the board either. The ad pointer is not used
    // after this, because its node leaves the layer.
    click(ad->FindChild("close")->WorldPosition());
    EXPECT_EQ(board.downs, 0);
    EXPECT_EQ(game.houseAdSdk()->Layer().FindChild("interstitial"), nullptr);
    // The same point as before now reaches the board, which shows that the advert was what held
    // the earlier press back.
    click(bare);
    EXPECT_EQ(board.downs, 1);
    InputModule::SetInputReceiver(nullptr);
}
