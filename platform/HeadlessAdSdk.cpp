/*
 * Plays the part of an ad SDK with a queue of timed entries. Loads and shows put entries into
 * `pending`; Advance takes out those now due, runs their state changes on the caller's thread,
 * then has the worker raise the resulting notifications while the caller waits. The ads' state has
 * no lock of its own and relies on that wait. Entries carry their owner's address, and an ad
 * withdraws its pending ones through Forget when it is destroyed. Banners and interstitials refer
 * back to the SDK, so it must outlive them.
 */
#include "platform/HeadlessAdSdk.h"

#include <algorithm>

namespace {
// Float time steps (1/60 s) should not make a 0.2 s answer miss its frame.
constexpr double kDueSlack = 1e-9;
} // namespace

// Registers its address with the SDK for BannerOnScreen and takes it back on destruction. Destroy
// is final: later loads are neither logged nor answered, and Show leaves the banner off screen.
class HeadlessAdSdk::Banner final : public IBannerView {
public:
    Banner(HeadlessAdSdk& sdk, std::string adUnitId, AdSize size, AdPosition position)
        : sdk(sdk), adUnitId(std::move(adUnitId)), size(size), position(position) {
        sdk.banners.push_back(this);
    }
    ~Banner() override {
        sdk.Forget(this);
        std::erase(sdk.banners, this);
    }

    void LoadAd(const AdRequest& request) override {
        if (destroyed) {
            return;
        }
        sdk.loads.push_back({Kind::Banner, adUnitId, request, size, position});
        sdk.Answer(Kind::Banner, this, OnAdLoaded, OnAdFailedToLoad, [this] {
            loaded = true;
            displayed = true; // the SDK puts a loaded banner on screen by itself
        });
    }
    void Show() override { displayed = loaded && !destroyed; }
    void Hide() override { displayed = false; }
    void Destroy() override {
        destroyed = true;
        displayed = false;
        sdk.Forget(this);
    }

    HeadlessAdSdk& sdk;
    std::string adUnitId;
    AdSize size;
    AdPosition position;
    bool loaded = false;
    bool displayed = false;
    bool destroyed = false;
};

// Good for one showing: closing sets `spent`, after which LoadAd and Show do nothing and a new
// object is needed.
class HeadlessAdSdk::Interstitial final : public IInterstitialAd {
public:
    Interstitial(HeadlessAdSdk& sdk, std::string adUnitId)
        : sdk(sdk), adUnitId(std::move(adUnitId)) {
        sdk.interstitials.push_back(this);
    }
    ~Interstitial() override {
        sdk.Forget(this);
        std::erase(sdk.interstitials, this);
    }

    void LoadAd(const AdRequest& request) override {
        if (destroyed || spent) {
            return;
        }
        sdk.loads.push_back({Kind::Interstitial, adUnitId, request, {}, {}});
        sdk.Answer(Kind::Interstitial, this, OnAdLoaded, OnAdFailedToLoad,
                   [this] { loaded = true; });
    }
    void Show() override {
        if (!loaded || onScreen || spent || destroyed) {
            return;
        }
        onScreen = true;
        ++sdk.shows[static_cast<int>(Kind::Interstitial)];
        // Due at once, yet raised by the next Advance and not inside Show. Shown at 5.0, the ad
        // opens at that Advance and closes when time reaches 6.0.
        sdk.Schedule(
            this, 0, [] {}, [this] { OnAdOpening.Raise(); });
        sdk.Schedule(
            this, kShowSeconds,
            [this] {
                onScreen = false;
                loaded = false;
                spent = true;
            },
            [this] { OnAdClosed.Raise(); });
    }
    void Destroy() override {
        destroyed = true;
        loaded = false;
        onScreen = false;
        // Also drops a pending close, so an ad destroyed while on screen does not go on to raise
        // OnAdClosed.
        sdk.Forget(this);
    }

    HeadlessAdSdk& sdk;
    std::string adUnitId;
    bool loaded = false;
    bool onScreen = false;
    bool spent = false;
    bool destroyed = false;
};

// Unlike an interstitial it can be loaded and shown repeatedly; each showing uses up `loaded`.
class HeadlessAdSdk::Video final : public IRewardBasedVideoAd {
public:
    explicit Video(HeadlessAdSdk& sdk) : sdk(sdk) {}
    ~Video() override { sdk.Forget(this); }

    // A load while one is under way is answered by that one.
    void LoadAd(const AdRequest& request, const std::string& adUnitId) override {
        // Logged before the check, so Loads also counts requests that start no answer of their
        // own.
        sdk.loads.push_back({Kind::Video, adUnitId, request, {}, {}});
        if (loading || onScreen) {
            return;
        }
        // Cleared on success, failure and no answer alike; if it stayed set, every later load
        // would return early above.
        loading = true;
        sdk.Answer(
            Kind::Video, this, OnAdLoaded, OnAdFailedToLoad,
            [this] {
                loading = false;
                loaded = true;
            },
            [this] { loading = false; });
    }
    void Show() override {
        if (!loaded || onScreen) {
            return;
        }
        onScreen = true;
        loaded = false;
        ++sdk.shows[static_cast<int>(Kind::Video)];
        sdk.Schedule(
            this, 0, [] {}, [this] { OnAdOpening.Raise(); });
        sdk.Schedule(
            this, 0, [] {}, [this] { OnAdStarted.Raise(); });
        // Copied at Show, so a SetReward during playback applies from the next showing.
        const std::string type = sdk.rewardType;
        const double amount = sdk.rewardAmount;
        // Reward and close fall due together, and the lower `order` puts the reward first. Both
        // state changes precede both notifications, so `onScreen` is already false when
        // OnAdRewarded is raised.
        sdk.Schedule(
            this, kShowSeconds, [] {}, [this, type, amount] { OnAdRewarded.Raise(type, amount); });
        sdk.Schedule(
            this, kShowSeconds, [this] { onScreen = false; }, [this] { OnAdClosed.Raise(); });
    }

    HeadlessAdSdk& sdk;
    bool loading = false;
    bool loaded = false;
    bool onScreen = false;
};

// The browser build has no threads: its notifications are raised on the caller's, in the
// same order and at the same moments of game time.
HeadlessAdSdk::HeadlessAdSdk() {
#ifndef __EMSCRIPTEN__
    worker = std::thread([this] { WorkerLoop(); });
#endif
}

HeadlessAdSdk::~HeadlessAdSdk() {
    // Video's destructor calls Forget, so it runs while the SDK is still whole.
    video.reset();
    {
        std::lock_guard lock(mutex);
        // Set under the mutex, or the worker could check its condition, miss the notify and sleep
        // on, leaving join waiting.
        stop = true;
    }
    wake.notify_all();
    if (worker.joinable()) {
        worker.join();
    }
}

void HeadlessAdSdk::SetFill(Kind kind, Fill fill) {
    fills[static_cast<int>(kind)] = fill;
}

void HeadlessAdSdk::SetReward(std::string type, double amount) {
    rewardType = std::move(type);
    rewardAmount = amount;
}

void HeadlessAdSdk::Advance(double seconds) {
    now += seconds;
    // Most frames have nothing due; they should cost nothing.
    if (std::none_of(pending.begin(), pending.end(),
                     [&](const Pending& p) { return p.due <= now + kDueSlack; })) {
        return;
    }
    // Due entries leave the queue before anything runs, so what a handler schedules, even with no
    // delay, waits for a later Advance.
    std::vector<Pending> due;
    auto split = std::stable_partition(pending.begin(), pending.end(),
                                       [&](const Pending& p) { return p.due > now + kDueSlack; });
    std::move(split, pending.end(), std::back_inserter(due));
    pending.erase(split, pending.end());
    if (due.empty()) {
        return;
    }
    // A long step can take in several moments: entries due at 0.2 and 1.0 are raised in that
    // order, and equal times keep the order of scheduling.
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    std::vector<std::function<void()>> raises;
    // All state changes come before the first notification, so a handler sees the state as it
    // stands at the end of the step.
    for (auto& p : due) {
        if (auto raise = p.fire()) {
            raises.push_back(std::move(raise));
        }
    }
    if (!raises.empty()) {
        RaiseOnWorker(std::move(raises));
    }
}

bool HeadlessAdSdk::BannerOnScreen() const {
    return std::any_of(banners.begin(), banners.end(),
                       [](const Banner* b) { return b->displayed; });
}

bool HeadlessAdSdk::InterstitialOnScreen() const {
    return std::any_of(interstitials.begin(), interstitials.end(),
                       [](const Interstitial* i) { return i->onScreen; });
}

bool HeadlessAdSdk::VideoOnScreen() const {
    return video && video->onScreen;
}

int HeadlessAdSdk::Loads(Kind kind) const {
    return static_cast<int>(std::count_if(loads.begin(), loads.end(),
                                          [&](const LoadRecord& r) { return r.kind == kind; }));
}

std::unique_ptr<IBannerView> HeadlessAdSdk::CreateBanner(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) {
    return std::make_unique<Banner>(*this, adUnitId, size, position);
}

std::unique_ptr<IInterstitialAd> HeadlessAdSdk::CreateInterstitial(const std::string& adUnitId) {
    return std::make_unique<Interstitial>(*this, adUnitId);
}

IRewardBasedVideoAd& HeadlessAdSdk::RewardBasedVideo() {
    if (!video) {
        video = std::make_unique<Video>(*this);
    }
    return *video;
}

// The events are held by reference until the answer falls due; Forget removes the entry when their
// ad goes. With Fill::Off, `failed` still resets the ad's state, but the empty function returned
// leaves Advance nothing to raise.
void HeadlessAdSdk::Answer(Kind kind, const void* owner, Event<>& loadedEvent,
                           Event<std::string>& failedEvent, std::function<void()> loaded,
                           std::function<void()> failed) {
    Schedule(owner, kAnswerSeconds,
             [this, kind, &loadedEvent, &failedEvent, loaded = std::move(loaded),
              failed = std::move(failed)]() -> std::function<void()> {
                 switch (fills[static_cast<int>(kind)]) {
                 case Fill::Ok:
                     loaded();
                     return [&loadedEvent] { loadedEvent.Raise(); };
                 case Fill::Fail:
                     failed();
                     return [&failedEvent] { failedEvent.Raise("No fill"); };
                 case Fill::Off:
                     break;
                 }
                 failed();
                 return {};
             });
}

void HeadlessAdSdk::Schedule(const void* owner, double delay, Fire fire) {
    pending.push_back({now + delay, nextOrder++, owner, std::move(fire)});
}

void HeadlessAdSdk::Schedule(const void* owner, double delay, std::function<void()> apply,
                             std::function<void()> raise) {
    Schedule(owner, delay, [apply = std::move(apply), raise = std::move(raise)] {
        apply();
        return raise;
    });
}

void HeadlessAdSdk::Forget(const void* owner) {
    std::erase_if(pending, [owner](const Pending& p) { return p.owner == owner; });
}

// Outside the browser build, hands the batch over and sleeps until the worker reports it done. It
// must not be reached from a handler, since the worker would then wait for itself.
void HeadlessAdSdk::RaiseOnWorker(std::vector<std::function<void()>> raises) {
#ifdef __EMSCRIPTEN__
    for (auto& raise : raises) {
        raise();
    }
#else
    std::unique_lock lock(mutex);
    batch = std::move(raises);
    requested = true;
    wake.notify_all();
    wake.wait(lock, [this] { return finished; });
    // Reset while the lock is still held, or the next batch would seem finished before it ran.
    finished = false;
#endif
}

void HeadlessAdSdk::WorkerLoop() {
    std::unique_lock lock(mutex);
    for (;;) {
        // Both sides share one condition variable, so each waits on its own flags and sleeps
        // through wake-ups meant for the other.
        wake.wait(lock, [this] { return stop || requested; });
        if (stop) {
            return;
        }
        requested = false;
        std::vector<std::function<void()>> work = std::move(batch);
        batch.clear();
        lock.unlock();
        for (auto& raise : work) {
            raise();
        }
        lock.lock();
        finished = true;
        wake.notify_all();
    }
}
