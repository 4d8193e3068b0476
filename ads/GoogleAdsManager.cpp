/*
 * Start builds the wrapper, requests a banner and an interstitial, and asks for the banner to be
 * shown. Regaining focus offers the waiting interstitial through a time gate, and closing it
 * requests the next. A rewarded video is shown as soon as it loads, but only while videoWanted
 * says that a request is still open; its reward comes back as OnVideoCompleted. Until InitAds has
 * created the wrapper, the advert calls reach no SDK.
 */
#include "ads/GoogleAdsManager.h"

#include "platform/IAnalytics.h"
#include "platform/IAppServices.h"
#include "platform/Log.h"

#include <string>

GoogleAdsManager* GoogleAdsManager::Ads = nullptr;
// Turns true when a banner loads; a later failed load leaves it as it was.
bool GoogleAdsManager::isActiveNetwork = false;
bool GoogleAdsManager::isShowVideo = false;

GoogleAdsManager::GoogleAdsManager(IAdSdk& sdk, IAnalytics& analytics, IAppServices& services,
                                   Clock clock)
    : sdk(sdk), analytics(analytics), services(services), clock(std::move(clock)) {
    Ads = this;
}

GoogleAdsManager::~GoogleAdsManager() {
    googleads.reset();
    // A manager constructed later has taken over Ads, and the shared state is then its own to
    // keep.
    if (Ads == this) {
        Ads = nullptr;
        isActiveNetwork = false;
        isShowVideo = false;
        GoogleAds::isInited = false;
    }
}

// InitAds comes first because the other steps do nothing without the wrapper. ShowBanner may come
// before the load finishes, as the wrapper remembers the wish.
void GoogleAdsManager::Start() {
    InitAds();
    RequestBanner();
    RequestInterstitial();
    ShowBanner();
}

void GoogleAdsManager::OnApplicationFocus(bool focus) {
    if (!focus) {
        return;
    }
    // The return from a rewarded video never triggers an interstitial.
    if (isShowVideo) {
        isShowVideo = false;
        return;
    }
    if (googleads) {
        Log::Write("a");
        if (Ads != nullptr) {
            Ads->ShowInterstitial();
        }
    }
}

void GoogleAdsManager::InitAds() {
    googleads = std::make_unique<GoogleAds>(sdk);
    googleads->BannerId(AndroidBannerId);
    googleads->InterstitialId(AndroidIntersttitialId);
    googleads->VideoRewardId(AndroidVideoRewardId);
    googleads->TestDeviceId(TestDeviceId);
    googleads->OnInterstitialClosed.Subscribe([this] { Interstitial_OnAdClosed(); });
    if (!AndroidVideoRewardId.empty()) {
        // Without this call the wrapper has no video object, and its video requests return at
        // once.
        googleads->InitVideo();
        googleads->VideoRewarded.Subscribe(
            [this](const std::string& type, float amount) { VideoRewardCompleted(type, amount); });
        googleads->VideoFailedToLoad.Subscribe([this] { Googleads_VideoFailedToLoad(); });
        googleads->VideoLoaded.Subscribe([this] { Googleads_VideoLoaded(); });
    }
    GoogleAds::isInited = true;
    analytics.SetUserProperty("OS", services.SystemName());
}

void GoogleAdsManager::RequestBanner() {
    if (!googleads) {
        return;
    }
    googleads->RequestBanner(BannerPosition, AdSize::Banner());
    googleads->OnBannerFailedToLoad.Subscribe([this] { Googleads_OnBannerFailedToLoad(); });
    googleads->OnBannerLoaded.Subscribe([this] { Googleads_OnBannerLoaded(); });
}

void GoogleAdsManager::RequestInterstitial() {
    if (googleads) {
        googleads->RequestInterstitial();
    }
}

void GoogleAdsManager::ShowBanner() {
    if (googleads) {
        googleads->ShowBanner();
    }
}

void GoogleAdsManager::HideBanner() {
    if (googleads) {
        googleads->HideBanner();
    }
}

// Lets one attempt through per 20 seconds. With adsTime at 100 s, a call at 115 s logs 15 and
// stops, while one at 120 s passes and moves adsTime to 120 s.
void GoogleAdsManager::ShowInterstitial() {
    const auto now = clock();
    // Compared as now < adsTime + gap: now - adsTime would overflow while adsTime is min().
    if (now < adsTime + kInterstitialGap) {
        // Only gaps under 20 seconds get here, so this subtraction stays in range. The cast drops
        // the fraction: 19.9 s is logged as 19.
        const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(now - adsTime);
        Log::Write(std::to_string(elapsed.count()));
        return;
    }
    // Moves on whether or not an interstitial is ready.
    adsTime = now;
    if (googleads) {
        googleads->ShowInterstitial();
    }
}

void GoogleAdsManager::RequestVideoReward() {
    videoWanted = true;
    if (!googleads) {
        return;
    }
    // A video that loaded after an earlier wait was given up is ready now; the SDK would
    // not load another while it holds one.
    if (googleads->isVideoLoaded) {
        // No load notification will come for this video, so its handler is called directly to
        // answer the request and show it.
        Googleads_VideoLoaded();
        return;
    }
    googleads->RequestRewardBasedVideo();
}

void GoogleAdsManager::CancelVideoReward() {
    videoWanted = false;
}

void GoogleAdsManager::ShowVideoReward() {
    // Set before the video takes the focus, so that OnApplicationFocus can recognise the return
    // and use the flag up.
    isShowVideo = true;
    if (googleads) {
        googleads->ShowVideo();
    }
}

void GoogleAdsManager::LogLevel(int level) {
    analytics.LogEvent("Play", "Level", level);
}

void GoogleAdsManager::LogDaily(const CalendarDate& date) {
    // The factors leave two digits each for month and day: year 2000, month 3, day 7 gives
    // 20000000 + 300 + 7 = 20000307.
    analytics.LogEvent("Daily", "Date", date.year * 10000 + date.month * 100 + date.day);
}

void GoogleAdsManager::Policy() {
    services.OpenLink(PrivacyPolicyUrl);
}

void GoogleAdsManager::Interstitial_OnAdClosed() {
    RequestInterstitial();
}

void GoogleAdsManager::Googleads_VideoLoaded() {
    if (!googleads || !videoWanted) {
        return;
    }
    // Closed before the event, so a subscriber that requests again opens a new wait which this
    // line cannot wipe out.
    videoWanted = false;
    OnVideoLoadDone.Raise();
    // Checked again because googleads is public and a subscriber may have reset it during the
    // event.
    if (googleads) {
        ShowVideoReward();
    }
}

void GoogleAdsManager::Googleads_VideoFailedToLoad() {
    if (!videoWanted) {
        return;
    }
    videoWanted = false;
    OnVideoLoadFailed.Raise();
}

void GoogleAdsManager::VideoRewardCompleted(const std::string&, float) {
    OnVideoCompleted.Raise();
}

void GoogleAdsManager::Googleads_OnBannerLoaded() {
    isActiveNetwork = true;
    OnBannerLoaded.Raise();
}

void GoogleAdsManager::Googleads_OnBannerFailedToLoad() {
    OnBannerFailed.Raise();
}
