/*
 * Passes load and show requests to the SDK and takes its notifications back in private handlers.
 * Where a handler both records state and raises an event, the state comes first, so a subscriber
 * can request or show from inside the event. The show methods read that state and show nothing
 * until the advert has loaded. Identifiers must be set before the matching request, and InitVideo
 * must run before a rewarded video can be requested.
 */
#include "ads/GoogleAds.h"

#include "platform/Log.h"

bool GoogleAds::isInited = false;

GoogleAds::GoogleAds(IAdSdk& sdk) : sdk(sdk) {}

// Members are destroyed in reverse order of declaration, so videoConnections, declared last, let
// go first and no video handler can reach events already destroyed.
GoogleAds::~GoogleAds() = default;

void GoogleAds::RequestBanner(AdPosition position, AdSize size) {
    banner = sdk.CreateBanner(_bannerId, size, position);
    banner->LoadAd(AdRequest::Builder().Build());
    // Notifications of a load never come before the load call returns.
    banner->OnAdFailedToLoad.Subscribe(
        [this](const std::string& message) { Banner_OnAdFailedToLoad(message); });
    banner->OnAdLoaded.Subscribe([this] { Banner_OnAdLoaded(); });
}

void GoogleAds::ShowBanner() {
    // The wish is kept even when nothing has loaded yet: Banner_OnAdLoaded then leaves the
    // arriving banner up.
    isShowOnLoaded = true;
    if (isbannerLoaded && banner) {
        banner->Show();
    }
}

void GoogleAds::HideBanner() {
    isShowOnLoaded = false;
    if (banner) {
        banner->Hide();
    }
}

void GoogleAds::DestroyBanner() {
    if (banner) {
        banner->Destroy();
    }
}

void GoogleAds::RequestInterstitial() {
    // A loaded interstitial that has not been shown stays in place.
    if (isInterstitialLoaded) {
        return;
    }
    // If an earlier interstitial is still loading, this assignment destroys it and the new one
    // takes its place.
    interstitial = sdk.CreateInterstitial(_interstitialId);
    interstitial->LoadAd(AdRequest::Builder().Build());
    interstitial->OnAdClosed.Subscribe([this] { Interstitial_OnAdClosed(); });
    interstitial->OnAdFailedToLoad.Subscribe(
        [this](const std::string& message) { Interstitial_OnAdFailedToLoad(message); });
    interstitial->OnAdOpening.Subscribe([this] { Interstitial_OnAdOpening(); });
    interstitial->OnAdLoaded.Subscribe([this] { Interstitial_OnAdLoaded(); });
}

void GoogleAds::ShowInterstitial() {
    if (isInterstitialLoaded && interstitial) {
        interstitial->Show();
    }
}

void GoogleAds::DestroyInterstitial() {
    if (interstitial) {
        interstitial->Destroy();
    }
}

void GoogleAds::InitVideo() {
    rewardBasedVideo = &sdk.RewardBasedVideo();
    IRewardBasedVideoAd& video = *rewardBasedVideo;
    videoConnections[0] = video.OnAdLoaded.Subscribe([this] { HandleRewardBasedVideoLoaded(); });
    videoConnections[1] = video.OnAdFailedToLoad.Subscribe(
        [this](const std::string& message) { HandleRewardBasedVideoFailedToLoad(message); });
    videoConnections[2] = video.OnAdOpening.Subscribe([this] { HandleRewardBasedVideoOpened(); });
    videoConnections[3] = video.OnAdStarted.Subscribe([this] { HandleRewardBasedVideoStarted(); });
    videoConnections[4] =
        video.OnAdRewarded.Subscribe([this](const std::string& type, double amount) {
            HandleRewardBasedVideoRewarded(type, amount);
        });
    videoConnections[5] = video.OnAdClosed.Subscribe([this] { HandleRewardBasedVideoClosed(); });
}

void GoogleAds::RequestRewardBasedVideo() {
    if (isVideoLoaded || rewardBasedVideo == nullptr) {
        return;
    }
    AdRequest::Builder request;
    request.AddTestDevice("SIMULATOR");
    if (!testDeviceId.empty()) {
        request.AddTestDevice(testDeviceId);
    }
    rewardBasedVideo->LoadAd(request.Build(), _videorewardId);
}

void GoogleAds::ShowVideo() {
    if (isVideoLoaded && rewardBasedVideo != nullptr) {
        rewardBasedVideo->Show();
    }
}

void GoogleAds::Banner_OnAdLoaded() {
    isbannerLoaded = true;
    // The SDK shows a banner as it loads; take it down if the game does not want it.
    if (!isShowOnLoaded && banner) {
        banner->Hide();
    }
    OnBannerLoaded.Raise();
}

void GoogleAds::Banner_OnAdFailedToLoad(const std::string&) {
    OnBannerFailedToLoad.Raise();
    Log::Write("Banner_OnAdFailedToLoa");
}

void GoogleAds::Interstitial_OnAdLoaded() {
    // No event follows; ShowInterstitial finds the flag at its next call.
    isInterstitialLoaded = true;
}

void GoogleAds::Interstitial_OnAdFailedToLoad(const std::string&) {
    OnInterstitialAdFailedToLoad.Raise();
}

void GoogleAds::Interstitial_OnAdOpening() {
    OnInterstitialOpening.Raise();
}

void GoogleAds::Interstitial_OnAdClosed() {
    // Cleared before the event: the manager requests the next interstitial from inside it, and
    // RequestInterstitial would return early on a flag still set.
    isInterstitialLoaded = false;
    OnInterstitialClosed.Raise();
}

void GoogleAds::HandleRewardBasedVideoLoaded() {
    // Set first because the manager may show the video from inside the event, and ShowVideo does
    // nothing while this is false.
    isVideoLoaded = true;
    VideoLoaded.Raise();
}

void GoogleAds::HandleRewardBasedVideoFailedToLoad(const std::string&) {
    isVideoLoaded = false;
    VideoFailedToLoad.Raise();
}

void GoogleAds::HandleRewardBasedVideoOpened() {
    VideoOpened.Raise();
}

void GoogleAds::HandleRewardBasedVideoStarted() {
    VideoStarted.Raise();
}

void GoogleAds::HandleRewardBasedVideoRewarded(const std::string& type, double amount) {
    // The event carries a float: whole amounts up to 16777216 pass exactly, larger ones may be
    // rounded.
    VideoRewarded.Raise(type, static_cast<float>(amount));
}

void GoogleAds::HandleRewardBasedVideoClosed() {
    // With the flag cleared, the next RequestRewardBasedVideo loads another video instead of
    // returning early.
    isVideoLoaded = false;
}
