#pragma once

#include "platform/Event.h"
#include "platform/IAdSdk.h"

#include <memory>
#include <string>

// Stands between the game and the advertising SDK: one banner, one interstitial at a time and
// the SDK's shared rewarded video. Records what has loaded, turns the SDK's notifications into
// events of its own and never asks the SDK to show what has not loaded. Its handlers run on
// the thread that delivers the SDK's notifications; the game hands it an SDK that delivers
// them on the game's thread (MainThreadAdSdk).
class GoogleAds {
private:
    std::string _bannerId;
    std::string _interstitialId;
    std::string _videorewardId;

public:
    std::unique_ptr<IBannerView> banner;
    std::unique_ptr<IInterstitialAd> interstitial;
    IRewardBasedVideoAd* rewardBasedVideo = nullptr; // the SDK's own object

    Event<> OnBannerLoaded;
    Event<> OnBannerFailedToLoad;
    Event<> OnInterstitialAdFailedToLoad;
    Event<> OnInterstitialClosed;
    Event<> OnInterstitialOpening;
    bool isbannerLoaded = false;
    bool isShowOnLoaded = false;
    bool isInterstitialLoaded = false;
    bool isVideoLoaded = false;
    Event<> VideoLoaded;
    Event<> VideoFailedToLoad;
    Event<std::string, float> VideoRewarded; // reward type, amount
    Event<> VideoStarted;
    Event<> VideoOpened;
    static bool isInited;

    explicit GoogleAds(IAdSdk& sdk);
    ~GoogleAds();
    GoogleAds(const GoogleAds&) = delete;
    GoogleAds& operator=(const GoogleAds&) = delete;

    // Write-only identifiers, read when their advert is requested.
    void BannerId(std::string value) { _bannerId = std::move(value); }
    void InterstitialId(std::string value) { _interstitialId = std::move(value); }
    void VideoRewardId(std::string value) { _videorewardId = std::move(value); }
    // The developer's test device, added to rewarded-video requests when set.
    void TestDeviceId(std::string value) { testDeviceId = std::move(value); }

    void RequestBanner(AdPosition position, AdSize size);
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    void RequestInterstitial();
    void ShowInterstitial();
    void DestroyInterstitial();
    void InitVideo();
    void RequestRewardBasedVideo();
    void ShowVideo();

private:
    void Banner_OnAdLoaded();
    void Banner_OnAdFailedToLoad(const std::string& message);
    void Interstitial_OnAdLoaded();
    void Interstitial_OnAdFailedToLoad(const std::string& message);
    void Interstitial_OnAdOpening();
    void Interstitial_OnAdClosed();
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded(const std::string& type, double amount);
    void HandleRewardBasedVideoClosed();

    IAdSdk& sdk;
    std::string testDeviceId;
    // The shared video outlives the wrapper; these let go of it when the wrapper goes.
    ScopedConnection videoConnections[6];
};
