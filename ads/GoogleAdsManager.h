#pragma once

#include "ads/GoogleAds.h"
#include "platform/CalendarDate.h"
#include "platform/Event.h"
#include "platform/IAdSdk.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

class IAnalytics;
class IAppServices;

// Decides when adverts are loaded and shown, passes the rewarded video's outcome on to the
// game and sends the game's analytics. Owns the wrapper for the whole run; the composition root
// hands it to the controllers that use it. The configured fields are set by the composition
// root before Start.
class GoogleAdsManager {
public:
    // Elapsed time for the interstitial gate. Monotonic: the local date and time jump with
    // daylight saving and clock changes, which would stop interstitials or let two through.
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::seconds kInterstitialGap{20};

    static GoogleAdsManager* Ads;
    std::string AndroidBannerId;
    std::string AndroidIntersttitialId;
    std::string AndroidVideoRewardId; // empty switches rewarded videos off
    std::string IOSBannerId;          // the other platform's set; this build never reads it
    std::string IOSIntersttitialId;
    std::string IOSVideoRewardId;
    std::unique_ptr<GoogleAds> googleads;
    Event<> OnVideoCompleted;
    Event<> OnVideoLoadFailed;
    Event<> OnVideoLoadDone;
    Event<> OnBannerFailed;
    Event<> OnBannerLoaded;
    AdPosition BannerPosition = AdPosition::Bottom;
    static bool isActiveNetwork;
    static bool isShowVideo;
    // Starts so early that the first attempt after launch always passes the gate.
    std::chrono::steady_clock::time_point adsTime = std::chrono::steady_clock::time_point::min();
    std::string TestDeviceId;     // 32 hex digits, or empty
    std::string PrivacyPolicyUrl; // opened by Policy

    GoogleAdsManager(IAdSdk& sdk, IAnalytics& analytics, IAppServices& services,
                     Clock clock = std::chrono::steady_clock::now);
    // Resets the class-wide state, so the next game starts as the first one did.
    ~GoogleAdsManager();
    GoogleAdsManager(const GoogleAdsManager&) = delete;
    GoogleAdsManager& operator=(const GoogleAdsManager&) = delete;

    // The start step: InitAds, RequestBanner, RequestInterstitial, ShowBanner.
    void Start();
    // The app gained (true) or lost input focus.
    void OnApplicationFocus(bool focus);

    void InitAds();
    void RequestBanner();
    void RequestInterstitial();
    void ShowBanner();
    void HideBanner();
    void ShowInterstitial();
    // False when no rewarded-video unit is configured: a request would never be answered.
    bool HasVideoUnit() const { return !AndroidVideoRewardId.empty(); }
    void RequestVideoReward();
    // The player stopped waiting: a video that loads later is not shown, nor its failure
    // told.
    void CancelVideoReward();
    void ShowVideoReward();
    void LogLevel(int level);
    // The event of a won daily puzzle: "Daily" with its date as the number YYYYMMDD (the
    // events carry one integer).
    void LogDaily(const CalendarDate& date);
    void Policy();

private:
    void Interstitial_OnAdClosed();
    void Googleads_VideoLoaded();
    void Googleads_VideoFailedToLoad();
    void VideoRewardCompleted(const std::string& type, float amount);
    void Googleads_OnBannerLoaded();
    void Googleads_OnBannerFailedToLoad();

    IAdSdk& sdk;
    IAnalytics& analytics;
    IAppServices& services;
    Clock clock;
    bool videoWanted = false; // a rewarded video was asked for and not yet answered
};
