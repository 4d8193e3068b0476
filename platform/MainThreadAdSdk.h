#pragma once

#include "platform/IAdSdk.h"

class MainThreadQueue;

// Lays another SDK's notifications onto the game's thread: each one, from whatever thread
// it comes, is posted to the main-thread queue and raised from there when the frame drains
// it, so nothing of the game runs on the SDK's thread. A notification whose handle is gone
// by the time it is drained is dropped. Calls go straight through to the inner SDK.
class MainThreadAdSdk final : public IAdSdk {
public:
    MainThreadAdSdk(IAdSdk& inner, MainThreadQueue& queue);
    ~MainThreadAdSdk() override;
    MainThreadAdSdk(const MainThreadAdSdk&) = delete;
    MainThreadAdSdk& operator=(const MainThreadAdSdk&) = delete;

    std::unique_ptr<IBannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                              AdPosition position) override;
    std::unique_ptr<IInterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
    IRewardBasedVideoAd& RewardBasedVideo() override;

private:
    IAdSdk& inner;
    MainThreadQueue& queue;
    std::unique_ptr<IRewardBasedVideoAd> video;
};
