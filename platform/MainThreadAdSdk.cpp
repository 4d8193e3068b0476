#include "platform/MainThreadAdSdk.h"

#include "platform/MainThreadQueue.h"

#include <memory>
#include <utility>

namespace {
// Subscribes to an inner notification with a handler that only posts: it runs on the SDK's
// thread, so it touches nothing but the queue and copies of its captures. The posted work
// raises the outer notification on the game's thread while the outer handle still lives.
class Relay {
public:
    explicit Relay(MainThreadQueue& queue) : queue(&queue), alive(std::make_shared<char>()) {}

    template <typename... Args> void Connect(Event<Args...>& from, Event<Args...>& to) {
        from.Subscribe([queue = queue, alive = std::weak_ptr<char>(alive), to = &to](Args... args) {
            queue->Post([alive, to, args...] {
                if (!alive.expired()) {
                    to->Raise(args...);
                }
            });
        });
    }

private:
    MainThreadQueue* queue;
    std::shared_ptr<char> alive; // expires with the outer handle; checked on the game's thread
};

class QueuedBanner final : public IBannerView {
public:
    QueuedBanner(std::unique_ptr<IBannerView> handle, MainThreadQueue& queue)
        : inner(std::move(handle)), relay(queue) {
        relay.Connect(inner->OnAdLoaded, OnAdLoaded);
        relay.Connect(inner->OnAdFailedToLoad, OnAdFailedToLoad);
    }
    // The inner handle goes first: once it is gone its SDK raises nothing more through us.
    ~QueuedBanner() override { inner.reset(); }

    void LoadAd(const AdRequest& request) override { inner->LoadAd(request); }
    void Show() override { inner->Show(); }
    void Hide() override { inner->Hide(); }
    void Destroy() override { inner->Destroy(); }

private:
    std::unique_ptr<IBannerView> inner;
    Relay relay;
};

class QueuedInterstitial final : public IInterstitialAd {
public:
    QueuedInterstitial(std::unique_ptr<IInterstitialAd> handle, MainThreadQueue& queue)
        : inner(std::move(handle)), relay(queue) {
        relay.Connect(inner->OnAdLoaded, OnAdLoaded);
        relay.Connect(inner->OnAdFailedToLoad, OnAdFailedToLoad);
        relay.Connect(inner->OnAdOpening, OnAdOpening);
        relay.Connect(inner->OnAdClosed, OnAdClosed);
    }
    ~QueuedInterstitial() override { inner.reset(); }

    void LoadAd(const AdRequest& request) override { inner->LoadAd(request); }
    void Show() override { inner->Show(); }
    void Destroy() override { inner->Destroy(); }

private:
    std::unique_ptr<IInterstitialAd> inner;
    Relay relay;
};

// The shared video belongs to the inner SDK and outlives this wrapper, so the handlers left
// on it must stay harmless: they post work that finds `alive` expired and does nothing.
class QueuedVideo final : public IRewardBasedVideoAd {
public:
    QueuedVideo(IRewardBasedVideoAd& handle, MainThreadQueue& queue) : inner(handle), relay(queue) {
        relay.Connect(inner.OnAdLoaded, OnAdLoaded);
        relay.Connect(inner.OnAdFailedToLoad, OnAdFailedToLoad);
        relay.Connect(inner.OnAdOpening, OnAdOpening);
        relay.Connect(inner.OnAdStarted, OnAdStarted);
        relay.Connect(inner.OnAdRewarded, OnAdRewarded);
        relay.Connect(inner.OnAdClosed, OnAdClosed);
    }

    void LoadAd(const AdRequest& request, const std::string& adUnitId) override {
        inner.LoadAd(request, adUnitId);
    }
    void Show() override { inner.Show(); }

private:
    IRewardBasedVideoAd& inner;
    Relay relay;
};
} // namespace

MainThreadAdSdk::MainThreadAdSdk(IAdSdk& inner, MainThreadQueue& queue)
    : inner(inner), queue(queue) {}

MainThreadAdSdk::~MainThreadAdSdk() = default;

std::unique_ptr<IBannerView> MainThreadAdSdk::CreateBanner(const std::string& adUnitId, AdSize size,
                                                           AdPosition position) {
    return std::make_unique<QueuedBanner>(inner.CreateBanner(adUnitId, size, position), queue);
}

std::unique_ptr<IInterstitialAd> MainThreadAdSdk::CreateInterstitial(const std::string& adUnitId) {
    return std::make_unique<QueuedInterstitial>(inner.CreateInterstitial(adUnitId), queue);
}

IRewardBasedVideoAd& MainThreadAdSdk::RewardBasedVideo() {
    if (!video) {
        video = std::make_unique<QueuedVideo>(inner.RewardBasedVideo(), queue);
    }
    return *video;
}
