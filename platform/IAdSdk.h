#pragma once

#include "platform/Event.h"

#include <memory>
#include <string>
#include <vector>

// The advertising SDK as the ad wrapper sees it: a banner, interstitials and the one shared
// rewarded video, each loaded with a request and answering through notifications.
//
// Threads: an SDK may raise notifications on a thread of its own. A handle's notifications
// come only after a load or show call on it has returned, and never once its destructor has
// returned; subscribe before the first load and destroy handles on the game's thread.
// MainThreadAdSdk brings every notification onto the game's thread.

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// In density-independent pixels.
struct AdSize {
    int width = 320;
    int height = 50;

    static constexpr AdSize Banner() { return {320, 50}; }
    constexpr bool operator==(const AdSize&) const = default;
};

struct AdRequest {
    std::vector<std::string> testDevices;

    class Builder;
};

class AdRequest::Builder {
public:
    Builder& AddTestDevice(std::string id) {
        request.testDevices.push_back(std::move(id));
        return *this;
    }
    AdRequest Build() const { return request; }

private:
    AdRequest request;
};

class IBannerView {
public:
    virtual ~IBannerView() = default;
    // A banner that loads is put on screen by the SDK without a show call.
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    // Allowed before the banner has loaded.
    virtual void Hide() = 0;
    virtual void Destroy() = 0;

    Event<> OnAdLoaded;
    Event<std::string> OnAdFailedToLoad; // the SDK's error description
};

// One advert: once shown and closed it is spent, and the next one is a new object.
class IInterstitialAd {
public:
    virtual ~IInterstitialAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;

    Event<> OnAdLoaded;
    Event<std::string> OnAdFailedToLoad;
    Event<> OnAdOpening;
    Event<> OnAdClosed; // after the player dismissed it
};

// The SDK's one rewarded-video object; it can be loaded again after it has been closed.
class IRewardBasedVideoAd {
public:
    virtual ~IRewardBasedVideoAd() = default;
    virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
    virtual void Show() = 0;

    Event<> OnAdLoaded;
    Event<std::string> OnAdFailedToLoad;
    Event<> OnAdOpening;
    Event<> OnAdStarted;
    Event<std::string, double> OnAdRewarded; // reward type, amount
    Event<> OnAdClosed;
};

class IAdSdk {
public:
    virtual ~IAdSdk() = default;
    virtual std::unique_ptr<IBannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                                      AdPosition position) = 0;
    virtual std::unique_ptr<IInterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
    // The shared object, owned by the SDK; the same one on every call.
    virtual IRewardBasedVideoAd& RewardBasedVideo() = 0;
};
