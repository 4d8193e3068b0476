/*
 * Checks the rules GoogleAdsManager adds on top of the ad wrapper: what Start requests, how the
 * interstitial gate spends its time window, how videos and focus gains interact, and what reaches
 * analytics and the app services. A call goes from the manager through the wrapper to the scripted
 * SDK, and the answer comes back as an event once Advance drains the main-thread queue. The
 * fixture's manager reads an injected clock, so tests step time instead of waiting for it. Ads,
 * isActiveNetwork, isShowVideo and GoogleAds::isInited are class-wide, so tests rely on a
 * manager's destruction to reset them.
 */
#include "ads/GoogleAdsManager.h"

#include "AdsRig.h"
#include "platform/HeadlessAnalytics.h"
#include "platform/HeadlessAppServices.h"
#include "platform/JsonlAnalytics.h"
#include "platform/Log.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

using Kind = HeadlessAdSdk::Kind;
using Fill = HeadlessAdSdk::Fill;
using namespace std::chrono_literals;
using TimePoint = std::chrono::steady_clock::time_point;

namespace {
// A started manager over the scripted SDK. `Advance` moves the injected monotonic clock and
// the SDK's game time together.
class GoogleAdsManagerTest : public ::testing::Test {
protected:
    // The manager already holds a reference to services by now, but the name is read in Start, so
    // setting it here is early enough.
    void SetUp() override {
        services.systemName = "TestOS";
        Log::Capture(true);
    }
    void TearDown() override { Log::Capture(false); }

    // The identifiers go in before manager.Start(), because Start sends the banner and
    // interstitial requests at once with whatever they hold.
    void Start(std::string videoId = "video-unit") {
        manager.AndroidBannerId = "banner-unit";
        manager.AndroidIntersttitialId = "interstitial-unit";
        manager.AndroidVideoRewardId = std::move(videoId);
        manager.BannerPosition = AdPosition::TopLeft;
        manager.PrivacyPolicyUrl = "https://example.org/privacy";
        manager.Start();
    }
    // The clock moves before the pass, so handlers run by the drain already read the new time.
    void Advance(double seconds) {
        now += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(seconds));
        rig.Pass(seconds);
    }
    int InterstitialsShown() const { return rig.backend.Shows(Kind::Interstitial); }

    // Declaration order matters: the manager refers to everything above it, so it must be built
    // last and destroyed first.
    AdsRig rig;
    HeadlessAnalytics analytics;
    HeadlessAppServices services;
    TimePoint now = TimePoint{} + 1000s;
    GoogleAdsManager manager{rig.sdk, analytics, services, [this] { return now; }};
};
} // namespace

TEST_F(GoogleAdsManagerTest, StartSetsUpTheWrapperAndAnalyticsThenLoadsAndShowsTheBanner) {
    // The constructor alone registers the instance; the wrapper is not initialised until Start.
    EXPECT_EQ(GoogleAdsManager::Ads, &manager);
    EXPECT_FALSE(GoogleAds::isInited);
    Start();
    EXPECT_TRUE(GoogleAds::isInited);
    EXPECT_EQ(analytics.UserProperties(), (std::map<std::string, std::string>{{"OS", "TestOS"}}));
    // Both requests are sent inside Start, before any pass, with the banner first. No video is
    // requested until the game asks for one.
    ASSERT_EQ(rig.backend.LoadLog().size(), 2u);
    EXPECT_EQ(rig.backend.LoadLog()[0].kind, Kind::Banner);
    EXPECT_EQ(rig.backend.LoadLog()[0].adUnitId, "banner-unit");
    EXPECT_EQ(rig.backend.LoadLog()[0].position, AdPosition::TopLeft);
    EXPECT_EQ(rig.backend.LoadLog()[0].size, (AdSize{320, 50}));
    EXPECT_EQ(rig.backend.LoadLog()[1].kind, Kind::Interstitial);
    EXPECT_EQ(rig.backend.LoadLog()[1].adUnitId, "interstitial-unit");

    Advance(HeadlessAdSdk::kAnswerSeconds);
    EXPECT_TRUE(rig.backend.BannerOnScreen());
    EXPECT_TRUE(manager.googleads->isInterstitialLoaded);
    EXPECT_TRUE(analytics.Events().empty()); // no analytics but the two calls
}

TEST_F(GoogleAdsManagerTest, GateLetsOneAttemptThroughIn20SecondsAndRefusalsLeaveAdsTime) {
    Start();
    Advance(HeadlessAdSdk::kAnswerSeconds);
    // The first attempt passes however soon after launch it comes.
    const TimePoint first = now;
    manager.ShowInterstitial();
    // adsTime begins at TimePoint::min(), which the gate treats as no earlier attempt.
    EXPECT_EQ(manager.adsTime, first);
    EXPECT_EQ(InterstitialsShown(), 1);
    // It closes a second later and the next one is requested and loads.
    Advance(HeadlessAdSdk::kShowSeconds);
    // This needs a pass of its own: the close event is delivered by the drain that ends the
    // previous pass, so the new request starts counting its answer time from there.
    Advance(HeadlessAdSdk::kAnswerSeconds);
    EXPECT_EQ(rig.backend.Loads(Kind::Interstitial), 2);
    ASSERT_TRUE(manager.googleads->isInterstitialLoaded);

    // Brings the time since the first attempt to 10 seconds: the show and answer times already
    // spent plus the remainder.
    Advance(10 - HeadlessAdSdk::kShowSeconds - HeadlessAdSdk::kAnswerSeconds);
    Log::Capture(true);
    manager.ShowInterstitial();
    // A refused attempt logs the seconds since the last one that passed.
    EXPECT_EQ(Log::Captured(), "10\n");
    EXPECT_EQ(manager.adsTime, first);
    EXPECT_EQ(InterstitialsShown(), 1);

    Advance(15);
    manager.ShowInterstitial();
    // 10 + 15 = 25 seconds after the first attempt. Had the refusal moved adsTime to the 10-second
    // mark, just 15 seconds would have gone by and this attempt would be refused too.
    EXPECT_EQ(manager.adsTime, first + 25s);
    EXPECT_EQ(InterstitialsShown(), 2);
}

TEST_F(GoogleAdsManagerTest, AnAttemptWithNothingLoadedStillMovesAdsTime) {
    Start();
    Advance(0.1); // the interstitial is still loading
    manager.ShowInterstitial();
    const TimePoint passed = now;
    EXPECT_EQ(manager.adsTime, passed);
    EXPECT_EQ(InterstitialsShown(), 0);

    Advance(5);
    ASSERT_TRUE(manager.googleads->isInterstitialLoaded);
    // An advert is ready now, but the empty attempt 5 seconds ago used up the window, so the gate
    // refuses.
    manager.ShowInterstitial();
    EXPECT_EQ(InterstitialsShown(), 0);
    EXPECT_EQ(manager.adsTime, passed);

    // 5 + 15 = 20 seconds since the attempt that passed: the gate opens at 20 itself, not just
    // beyond it.
    Advance(15);
    manager.ShowInterstitial();
    EXPECT_EQ(InterstitialsShown(), 1);
}

TEST_F(GoogleAdsManagerTest, FocusAfterAVideoMakesNoAttemptAndTheNextFocusDoes) {
    Start();
    Advance(HeadlessAdSdk::kAnswerSeconds);
    manager.RequestVideoReward();
    Advance(HeadlessAdSdk::kAnswerSeconds);
    // The manager shows the video by itself as soon as it loads, and that sets the flag.
    ASSERT_TRUE(GoogleAdsManager::isShowVideo);
    Advance(HeadlessAdSdk::kShowSeconds);

    Log::Capture(true);
    manager.OnApplicationFocus(false); // losing focus does nothing
    manager.OnApplicationFocus(true);
    // The first focus gain after a video uses up the flag and stops there: no log line, and
    // adsTime keeps its starting value.
    EXPECT_FALSE(GoogleAdsManager::isShowVideo);
    EXPECT_EQ(Log::Captured(), "");
    EXPECT_EQ(manager.adsTime, TimePoint::min());

    // With the flag cleared, this gain is an ordinary attempt, and the gate lets it through
    // because none has passed before.
    manager.OnApplicationFocus(true);
    EXPECT_EQ(Log::Captured(), "a\n");
    EXPECT_EQ(manager.adsTime, now);
    EXPECT_EQ(InterstitialsShown(), 1);
}

TEST_F(GoogleAdsManagerTest, AVideoShowWithNothingLoadedStillSparesTheNextFocus) {
    Start();
    Advance(HeadlessAdSdk::kAnswerSeconds);
    // The flag is set by the call to show, whether or not a video is loaded, so the next focus
    // gain is spared even though nothing played.
    manager.ShowVideoReward();
    EXPECT_TRUE(GoogleAdsManager::isShowVideo);
    EXPECT_EQ(rig.backend.Shows(Kind::Video), 0);
    manager.OnApplicationFocus(true);
    EXPECT_EQ(InterstitialsShown(), 0);
    EXPECT_FALSE(GoogleAdsManager::isShowVideo);
}

TEST_F(GoogleAdsManagerTest, VideoOfferLoadsThenAnnouncesThenShowsThenRewards) {
    Start();
    EventLog log;
    log.Watch(manager.OnVideoLoadFailed, "failed");
    log.Watch(manager.OnVideoCompleted, "completed");
    // Starts as true so that the check below also fails if the handler is never run.
    bool showingWhenAnnounced = true;
    manager.OnVideoLoadDone.Subscribe([&] {
        log.seen.push_back("done");
        showingWhenAnnounced = GoogleAdsManager::isShowVideo || rig.backend.VideoOnScreen();
    });

    manager.RequestVideoReward();
    Advance(HeadlessAdSdk::kAnswerSeconds);
    // The load is announced before the show begins, so a game handler runs while neither the flag
    // nor the screen has changed.
    EXPECT_FALSE(showingWhenAnnounced);
    EXPECT_TRUE(rig.backend.VideoOnScreen());
    EXPECT_EQ(log.seen, std::vector<std::string>{"done"});
    Advance(HeadlessAdSdk::kShowSeconds);
    EXPECT_EQ(log.seen, (std::vector<std::string>{"done", "completed"}));

    rig.backend.SetFill(Kind::Video, Fill::Fail);
    manager.RequestVideoReward();
    Advance(HeadlessAdSdk::kAnswerSeconds);
    EXPECT_EQ(log.seen, (std::vector<std::string>{"done", "completed", "failed"}));
    rig.backend.SetFill(Kind::Video, Fill::Ok);
    // A failed load does not block the next request. The count of "done" reaches 2: one from the
    // first offer and one from this.
    manager.RequestVideoReward();
    Advance(HeadlessAdSdk::kAnswerSeconds);
    EXPECT_EQ(log.Count("done"), 2);
}

TEST_F(GoogleAdsManagerTest, BannerLoadSetsActiveNetworkBeforeTheEventAndAFailureLeavesIt) {
    for (const Fill fill : {Fill::Ok, Fill::Fail}) {
        // These locals hide the fixture's rig and manager, giving each fill a fresh pair.
        AdsRig rig;
        GoogleAdsManager manager(rig.sdk, analytics, services, [this] { return now; });
        manager.AndroidBannerId = "b";
        manager.AndroidIntersttitialId = "i";
        // Must precede Start, which requests the banner.
        rig.backend.SetFill(Kind::Banner, fill);
        EventLog log;
        log.Watch(manager.OnBannerFailed, "failed");
        bool activeWhenRaised = false;
        manager.OnBannerLoaded.Subscribe([&] {
            log.seen.push_back("loaded");
            activeWhenRaised = GoogleAdsManager::isActiveNetwork;
        });
        manager.Start();
        // In the second round this also proves the reset: the first round left the flag true, and
        // destroying its manager cleared it.
        EXPECT_FALSE(GoogleAdsManager::isActiveNetwork);
        rig.Pass(HeadlessAdSdk::kAnswerSeconds);
        if (fill == Fill::Ok) {
            EXPECT_EQ(log.seen, std::vector<std::string>{"loaded"});
            EXPECT_TRUE(activeWhenRaised);
            EXPECT_TRUE(GoogleAdsManager::isActiveNetwork);
        } else {
            EXPECT_EQ(log.seen, std::vector<std::string>{"failed"});
            EXPECT_FALSE(GoogleAdsManager::isActiveNetwork);
        }
    }
}

TEST_F(GoogleAdsManagerTest, WithoutAVideoIdentifierNoVideoEventIsEverRaised) {
    Start("");
    EventLog log;
    log.Watch(manager.OnVideoLoadDone, "done");
    log.Watch(manager.OnVideoLoadFailed, "failed");
    log.Watch(manager.OnVideoCompleted, "completed");
    manager.RequestVideoReward();
    Advance(5);
    manager.ShowVideoReward();
    Advance(5);
    EXPECT_TRUE(log.seen.empty());
    EXPECT_EQ(rig.backend.Loads(Kind::Video), 0);
    EXPECT_EQ(manager.googleads->rewardBasedVideo, nullptr);
}

TEST_F(GoogleAdsManagerTest, LogLevelAndTheSystemNameReachTheFileSink) {
    // The process id keeps test runs side by side from sharing a file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("lw-analytics-" + std::to_string(::getpid()) + ".jsonl");
    std::filesystem::remove(path);
    {
        // The inner block destroys the sink before the file is read, so its output is complete by
        // then.
        AdsRig rig;
        JsonlAnalytics sink(path);
        HeadlessAppServices host; // the system this test runs on
        GoogleAdsManager manager(rig.sdk, sink, host, [this] { return now; });
        manager.AndroidBannerId = "b";
        manager.AndroidIntersttitialId = "i";
        manager.Start();
        manager.LogLevel(12);
    }
    std::ifstream file(path);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    std::filesystem::remove(path);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["userProperty"], "OS");
    EXPECT_EQ(lines[0]["value"], HeadlessAppServices().systemName);
    EXPECT_NE(lines[0]["value"], "Android");
    EXPECT_EQ(lines[1]["event"], "Play");
    EXPECT_EQ(lines[1]["params"], (nlohmann::json{{"Level", 12}}));

    // The fixture's manager was never started, yet it logs too. The single record shows that the
    // other manager's event went to its own sink alone.
    manager.LogLevel(12);
    EXPECT_EQ(analytics.Events(), (std::vector<HeadlessAnalytics::Record>{{"Play", "Level", 12}}));
}

TEST_F(GoogleAdsManagerTest, PolicyOpensTheConfiguredAddressThroughTheAppServices) {
    Start();
    manager.Policy();
    EXPECT_EQ(services.openedLinks, std::vector<std::string>{"https://example.org/privacy"});
}

TEST_F(GoogleAdsManagerTest, GoingAwayResetsTheClassWideState) {
    {
        AdsRig rig;
        // Built without a clock, so the constructor's default serves; nothing here depends on the
        // gate.
        GoogleAdsManager other(rig.sdk, analytics, services);
        other.AndroidBannerId = "b";
        other.AndroidIntersttitialId = "i";
        other.Start();
        rig.Pass(HeadlessAdSdk::kAnswerSeconds);
        // Nothing is loaded, but the call raises isShowVideo, so that flag has something to be
        // reset from.
        other.ShowVideoReward();
        ASSERT_TRUE(GoogleAdsManager::isActiveNetwork);
    }
    // Ads becomes null rather than going back to the fixture's manager, which is still alive but
    // was replaced when the other one was built.
    EXPECT_EQ(GoogleAdsManager::Ads, nullptr);
    EXPECT_FALSE(GoogleAdsManager::isActiveNetwork);
    EXPECT_FALSE(GoogleAdsManager::isShowVideo);
    EXPECT_FALSE(GoogleAds::isInited);
}
