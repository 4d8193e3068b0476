/*
 * Steps a simulated advert SDK by hand and checks when it answers, what it answers and on which
 * thread. Time moves only through Advance, so frame counts are exact and no test waits on a real
 * clock. The last test puts the main-thread wrapper around the same SDK, where notifications sit
 * in a queue until it is drained.
 */
#include "platform/HeadlessAdSdk.h"

#include "platform/MainThreadAdSdk.h"
#include "platform/MainThreadQueue.h"

#include <gtest/gtest.h>
#include <thread>

using Kind = HeadlessAdSdk::Kind;
using Fill = HeadlessAdSdk::Fill;

namespace {
constexpr double kFrame = 1.0 / 60.0;

// Frames of 1/60 s until the banner answers; -1 if it never does within 10 s.
int FramesToAnswer(HeadlessAdSdk& sdk, IBannerView& banner) {
    // The handlers keep a reference to this local, so the banner must not answer again once the
    // function has returned.
    bool answered = false;
    banner.OnAdLoaded.Subscribe([&] { answered = true; });
    banner.OnAdFailedToLoad.Subscribe([&](const std::string&) { answered = true; });
    banner.LoadAd(AdRequest::Builder().Build());
    for (int frame = 1; frame <= 600; ++frame) {
        sdk.Advance(kFrame);
        if (answered) {
            return frame;
        }
    }
    return -1;
}
} // namespace

TEST(HeadlessAdSdk, AnswersInTheTwelfthFrameWithTheFillInForceThen) {
    // Twelve frames of 1/60 s make 0.2 s. With the fill off no answer comes at all, which the
    // helper reports as -1.
    const struct {
        Fill fill;
        int frames;
        bool loaded;
    } cases[] = {{Fill::Ok, 12, true}, {Fill::Fail, 12, false}, {Fill::Off, -1, false}};
    for (const auto& c : cases) {
        // A fresh SDK for each case, so no fill or pending request carries over.
        HeadlessAdSdk sdk;
        sdk.SetFill(Kind::Banner, c.fill);
        auto banner = sdk.CreateBanner("b", AdSize::Banner(), AdPosition::Bottom);
        EXPECT_EQ(FramesToAnswer(sdk, *banner), c.frames);
        // A loaded banner is on screen without a call to Show.
        EXPECT_EQ(sdk.BannerOnScreen(), c.loaded);
    }

    // A request made before a script's first line still follows it.
    HeadlessAdSdk sdk;
    auto interstitial = sdk.CreateInterstitial("i");
    std::vector<std::string> seen;
    interstitial->OnAdLoaded.Subscribe([&] { seen.push_back("loaded"); });
    interstitial->OnAdFailedToLoad.Subscribe([&](const std::string& why) { seen.push_back(why); });
    interstitial->LoadAd(AdRequest::Builder().Build());
    // Set after the request but before its answer is due: the fill is read when the answer falls
    // due, so the request fails.
    sdk.SetFill(Kind::Interstitial, Fill::Fail);
    sdk.Advance(HeadlessAdSdk::kAnswerSeconds);
    EXPECT_EQ(seen, std::vector<std::string>{"No fill"});

    // A video request that goes unanswered does not block the next one.
    IRewardBasedVideoAd& video = sdk.RewardBasedVideo();
    int videos = 0;
    video.OnAdLoaded.Subscribe([&] { ++videos; });
    sdk.SetFill(Kind::Video, Fill::Off);
    video.LoadAd(AdRequest::Builder().Build(), "v");
    sdk.Advance(5);
    sdk.SetFill(Kind::Video, Fill::Ok);
    video.LoadAd(AdRequest::Builder().Build(), "v");
    sdk.Advance(HeadlessAdSdk::kAnswerSeconds);
    // One, not two: the request swallowed while the fill was off is not revived when it comes back
    // on.
    EXPECT_EQ(videos, 1);
}

TEST(HeadlessAdSdk, ShownVideoRewardsJustBeforeItClosesBySelfOnTheSdksThread) {
    HeadlessAdSdk sdk;
    IRewardBasedVideoAd& video = sdk.RewardBasedVideo();
    std::vector<std::string> seen; // written on the SDK's thread while Advance waits
    std::vector<std::thread::id> threads;
    auto note = [&](std::string what) {
        seen.push_back(std::move(what));
        threads.push_back(std::this_thread::get_id());
    };
    video.OnAdLoaded.Subscribe([&] { note("loaded"); });
    video.OnAdOpening.Subscribe([&] { note("opening"); });
    video.OnAdStarted.Subscribe([&] { note("started"); });
    video.OnAdRewarded.Subscribe([&](const std::string&, double) { note("rewarded"); });
    video.OnAdClosed.Subscribe([&] { note("closed"); });

    video.LoadAd(AdRequest::Builder().Build(), "v");
    video.LoadAd(AdRequest::Builder().Build(), "v"); // answered by the first
    sdk.Advance(HeadlessAdSdk::kAnswerSeconds);
    video.Show();
    EXPECT_TRUE(sdk.VideoOnScreen());
    sdk.Advance(kFrame);
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "opening", "started"}));
    // One frame has already passed since Show, so this stops one frame short of the full showing
    // time and the next step ends it.
    sdk.Advance(HeadlessAdSdk::kShowSeconds - 2 * kFrame);
    EXPECT_TRUE(sdk.VideoOnScreen());
    sdk.Advance(kFrame);
    EXPECT_FALSE(sdk.VideoOnScreen());
    // A single "loaded" although two loads were requested, and the reward comes before the close.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"loaded", "opening", "started", "rewarded", "closed"}));
    for (const auto& id : threads) {
        // Subscribers run on a thread other than the one that calls Advance, which is why the game
        // needs the wrapper tested below.
        EXPECT_NE(id, std::this_thread::get_id());
    }
}

TEST(MainThreadAdSdk, NotificationsWaitForTheDrainAndDieWithTheirHandle) {
    MainThreadQueue queue;
    HeadlessAdSdk inner;
    MainThreadAdSdk sdk(inner, queue);
    std::thread::id raisedOn;
    int loads = 0;
    auto kept = sdk.CreateBanner("b", AdSize::Banner(), AdPosition::Bottom);
    auto dropped = sdk.CreateInterstitial("i");
    kept->OnAdLoaded.Subscribe([&] {
        ++loads;
        raisedOn = std::this_thread::get_id();
    });
    dropped->OnAdLoaded.Subscribe([&] { ++loads; });
    kept->LoadAd(AdRequest::Builder().Build());
    dropped->LoadAd(AdRequest::Builder().Build());

    inner.Advance(HeadlessAdSdk::kAnswerSeconds);
    // The SDK has answered both requests, but the notifications are only queued.
    EXPECT_EQ(loads, 0);
    EXPECT_FALSE(queue.Empty());
    // Dropped between queueing and draining, so its waiting notification must be discarded; only
    // the kept banner counts below.
    dropped.reset();
    queue.Drain();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(raisedOn, std::this_thread::get_id());
    // The video is one shared object, so repeated calls must return the same wrapper and not lose
    // its subscribers.
    EXPECT_EQ(&sdk.RewardBasedVideo(), &sdk.RewardBasedVideo());
}
