// The house adverts raise every notification on a thread of their own. Here they drive the
// whole ad policy as fast as they can while the game's thread reads and writes the same
// state; built with -DLW_SANITIZE=thread (scripts/tsan) any unsynchronised access fails it.
#include "ads/GoogleAdsManager.h"
#include "art/HouseAdViews.h"
#include "platform/Camera.h"
#include "platform/HeadlessAnalytics.h"
#include "platform/HeadlessAppServices.h"
#include "platform/HouseAdSdk.h"
#include "platform/InputState.h"
#include "platform/MainThreadAdSdk.h"
#include "platform/MainThreadQueue.h"
#include "platform/Node.h"
#include "platform/PointerArbiter.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace std::chrono_literals;

namespace {
// The close control of the topmost full-screen advert that offers one, if any.
const Node* OpenClose(const Node& layer) {
    for (std::size_t i = layer.ChildCount(); i-- > 0;) {
        const Node* close = layer.ChildAt(i)->FindChild("close");
        if (close != nullptr && close->active) {
            return close;
        }
    }
    return nullptr;
}
} // namespace

TEST(AdNotifications, ReachThePolicyOnlyOnTheGamesThreadWhileTheSdkRunsOnItsOwn) {
    Node root{"root"};
    MainThreadQueue queue;
    Camera camera;
    HouseAdSdk house(std::make_unique<HouseAdViews>(root), {1.0, 0.002, 0.03f, 11});
    MainThreadAdSdk sdk(house, queue);
    HeadlessAnalytics analytics;
    HeadlessAppServices services;
    auto now = std::chrono::steady_clock::time_point{};
    // Every attempt comes 21 s after the last, so the gate never holds one back.
    GoogleAdsManager manager(sdk, analytics, services, [&] { return now += 21s; });
    // Moved in whole: GCC 12's -O3 flags the in-place copy of a literal with a false
    // -Wrestrict.
    manager.AndroidBannerId = std::string("b");
    manager.AndroidIntersttitialId = std::string("i");
    manager.AndroidVideoRewardId = std::string("v");

    const auto game = std::this_thread::get_id();
    int offThread = 0;
    int videos = 0;
    int videoFailures = 0;
    int interstitials = 0;
    int banners = 0;
    auto count = [&](int& counter) {
        return [&] {
            offThread += std::this_thread::get_id() == game ? 0 : 1;
            ++counter;
        };
    };
    manager.OnVideoCompleted.Subscribe(count(videos));
    manager.OnVideoLoadFailed.Subscribe(count(videoFailures));
    manager.OnBannerLoaded.Subscribe(count(banners));
    manager.Start();
    manager.googleads->OnInterstitialClosed.Subscribe(count(interstitials));

    InputState input;
    PointerArbiter pointer(input, camera);
    pointer.Add(house);
    bool releaseNext = false;
    // About 70 ms on an idle machine; the bound only ends a stall.
    const auto giveUp = std::chrono::steady_clock::now() + 60s;
    for (int frame = 0;
         (videos < 15 || interstitials < 15) && std::chrono::steady_clock::now() < giveUp;
         ++frame) {
        queue.Drain();
        input.BeginFrame();
        if (releaseNext) {
            input.pointerHeld = false;
            input.pointerWentUp = true;
            releaseNext = false;
        } else if (const Node* close = OpenClose(house.Layer())) {
            input.pointerWentDown = true;
            input.pointerHeld = true;
            input.pointerScreen = camera.WorldToScreen(close->WorldPosition());
            releaseNext = true;
        }
        input.focusGained = frame % 7 == 0;
        if (input.focusGained) {
            manager.OnApplicationFocus(true);
        }
        house.Step(camera, 0.01f);
        pointer.Step(0.01f);
        if (pointer.Capturer() == nullptr) {
            manager.ShowInterstitial();
            // Asked every time, as a player's tap would: a video that loaded while none was
            // wanted (a second load can finish just after a video closes) shows now, and a
            // load already under way is left to finish.
            manager.RequestVideoReward();
        }
        std::this_thread::sleep_for(200us);
    }

    EXPECT_GE(videos, 15);
    EXPECT_GE(interstitials, 15);
    EXPECT_EQ(banners, 1);
    EXPECT_EQ(videoFailures, 0);
    EXPECT_EQ(offThread, 0);
    EXPECT_TRUE(GoogleAdsManager::isActiveNetwork);
}
