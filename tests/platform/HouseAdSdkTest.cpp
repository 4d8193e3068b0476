/*
 * Runs the built-in adverts in a bare scene, from request to close, through the same wrapper and
 * pointer arbiter the game's side uses. Loading happens in real time on the SDK's own thread,
 * while showing, countdown and clicks advance only with the frames a test steps. A test therefore
 * waits in FrameUntil for a notification and steps single frames for what is on screen.
 * Notifications cross to the test's thread through the queue that each frame drains first.
 */
#include "platform/HouseAdSdk.h"

#include "art/HouseAdViews.h"
#include "platform/Camera.h"
#include "platform/InputState.h"
#include "platform/MainThreadAdSdk.h"
#include "platform/MainThreadQueue.h"
#include "platform/Node.h"
#include "platform/PointerArbiter.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {
// House adverts in a bare scene, with the game's side of the hand-off and a pointer whose
// stack holds the adverts alone.
struct House {
    // The third setting, 5, is the length of a video in seconds: the countdown test reads 3 after
    // 2 seconds. The body runs once all members exist, so the pointer can be used here although it
    // is declared after the backend.
    explicit House(double fill = 1, double loadSeconds = 0.01)
        : backend(std::make_unique<HouseAdViews>(root), {fill, loadSeconds, 5.0f, 7}) {
        pointer.Add(backend);
    }

    // One frame: the queue is drained, the adverts step, then the pointer is handed out.
    // Returns whether the adverts took the frame's pointer and keys from the game.
    bool Frame(float seconds = 0) {
        queue.Drain();
        backend.Step(camera, seconds);
        pointer.Step(seconds);
        // Comes last so that input a test wrote before the call is still there for the two steps
        // above.
        input.BeginFrame();
        return pointer.Capturer() == &backend;
    }
    // Steps frames until the condition holds, checking it before the first one. The frames carry
    // zero seconds, so a video's countdown stands still while real time passes for the loader. The
    // 60 s limit turns a lost notification into a failure instead of a hang.
    template <typename Done> bool FrameUntil(Done done) {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done()) {
            if (std::chrono::steady_clock::now() > give_up) {
                return false;
            }
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Down and held are set together, as in the first frame of a real press, and one frame is
    // stepped at once. The frame's result is dropped, so a test that needs it sets the input by
    // hand.
    void Press(Vec2 world) {
        input.pointerWentDown = true;
        input.pointerHeld = true;
        input.pointerScreen = camera.WorldToScreen(world);
        Frame();
    }
    void Release(Vec2 world) {
        input.pointerHeld = false;
        input.pointerWentUp = true;
        input.pointerScreen = camera.WorldToScreen(world);
        Frame();
    }
    void Click(Vec2 world) {
        Press(world);
        Release(world);
    }
    // Null when no advert of that name is in the scene.
    Node* Ad(std::string_view name) const { return backend.Layer().FindChild(name); }
    // The advert must be present, as the lookup is not checked. It works for an inactive close
    // control too.
    Vec2 CloseOf(std::string_view name) const {
        return Ad(name)->FindChild("close")->WorldPosition();
    }

    // The order matters: the backend's views are built on the root, the wrapper refers to backend
    // and queue, and the pointer refers to input and camera. Each is declared after what it uses
    // and so is destroyed before it.
    Node root{"root"};
    MainThreadQueue queue;
    Camera camera; // 540 x 960 px, 5.4 x 9.6 world units
    InputState input;
    HouseAdSdk backend;
    MainThreadAdSdk sdk{backend, queue};
    PointerArbiter pointer{input, camera};
};
} // namespace

TEST(HouseAdSdk, BannerStripSitsAtItsAnchorOnceLoadedAndFollowsShowAndHide) {
    // The screen's half size is 2.7 by 4.8 and the strip's is 1.6 by 0.25. Flush with the bottom
    // edge its centre is at -4.8 + 0.25 = -4.55, and flush with the left edge at -2.7 + 1.6 =
    // -1.1.
    const struct {
        AdPosition position;
        Vec2 at;
    } cases[] = {
        {AdPosition::Bottom, {0, -4.55f}},     {AdPosition::Top, {0, 4.55f}},
        {AdPosition::TopLeft, {-1.1f, 4.55f}}, {AdPosition::BottomRight, {1.1f, -4.55f}},
        {AdPosition::Center, {0, 0}},
    };
    for (const auto& c : cases) {
        House house;
        auto banner = house.sdk.CreateBanner("unit", AdSize::Banner(), c.position);
        bool loaded = false;
        banner->OnAdLoaded.Subscribe([&] { loaded = true; });
        banner->LoadAd(AdRequest::Builder().Build());
        house.Frame();
        EXPECT_EQ(house.Ad("banner"), nullptr); // nothing to see while it loads
        ASSERT_TRUE(house.FrameUntil([&] { return loaded; }));
        house.Frame();

        Node* strip = house.Ad("banner");
        ASSERT_NE(strip, nullptr);
        EXPECT_TRUE(strip->ActiveInHierarchy()); // on screen without a show call
        EXPECT_NEAR(strip->WorldPosition().x, c.at.x, 1e-4);
        EXPECT_NEAR(strip->WorldPosition().y, c.at.y, 1e-4);
        EXPECT_NEAR(strip->sprite->size.x, 3.2f, 1e-5); // 320 x 50 at 100 per world unit
        EXPECT_NEAR(strip->sprite->size.y, 0.5f, 1e-5);
        EXPECT_FALSE(strip->FindChild("title")->text->text.empty());

        banner->Hide();
        house.Frame();
        // Hiding keeps the node and only makes it inactive, so the same pointer serves for the
        // check after Show.
        EXPECT_FALSE(strip->ActiveInHierarchy());
        banner->Show();
        house.Frame();
        EXPECT_TRUE(strip->ActiveInHierarchy());
        banner.reset();
        house.Frame();
        // Dropping the handle removes the strip from the scene. The old pointer must not be used
        // from here on, so the strip is looked up by name.
        EXPECT_EQ(house.Ad("banner"), nullptr);
    }
}

TEST(HouseAdSdk, InterstitialCoversTheScreenUntilThePlayerClicksItsCloseControl) {
    House house;
    house.root.AddChild("game");
    auto ad = house.sdk.CreateInterstitial("unit");
    std::vector<std::string> seen;
    ad->OnAdLoaded.Subscribe([&] { seen.push_back("loaded"); });
    ad->OnAdOpening.Subscribe([&] { seen.push_back("opening"); });
    ad->OnAdClosed.Subscribe([&] { seen.push_back("closed"); });
    ad->LoadAd(AdRequest::Builder().Build());
    ASSERT_TRUE(house.FrameUntil([&] { return seen.size() == 1; }));
    house.root.AddChild("popup"); // made after the adverts' layer
    // Loaded but not shown, an interstitial leaves the pointer to the game.
    EXPECT_FALSE(house.Frame());

    ad->Show();
    EXPECT_TRUE(house.Frame());
    ASSERT_NE(house.Ad("interstitial"), nullptr);
    // The popup was added later and would cover the adverts, so showing one has to move their
    // layer to the end of the root's children.
    EXPECT_EQ(&house.backend.Layer(), house.root.Children().back().get()); // drawn on top
    ASSERT_TRUE(house.FrameUntil([&] { return seen.size() == 2; }));

    // A click on the card, or a press on close released elsewhere, leaves it up.
    house.Click({0, 0});
    house.Press(house.CloseOf("interstitial"));
    house.Release({0, 0});
    // These frames keep draining the queue, so a stray "closed" would turn up in the list, and
    // they show that the advert still holds the pointer.
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(house.Frame());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "opening"}));

    const Vec2 close = house.CloseOf("interstitial");
    house.Press(close);
    EXPECT_NE(house.Ad("interstitial"), nullptr); // a click is a press and its release
    house.Release(close);
    EXPECT_EQ(house.Ad("interstitial"), nullptr);
    // The card goes in the frame of the release, but its notification comes by way of the SDK's
    // thread and the queue, so it has to be awaited.
    ASSERT_TRUE(house.FrameUntil([&] { return seen.size() == 3; }));
    EXPECT_EQ(seen.back(), "closed");
}

TEST(HouseAdSdk, ThePressThatClosesAnAdvertIsKeptFromTheGameUntilItsRelease) {
    House house;
    auto ad = house.sdk.CreateInterstitial("unit");
    bool loaded = false;
    bool closed = false;
    ad->OnAdLoaded.Subscribe([&] { loaded = true; });
    ad->OnAdClosed.Subscribe([&] { closed = true; });
    ad->LoadAd(AdRequest::Builder().Build());
    ASSERT_TRUE(house.FrameUntil([&] { return loaded; }));
    ad->Show();
    house.Frame();

    const Vec2 close = house.CloseOf("interstitial");
    // Set by hand instead of through Press, because the test needs each frame's answer on who
    // holds the pointer.
    house.input.pointerWentDown = true;
    house.input.pointerHeld = true;
    house.input.pointerScreen = house.camera.WorldToScreen(close);
    EXPECT_TRUE(house.Frame());
    house.input.pointerHeld = true;
    EXPECT_TRUE(house.Frame());
    house.input.pointerWentUp = true;
    EXPECT_TRUE(house.Frame()); // the release closes it and is still the adverts'
    EXPECT_EQ(house.Ad("interstitial"), nullptr);
    // Only the frame after the release gives the pointer back; otherwise the game would see the
    // tail of a click meant for the advert.
    EXPECT_FALSE(house.Frame());
    ASSERT_TRUE(house.FrameUntil([&] { return closed; }));

    // One load pays for one showing. Showing it again without a new load puts nothing up and
    // leaves the pointer with the game.
    ad->Show(); // spent
    EXPECT_FALSE(house.Frame());
}

TEST(HouseAdSdk, BackKeyClosesTheInterstitial) {
    House house;
    auto ad = house.sdk.CreateInterstitial("unit");
    bool loaded = false;
    bool closed = false;
    ad->OnAdLoaded.Subscribe([&] { loaded = true; });
    ad->OnAdClosed.Subscribe([&] { closed = true; });
    ad->LoadAd(AdRequest::Builder().Build());
    ASSERT_TRUE(house.FrameUntil([&] { return loaded; }));
    ad->Show();
    house.Frame();
    house.input.keysDown.push_back(KeyCode::Back);
    // The frame that handles the key still belongs to the adverts, so the game does not act on the
    // same Back press.
    EXPECT_TRUE(house.Frame());
    EXPECT_TRUE(house.FrameUntil([&] { return closed; }));
}

TEST(HouseAdSdk, RewardedVideoCountsDownWithAProgressBarThenRewardsAndOffersItsClose) {
    House house;
    IRewardBasedVideoAd& video = house.sdk.RewardBasedVideo();
    std::vector<std::string> seen;
    std::string rewardType;
    double rewardAmount = 0;
    video.OnAdLoaded.Subscribe([&] { seen.push_back("loaded"); });
    video.OnAdOpening.Subscribe([&] { seen.push_back("opening"); });
    video.OnAdStarted.Subscribe([&] { seen.push_back("started"); });
    video.OnAdRewarded.Subscribe([&](const std::string& type, double amount) {
        seen.push_back("rewarded");
        rewardType = type;
        rewardAmount = amount;
    });
    video.OnAdClosed.Subscribe([&] { seen.push_back("closed"); });
    video.LoadAd(AdRequest::Builder().Build(), "unit");
    ASSERT_TRUE(house.FrameUntil([&] { return seen.size() == 1; }));
    video.Show();
    ASSERT_TRUE(house.FrameUntil([&] { return seen.size() == 3; }));

    // 2 of 5 seconds leave 3 on the counter and fill 0.4 of the bar. The fill is then 1.44 wide,
    // and its centre sits at -1.8 + 0.72 = -1.08, which keeps its left end on the bar's.
    EXPECT_TRUE(house.Frame(2.0f));
    Node* card = house.Ad("video")->FindChild("card");
    EXPECT_EQ(card->FindChild("count")->text->text, "3");
    Node* fill = card->FindChild("bar")->FindChild("fill");
    EXPECT_NEAR(fill->sprite->size.x, 3.6f * 0.4f, 1e-4);
    EXPECT_NEAR(fill->position.x, -1.08f, 1e-4); // grows from the bar's left end
    EXPECT_FALSE(house.Ad("video")->FindChild("close")->active);
    // The control is inactive but still has a position, so the click lands where it will appear.
    // Neither this nor the Back key may end the video early.
    house.Click(house.CloseOf("video")); // no close before the reward
    house.input.keysDown.push_back(KeyCode::Back);
    house.Frame();
    ASSERT_NE(house.Ad("video"), nullptr);

    // Brings the total to the full 5 seconds, which earns the reward and reveals the close
    // control. The video stays up until that is clicked.
    house.Frame(3.0f);
    ASSERT_TRUE(house.FrameUntil([&] { return seen.size() == 4; }));
    EXPECT_EQ(rewardType, HouseAdSdk::kRewardType);
    EXPECT_EQ(rewardAmount, HouseAdSdk::kRewardAmount);
    EXPECT_NEAR(fill->sprite->size.x, 3.6f, 1e-4);
    EXPECT_TRUE(house.Ad("video")->FindChild("close")->active);
    house.Click(house.CloseOf("video"));
    EXPECT_EQ(house.Ad("video"), nullptr);
    ASSERT_TRUE(house.FrameUntil([&] { return seen.size() == 5; }));
    EXPECT_EQ(seen,
              (std::vector<std::string>{"loaded", "opening", "started", "rewarded", "closed"}));

    // The shared video loads again after it has been closed.
    video.LoadAd(AdRequest::Builder().Build(), "unit");
    EXPECT_TRUE(house.FrameUntil([&] { return seen.size() == 6; }));
}

TEST(HouseAdSdk, FillDecidesTheOutcomeAndALoadTakesItsTime) {
    // A fill of 0 makes all three kinds of advert fail and a fill of 1 makes them all load, so the
    // outcome does not hang on chance.
    for (const double fill : {0.0, 1.0}) {
        House house(fill, 0.2);
        int loaded = 0;
        std::vector<std::string> failures;
        auto banner = house.sdk.CreateBanner("b", AdSize::Banner(), AdPosition::Bottom);
        auto interstitial = house.sdk.CreateInterstitial("i");
        IRewardBasedVideoAd& video = house.sdk.RewardBasedVideo();
        banner->OnAdLoaded.Subscribe([&] { ++loaded; });
        interstitial->OnAdLoaded.Subscribe([&] { ++loaded; });
        video.OnAdLoaded.Subscribe([&] { ++loaded; });
        // Shared by the three adverts. It runs while the test's own frame drains the queue, so
        // neither the list nor the counter needs a lock.
        auto failed = [&](const std::string& why) { failures.push_back(why); };
        banner->OnAdFailedToLoad.Subscribe(failed);
        interstitial->OnAdFailedToLoad.Subscribe(failed);
        video.OnAdFailedToLoad.Subscribe(failed);

        const auto start = std::chrono::steady_clock::now();
        banner->LoadAd(AdRequest::Builder().Build());
        interstitial->LoadAd(AdRequest::Builder().Build());
        video.LoadAd(AdRequest::Builder().Build(), "v");
        ASSERT_TRUE(house.FrameUntil([&] { return loaded + failures.size() == 3; }));
        // Only a lower bound is checked, with 50 ms of slack below the 0.2 s load time, since a
        // busy machine may take longer.
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
        if (fill == 0) {
            EXPECT_EQ(loaded, 0);
            EXPECT_EQ(failures, (std::vector<std::string>(3, "No fill")));
        } else {
            EXPECT_EQ(loaded, 3);
        }
    }
}

TEST(HouseAdSdk, NotificationsComeOnTheSdksThreadAndReachTheGameOnItsOwn) {
    House house;
    const auto game = std::this_thread::get_id();
    // Guards the id that the direct banner's handler writes on the SDK's thread while the test
    // reads it. The relayed id is written and read on the test's thread alone.
    std::mutex mutex;
    std::thread::id raisedOn;
    // Made on the backend itself, past the wrapper, so its handler shows which thread the SDK
    // raises on.
    auto direct = house.backend.CreateBanner("b", AdSize::Banner(), AdPosition::Bottom);
    direct->OnAdLoaded.Subscribe([&] {
        std::lock_guard lock(mutex);
        raisedOn = std::this_thread::get_id();
    });
    auto relayed = house.sdk.CreateBanner("b", AdSize::Banner(), AdPosition::Bottom);
    std::thread::id relayedOn;
    relayed->OnAdLoaded.Subscribe([&] { relayedOn = std::this_thread::get_id(); });
    direct->LoadAd(AdRequest::Builder().Build());
    relayed->LoadAd(AdRequest::Builder().Build());
    ASSERT_TRUE(house.FrameUntil([&] {
        std::lock_guard lock(mutex);
        // A default id stands for no thread, so this waits until both handlers have run. The lock
        // is released between checks, which lets the SDK's thread write.
        return raisedOn != std::thread::id() && relayedOn != std::thread::id();
    }));
    std::lock_guard lock(mutex);
    EXPECT_NE(raisedOn, game);
    EXPECT_EQ(relayedOn, game);
}
