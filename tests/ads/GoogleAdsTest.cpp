/*
 * Checks the GoogleAds wrapper alone, without the manager's gate or automatic shows. A test sends
 * requests to the scripted SDK, passes time so that answers cross the queue, then compares the
 * loaded flags, the logged events and the SDK's own counts of loads and shows. Calls reach the SDK
 * at once, while events and flag changes wait for a drain, which is why Pass(0) appears between
 * steps. Video calls need InitVideo first.
 */
#include "ads/GoogleAds.h"

#include "AdsRig.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

using Kind = HeadlessAdSdk::Kind;
using Fill = HeadlessAdSdk::Fill;

namespace {
constexpr const char* kTestDevice = "0123456789ABCDEF0123456789ABCDEF";

// A wrapper over the scripted SDK, with every event logged by name.
struct Wrapped {
    // The wrapper refers to the rig, so the rig comes first. The handlers keep the addresses of
    // the log and of this object, so a Wrapped must stay where it was built.
    AdsRig rig;
    GoogleAds ads{rig.sdk};
    EventLog log;

    // Sets identifiers and subscribes but requests nothing. InitVideo is left to the tests that
    // need it.
    Wrapped() {
        ads.BannerId("banner-unit");
        ads.InterstitialId("interstitial-unit");
        ads.VideoRewardId("video-unit");
        ads.TestDeviceId(kTestDevice);
        log.Watch(ads.OnBannerLoaded, "bannerLoaded");
        log.Watch(ads.OnBannerFailedToLoad, "bannerFailed");
        log.Watch(ads.OnInterstitialAdFailedToLoad, "interstitialFailed");
        log.Watch(ads.OnInterstitialClosed, "interstitialClosed");
        log.Watch(ads.OnInterstitialOpening, "interstitialOpening");
        log.Watch(ads.VideoLoaded, "videoLoaded");
        log.Watch(ads.VideoFailedToLoad, "videoFailed");
        log.Watch(ads.VideoStarted, "videoStarted");
        log.Watch(ads.VideoOpened, "videoOpened");
        // This event carries arguments, so EventLog::Watch, which takes an Event<>, cannot
        // subscribe to it.
        ads.VideoRewarded.Subscribe([this](const std::string& type, float amount) {
            log.seen.push_back("videoRewarded");
            rewardType = type;
            rewardAmount = amount;
        });
    }

    std::string rewardType;
    float rewardAmount = 0;
};

// Any word but "show" hides the banner.
void Wish(GoogleAds& ads, const std::string& wish) {
    if (wish == "show") {
        ads.ShowBanner();
    } else {
        ads.HideBanner();
    }
}
} // namespace

TEST(GoogleAds, BannerFollowsTheGamesWishWhetherGivenBeforeOrAfterItLoads) {
    const struct {
        std::vector<std::string> beforeLoad;
        std::vector<std::string> afterLoad;
        bool onScreen;
    } cases[] = {
        {{"show"}, {}, true},          // comes on screen as it loads
        {{"hide"}, {}, false},         // hidden at once after it loads
        {{}, {}, false},               // nobody asked for it
        {{"show", "hide"}, {}, false}, // the last wish counts
        {{}, {"show"}, true},
        {{}, {"hide", "show"}, true}, // shown again after a hide
        {{"show"}, {"hide"}, false},
    };
    for (const auto& c : cases) {
        // A fresh wrapper for each case, so no earlier wish or loaded banner carries over.
        Wrapped w;
        w.ads.RequestBanner(AdPosition::TopRight, AdSize::Banner());
        // No time has passed since the request, so these wishes have to be remembered until the
        // answer. With {"show", "hide"} the banner loads but stays off screen.
        for (const auto& wish : c.beforeLoad) {
            Wish(w.ads, wish);
        }
        w.rig.Pass(HeadlessAdSdk::kAnswerSeconds);
        EXPECT_TRUE(w.ads.isbannerLoaded);
        for (const auto& wish : c.afterLoad) {
            Wish(w.ads, wish);
        }
        EXPECT_EQ(w.rig.backend.BannerOnScreen(), c.onScreen)
            << "before " << c.beforeLoad.size() << ", after " << c.afterLoad.size();
        // One event in each case: showing and hiding raise nothing.
        EXPECT_EQ(w.log.seen, std::vector<std::string>{"bannerLoaded"});
    }

    // The load log is filled by the request itself, so its details can be read without a pass.
    Wrapped w;
    w.ads.RequestBanner(AdPosition::TopRight, AdSize::Banner());
    ASSERT_EQ(w.rig.backend.LoadLog().size(), 1u);
    const auto& load = w.rig.backend.LoadLog()[0];
    EXPECT_EQ(load.adUnitId, "banner-unit");
    EXPECT_EQ(load.size, (AdSize{320, 50}));
    EXPECT_EQ(load.position, AdPosition::TopRight);
    // Test devices are set on the wrapper but do not go out with a banner request.
    EXPECT_TRUE(load.request.testDevices.empty());
}

TEST(GoogleAds, BannerThatFailsRaisesOnceLogsAfterRaisingAndIsNeverShownOrRetried) {
    Wrapped w;
    w.rig.backend.SetFill(Kind::Banner, Fill::Fail);
    Log::Capture(true);
    // "unset" tells a handler that never ran from one that ran while the log was still empty,
    // which is the order being checked.
    std::string logWhenRaised = "unset";
    w.ads.OnBannerFailedToLoad.Subscribe([&] { logWhenRaised = Log::Captured(); });

    w.ads.RequestBanner(AdPosition::Bottom, AdSize::Banner());
    // A wish is already waiting when the failure arrives, and it must not bring anything on
    // screen.
    w.ads.ShowBanner();
    w.rig.Pass(HeadlessAdSdk::kAnswerSeconds);
    // Half a minute for a retry that must not come; the load count below stays at 1.
    w.rig.Pass(30);
    w.ads.ShowBanner();

    EXPECT_EQ(w.log.seen, std::vector<std::string>{"bannerFailed"});
    EXPECT_EQ(logWhenRaised, "");
    EXPECT_EQ(Log::Captured(), "Banner_OnAdFailedToLoa\n");
    EXPECT_FALSE(w.ads.isbannerLoaded);
    EXPECT_FALSE(w.rig.backend.BannerOnScreen());
    EXPECT_EQ(w.rig.backend.Loads(Kind::Banner), 1);
    Log::Capture(false);
}

TEST(GoogleAds, InterstitialLoadsOnceIsShownOnlyWhileLoadedAndIsSpentWhenClosed) {
    Wrapped w;
    w.ads.RequestInterstitial();
    w.rig.Pass(HeadlessAdSdk::kAnswerSeconds);
    ASSERT_TRUE(w.ads.isInterstitialLoaded);

    // Still loaded and not shown: no new load.
    w.ads.RequestInterstitial();
    EXPECT_EQ(w.rig.backend.Loads(Kind::Interstitial), 1);
    EXPECT_EQ(w.rig.backend.LoadLog()[0].adUnitId, "interstitial-unit");

    w.ads.ShowInterstitial();
    EXPECT_TRUE(w.rig.backend.InterstitialOnScreen());
    // No time passes, but the drain delivers the opening event.
    w.rig.Pass(0);
    EXPECT_TRUE(w.ads.isInterstitialLoaded); // until the player dismisses it
    // The show time runs out, and the close event clears the loaded flag.
    w.rig.Pass(HeadlessAdSdk::kShowSeconds);
    EXPECT_FALSE(w.ads.isInterstitialLoaded);
    EXPECT_EQ(w.log.seen, (std::vector<std::string>{"interstitialOpening", "interstitialClosed"}));

    // Closed: nothing to show until a new one has loaded.
    w.ads.ShowInterstitial();
    // The wrapper checks its own flag first, so the refused show never reaches the SDK and the
    // count stays at 1.
    EXPECT_EQ(w.rig.backend.Shows(Kind::Interstitial), 1);
    w.ads.RequestInterstitial();
    w.rig.Pass(HeadlessAdSdk::kAnswerSeconds);
    w.ads.ShowInterstitial();
    EXPECT_EQ(w.rig.backend.Shows(Kind::Interstitial), 2);
}

TEST(GoogleAds, InterstitialThatFailsRaisesOnceAndStaysUnloaded) {
    Wrapped w;
    w.rig.backend.SetFill(Kind::Interstitial, Fill::Fail);
    w.ads.RequestInterstitial();
    w.rig.Pass(HeadlessAdSdk::kAnswerSeconds);
    w.rig.Pass(30);
    w.ads.ShowInterstitial();
    EXPECT_EQ(w.log.seen, std::vector<std::string>{"interstitialFailed"});
    EXPECT_FALSE(w.ads.isInterstitialLoaded);
    EXPECT_EQ(w.rig.backend.Shows(Kind::Interstitial), 0);
    EXPECT_EQ(w.rig.backend.Loads(Kind::Interstitial), 1);
}

TEST(GoogleAds, VideoLoadsWithTheTestDevicesIgnoresRequestsWhileLoadedAndLoadsAgainAfterClose) {
    Wrapped w;
    // Creates the video object that the request and show calls work through.
    w.ads.InitVideo();
    w.ads.RequestRewardBasedVideo();
    w.rig.Pass(HeadlessAdSdk::kAnswerSeconds);
    ASSERT_TRUE(w.ads.isVideoLoaded);
    // This reference points into the log and is used up before the later request adds another
    // entry.
    const auto& load = w.rig.backend.LoadLog().at(0);
    EXPECT_EQ(load.adUnitId, "video-unit");
    EXPECT_EQ(load.request.testDevices, (std::vector<std::string>{"SIMULATOR", kTestDevice}));

    w.ads.RequestRewardBasedVideo();
    // Long enough for a second load to answer, had one been sent.
    w.rig.Pass(5);
    EXPECT_EQ(w.rig.backend.Loads(Kind::Video), 1);
    EXPECT_EQ(w.log.seen, std::vector<std::string>{"videoLoaded"});

    w.ads.ShowVideo();
    w.rig.Pass(0);
    w.rig.Pass(HeadlessAdSdk::kShowSeconds);
    EXPECT_EQ(w.log.seen, (std::vector<std::string>{"videoLoaded", "videoOpened", "videoStarted",
                                                    "videoRewarded"}));
    // The log has no entry for the close, so the flag is what shows it was handled.
    EXPECT_FALSE(w.ads.isVideoLoaded); // closed

    w.ads.ShowVideo();
    EXPECT_EQ(w.rig.backend.Shows(Kind::Video), 1);
    w.ads.RequestRewardBasedVideo();
    EXPECT_EQ(w.rig.backend.Loads(Kind::Video), 2);
}

TEST(GoogleAds, RewardReachesTheGameWithItsTypeAndTheAmountNarrowedToSinglePrecision) {
    // 10 and 140.25 fit a float exactly, but 0.1 does not: as a float it differs from the double
    // 0.1. The expected value is therefore narrowed in the same way before the exact comparison.
    for (const double amount : {10.0, 0.1, 140.25}) {
        Wrapped w;
        w.rig.backend.SetReward("Gold coins", amount);
        w.ads.InitVideo();
        w.ads.RequestRewardBasedVideo();
        w.rig.Pass(HeadlessAdSdk::kAnswerSeconds);
        w.ads.ShowVideo();
        w.rig.Pass(HeadlessAdSdk::kShowSeconds);
        EXPECT_EQ(w.rewardType, "Gold coins");
        EXPECT_EQ(w.rewardAmount, static_cast<float>(amount));
    }
}

TEST(GoogleAds, VideoThatFailsClearsTheFlagRaisesOnceAndTheNextRequestTriesAgain) {
    Wrapped w;
    w.ads.InitVideo();
    w.rig.backend.SetFill(Kind::Video, Fill::Fail);
    w.ads.RequestRewardBasedVideo();
    w.rig.Pass(HeadlessAdSdk::kAnswerSeconds);
    EXPECT_FALSE(w.ads.isVideoLoaded);
    EXPECT_EQ(w.log.seen, std::vector<std::string>{"videoFailed"});

    w.rig.backend.SetFill(Kind::Video, Fill::Ok);
    // The failure left the flag false, so this request is sent rather than ignored, making two
    // loads in all.
    w.ads.RequestRewardBasedVideo();
    w.rig.Pass(HeadlessAdSdk::kAnswerSeconds);
    EXPECT_TRUE(w.ads.isVideoLoaded);
    EXPECT_EQ(w.rig.backend.Loads(Kind::Video), 2);
}

TEST(GoogleAds, WithoutInitVideoNothingOfTheVideoHappens) {
    Wrapped w;
    // The video identifier is set, but without InitVideo there is no video object, so the request
    // and the show both end in the wrapper.
    w.ads.RequestRewardBasedVideo();
    w.ads.ShowVideo();
    w.rig.Pass(5);
    EXPECT_EQ(w.rig.backend.Loads(Kind::Video), 0);
    EXPECT_TRUE(w.log.seen.empty());
    EXPECT_EQ(w.ads.rewardBasedVideo, nullptr);
}

TEST(GoogleAds, EventsWithoutSubscribersChangeNothingButTheFlags) {
    // Uses the rig directly because Wrapped would subscribe to the events.
    AdsRig rig;
    GoogleAds ads(rig.sdk);
    ads.BannerId("b");
    ads.InterstitialId("i");
    ads.VideoRewardId("v");
    // One failure among the loads, so that both outcomes are raised with nobody listening.
    rig.backend.SetFill(Kind::Interstitial, Fill::Fail);
    ads.RequestBanner(AdPosition::Bottom, AdSize::Banner());
    ads.RequestInterstitial();
    ads.InitVideo();
    ads.RequestRewardBasedVideo();
    rig.Pass(HeadlessAdSdk::kAnswerSeconds);
    ads.ShowVideo();
    rig.Pass(0);
    rig.Pass(HeadlessAdSdk::kShowSeconds);
    EXPECT_TRUE(ads.isbannerLoaded);
    EXPECT_FALSE(ads.isInterstitialLoaded);
    // False because the video was shown and closed, not because it failed to load: the show count
    // below is 1.
    EXPECT_FALSE(ads.isVideoLoaded);
    EXPECT_EQ(rig.backend.Shows(Kind::Video), 1);
}
