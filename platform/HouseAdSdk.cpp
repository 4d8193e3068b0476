/*
 * Simulates an advert SDK with per-advert state keyed by id and a worker that answers later. Loads
 * and shows change the state at once and post a notice; Deliver picks it up on the worker, updates
 * the state for load results and raises the handle's event. Step advances the rewarded video and
 * passes the state to the views, while pointer and back key input ends in Close. Where both locks
 * are needed, `deliveryMutex` is taken before `stateMutex`, and events are raised with
 * `stateMutex` free so that a subscriber can call back into its advert.
 */
#include "platform/HouseAdSdk.h"

#include "platform/Camera.h"
#include "platform/IHouseAdViews.h"

#include <algorithm>
#include <utility>

class HouseAdSdk::Banner final : public IBannerView {
public:
    Banner(HouseAdSdk& sdk, AdSize size, AdPosition position) : sdk(sdk) {
        id = sdk.Register({this, nullptr, nullptr});
        std::lock_guard lock(sdk.stateMutex);
        sdk.bannerStates[id] = BannerState{size, position};
    }
    ~Banner() override { sdk.Unregister(id); }

    void LoadAd(const AdRequest&) override { sdk.StartLoad(id); }
    void Show() override {
        std::lock_guard lock(sdk.stateMutex);
        if (auto it = sdk.bannerStates.find(id); it != sdk.bannerStates.end()) {
            // Showing a banner that has not loaded changes nothing visible. Hide leaves `loaded`
            // set, so a later Show needs no new load.
            it->second.displayed = it->second.loaded;
        }
    }
    void Hide() override {
        std::lock_guard lock(sdk.stateMutex);
        if (auto it = sdk.bannerStates.find(id); it != sdk.bannerStates.end()) {
            it->second.displayed = false;
        }
    }
    // The destructor unregisters again and finds nothing to erase. Between the two, calls on the
    // handle find no state and do nothing.
    void Destroy() override { sdk.Unregister(id); }

private:
    HouseAdSdk& sdk;
    int id = 0;
};

class HouseAdSdk::Interstitial final : public IInterstitialAd {
public:
    explicit Interstitial(HouseAdSdk& sdk) : sdk(sdk) {
        id = sdk.Register({nullptr, this, nullptr});
        std::lock_guard lock(sdk.stateMutex);
        sdk.interstitialStates[id] = InterstitialState{};
    }
    ~Interstitial() override { sdk.Unregister(id); }

    void LoadAd(const AdRequest&) override { sdk.StartLoad(id); }
    void Show() override {
        {
            std::lock_guard lock(sdk.stateMutex);
            auto it = sdk.interstitialStates.find(id);
            // Also refuses an advert that was closed, because Close clears `loaded`.
            if (it == sdk.interstitialStates.end() || !it->second.loaded || it->second.onScreen) {
                return;
            }
            it->second.onScreen = true;
        }
        sdk.Notify(id, Notice::Opening);
    }
    void Destroy() override { sdk.Unregister(id); }

private:
    HouseAdSdk& sdk;
    int id = 0;
};

// Unlike the other two kinds it has no map entry: its state is the SDK's single `videoState`,
// recognised by `videoId`.
class HouseAdSdk::Video final : public IRewardBasedVideoAd {
public:
    explicit Video(HouseAdSdk& sdk) : sdk(sdk) { id = sdk.Register({nullptr, nullptr, this}); }
    ~Video() override { sdk.Unregister(id); }

    void LoadAd(const AdRequest&, const std::string&) override { sdk.StartLoad(id); }
    void Show() override {
        {
            std::lock_guard lock(sdk.stateMutex);
            VideoState& v = sdk.videoState;
            if (!v.loaded || v.onScreen) {
                return;
            }
            v.onScreen = true;
            // Showing uses up the load, so the next Show needs a new LoadAd. Clearing the reward
            // and the elapsed time restarts the countdown.
            v.loaded = false;
            v.rewarded = false;
            v.elapsed = 0;
        }
        sdk.Notify(id, Notice::Opening);
        sdk.Notify(id, Notice::Started);
    }

    int id = 0;

private:
    HouseAdSdk& sdk;
};

HouseAdSdk::HouseAdSdk(std::unique_ptr<IHouseAdViews> views, Settings settings)
    : settings(settings), random(settings.seed), views(std::move(views)) {}

// Members go in reverse order: the worker stops first, then the video unregisters while the
// mutexes and maps still exist. Banners and interstitials belong to their callers and must be
// destroyed before the SDK, which they refer to.
HouseAdSdk::~HouseAdSdk() = default;

Node& HouseAdSdk::Layer() const {
    return views->Layer();
}

std::unique_ptr<IBannerView> HouseAdSdk::CreateBanner(const std::string&, AdSize size,
                                                      AdPosition position) {
    return std::make_unique<Banner>(*this, size, position);
}

std::unique_ptr<IInterstitialAd> HouseAdSdk::CreateInterstitial(const std::string&) {
    return std::make_unique<Interstitial>(*this);
}

IRewardBasedVideoAd& HouseAdSdk::RewardBasedVideo() {
    // Until the first call `videoId` is 0, which matches no handle because ids start at 1.
    if (!video) {
        video = std::make_unique<Video>(*this);
        videoId = video->id;
    }
    return *video;
}

void HouseAdSdk::Step(const Camera& camera, float seconds) {
    // Kept as a pointer for Close, so the camera must stay alive between steps.
    lastCamera = &camera;
#ifdef __EMSCRIPTEN__
    worker.Advance(seconds); // the loads' answers, on the game's frames
#endif
    bool rewardNow = false;
    {
        std::lock_guard lock(stateMutex);
        VideoState& v = videoState;
        // The reward is granted once per showing: with `videoSeconds` 5 and steps of 0.5, the
        // tenth step reaches 5 and sets `rewarded`, which stops the count. The notice is posted
        // after the lock is released.
        if (v.onScreen && !v.rewarded) {
            v.elapsed += seconds;
            if (v.elapsed >= settings.videoSeconds) {
                v.rewarded = true;
                rewardNow = true;
            }
        }
    }
    if (rewardNow) {
        Notify(videoId, Notice::Rewarded);
    }
    Sync(camera);
}

void HouseAdSdk::Sync(const Camera& camera) {
    // Under the lock, so the SDK's thread waits for the few microseconds the nodes take.
    std::lock_guard lock(stateMutex);
    // The snapshot refers to the live maps, so it is valid only during this call. Callers must not
    // hold `stateMutex`, which is not recursive.
    views->Sync({bannerStates, interstitialStates, videoId, videoState, settings.videoSeconds},
                camera);
}

bool HouseAdSdk::Covering() const {
    return views->Covering();
}

bool HouseAdSdk::PointerDown(Vec2 world) {
    // Remembers which advert's close control was pressed, 0 for a press elsewhere. The press is
    // claimed either way while an advert covers the game.
    pressedClose = Covering() ? views->CloseAt(world) : 0;
    return Covering();
}

void HouseAdSdk::PointerUp(Vec2 world) {
    // The press is forgotten on every release, and closing needs the release on the same advert's
    // control, so sliding off it cancels.
    const int pressed = std::exchange(pressedClose, 0);
    if (pressed != 0 && views->CloseAt(world) == pressed) {
        Close(pressed);
    }
}

bool HouseAdSdk::BackKey() {
    if (!Covering()) {
        return false;
    }
    // When no advert may be closed yet, the key is still consumed and does not reach the game.
    if (const int closable = views->Closable(); closable != 0) {
        Close(closable);
    }
    return true;
}

int HouseAdSdk::Register(Registered handle) {
    std::lock_guard lock(deliveryMutex);
    const int id = nextId++;
    handles[id] = handle;
    return id;
}

void HouseAdSdk::Unregister(int id) {
    // Waits for a notification being raised on the handle, and stops any later one.
    std::lock_guard delivery(deliveryMutex);
    // Once the handle is gone, a load or notice still queued for this id is dropped in Deliver.
    // The locks are taken in the same order as there; reversing them in one place could deadlock
    // the two threads.
    handles.erase(id);
    std::lock_guard lock(stateMutex);
    bannerStates.erase(id);
    interstitialStates.erase(id);
    if (id == videoId) {
        videoState = {};
    }
}

void HouseAdSdk::StartLoad(int id) {
    // All three draws come before the checks below, so a refused load advances the random sequence
    // too. A `fill` of 0.25 gives a threshold of 250000 in a million.
    const bool filled = random.Range(0, 1000000) < static_cast<int>(settings.fill * 1000000);
    // Draws of 0, 500 and 1000 give factors 0.75, 1 and 1.25, so a `loadSeconds` of 1.5 becomes
    // 1.125, 1.5 or 1.875 seconds.
    const double spread = 0.75 + 0.5 * random.Range(0, 1001) / 1000.0;
    const int creative = random.Range(0, views->Creatives());
    {
        std::lock_guard lock(stateMutex);
        // Ids are unique across all kinds, so the map that holds the id tells the kind. A loaded
        // banner may load again, but an interstitial on screen or spent may not.
        if (auto b = bannerStates.find(id); b != bannerStates.end()) {
            if (b->second.loading) {
                return;
            }
            b->second.loading = true;
        } else if (auto i = interstitialStates.find(id); i != interstitialStates.end()) {
            if (i->second.loading || i->second.spent || i->second.onScreen) {
                return;
            }
            i->second.loading = true;
        } else if (id == videoId) {
            if (videoState.loading || videoState.onScreen) {
                return;
            }
            videoState.loading = true;
        } else {
            return; // destroyed
        }
    }
    // Captures the id and not the handle, which may be destroyed before the answer comes.
    worker.Post(settings.loadSeconds * spread, [this, id, filled, creative] {
        Deliver(id, filled ? Notice::Loaded : Notice::Failed, creative);
    });
}

void HouseAdSdk::Notify(int id, Notice notice) {
    worker.Post(0, [this, id, notice] { Deliver(id, notice, 0); });
}

void HouseAdSdk::Deliver(int id, Notice notice, int creative) {
    // Held until the event has been raised. A subscriber may load or show, which take only
    // `stateMutex`, but must not create or destroy a handle here: that would lock this
    // non-recursive mutex again.
    std::lock_guard delivery(deliveryMutex);
    const auto found = handles.find(id);
    if (found == handles.end()) {
        return;
    }
    if (notice == Notice::Loaded || notice == Notice::Failed) {
        const bool loaded = notice == Notice::Loaded;
        // State changes before the event goes out, so a subscriber that calls Show from OnAdLoaded
        // finds the advert loaded.
        std::lock_guard lock(stateMutex);
        if (auto b = bannerStates.find(id); b != bannerStates.end()) {
            b->second.loading = false;
            // A failed reload leaves the banner's earlier picture and visibility as they were,
            // whereas a failure clears `loaded` on the other two kinds.
            if (loaded) {
                b->second.creative = creative;
                b->second.loaded = true;
                b->second.displayed = true; // the SDK puts a banner that loads on screen
            }
        } else if (auto i = interstitialStates.find(id); i != interstitialStates.end()) {
            i->second.loading = false;
            i->second.loaded = loaded;
            i->second.creative = creative;
        } else if (id == videoId) {
            videoState.loading = false;
            videoState.loaded = loaded;
            videoState.creative = creative;
        }
    }
    // Still valid without `stateMutex`, because `handles` is guarded by `deliveryMutex`.
    const Registered& h = found->second;
    switch (notice) {
    case Notice::Loaded:
        if (h.banner) {
            h.banner->OnAdLoaded.Raise();
        } else if (h.interstitial) {
            h.interstitial->OnAdLoaded.Raise();
        } else if (h.video) {
            h.video->OnAdLoaded.Raise();
        }
        break;
    case Notice::Failed:
        if (h.banner) {
            h.banner->OnAdFailedToLoad.Raise("No fill");
        } else if (h.interstitial) {
            h.interstitial->OnAdFailedToLoad.Raise("No fill");
        } else if (h.video) {
            h.video->OnAdFailedToLoad.Raise("No fill");
        }
        break;
    case Notice::Opening:
        if (h.interstitial) {
            h.interstitial->OnAdOpening.Raise();
        } else if (h.video) {
            h.video->OnAdOpening.Raise();
        }
        break;
    case Notice::Started:
        if (h.video) {
            h.video->OnAdStarted.Raise();
        }
        break;
    case Notice::Rewarded:
        if (h.video) {
            h.video->OnAdRewarded.Raise(kRewardType, kRewardAmount);
        }
        break;
    case Notice::Closed:
        if (h.interstitial) {
            h.interstitial->OnAdClosed.Raise();
        } else if (h.video) {
            h.video->OnAdClosed.Raise();
        }
        break;
    }
}

void HouseAdSdk::Close(int id) {
    {
        std::lock_guard lock(stateMutex);
        if (auto i = interstitialStates.find(id); i != interstitialStates.end()) {
            // A second close of the same advert stops here, so OnAdClosed is posted once.
            if (!i->second.onScreen) {
                return;
            }
            i->second.onScreen = false;
            i->second.loaded = false;
            i->second.spent = true;
        } else if (id == videoId && videoState.onScreen && videoState.rewarded) {
            videoState.onScreen = false;
        } else {
            return;
        }
    }
    // Runs after the lock above is released, since Sync takes it again. Before the first Step
    // there is no camera to lay out for.
    if (lastCamera != nullptr) {
        Sync(*lastCamera); // off the screen in the frame that closed it
    }
    Notify(id, Notice::Closed);
}
