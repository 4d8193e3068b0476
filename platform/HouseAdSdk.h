#pragma once

#include "platform/IAdSdk.h"
#include "platform/PointerClaimant.h"
#include "platform/Random.h"
#include "platform/TimedWorker.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

class Camera;
class IHouseAdViews;
class Node;

// The desktop's adverts: house adverts for the game itself, drawn through the views the game
// hands in, which keep their layer on top of the scene. A load takes about `loadSeconds` (a
// quarter more or less) on a thread of the SDK's own and fills with the chance `fill`; every
// notification is raised on that thread. The interstitial covers the screen until the player
// closes it; the rewarded video counts down `videoSeconds` with a progress bar, then grants its
// reward and offers the close control. On the pointer's stack it is the top layer: a
// full-screen advert covers the game, and a press and release on its close control (or the
// back key) closes it.
class HouseAdSdk final : public IAdSdk, public PointerClaimant {
public:
    struct Settings {
        double fill = 1; // 0 fails every request, 1 fills every one
        double loadSeconds = 1.5;
        float videoSeconds = 5;
        std::uint64_t seed = 0xad5;
    };
    static constexpr const char* kRewardType = "coins";
    static constexpr double kRewardAmount = 1;

    HouseAdSdk(std::unique_ptr<IHouseAdViews> views, Settings settings);
    ~HouseAdSdk() override;
    HouseAdSdk(const HouseAdSdk&) = delete;
    HouseAdSdk& operator=(const HouseAdSdk&) = delete;

    // Once a frame on the game's thread, before the pointer is handed out: lays the adverts out
    // for the camera and runs the video's countdown.
    void Step(const Camera& camera, float seconds);

    bool Covering() const override;
    bool PointerDown(Vec2 world) override;
    void PointerUp(Vec2 world) override;
    void PointerCancel() override { pressedClose = 0; }
    bool BackKey() override;

    // The layer holding every advert's nodes.
    Node& Layer() const;

    std::unique_ptr<IBannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                              AdPosition position) override;
    std::unique_ptr<IInterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
    IRewardBasedVideoAd& RewardBasedVideo() override;

    // Shared between the game's thread and the SDK's; guarded by `stateMutex`.
    struct BannerState {
        AdSize size;
        AdPosition position;
        int creative = 0;
        bool loading = false;
        bool loaded = false;
        bool displayed = false;
    };
    struct InterstitialState {
        int creative = 0;
        bool loading = false;
        bool loaded = false;
        bool onScreen = false;
        bool spent = false;
    };
    struct VideoState {
        int creative = 0;
        bool loading = false;
        bool loaded = false;
        bool onScreen = false;
        bool rewarded = false;
        float elapsed = 0;
    };
    // The adverts' state, read under `stateMutex` for the length of one Sync of the views.
    struct Snapshot {
        const std::map<int, BannerState>& banners;
        const std::map<int, InterstitialState>& interstitials;
        int videoId;
        const VideoState& video;
        float videoSeconds;
    };

private:
    class Banner;
    class Interstitial;
    class Video;

    enum class Notice { Loaded, Failed, Opening, Started, Rewarded, Closed };
    // The handle whose notifications go out under that id (null once it is gone).
    struct Registered {
        Banner* banner = nullptr;
        Interstitial* interstitial = nullptr;
        Video* video = nullptr;
    };

    int Register(Registered handle);
    void Unregister(int id);
    // Starts a load: its outcome and delay are drawn now, the answer comes on the SDK's thread.
    // A load while one is under way is answered by that one.
    void StartLoad(int id);
    // Raises `notice` on the SDK's thread as soon as it can.
    void Notify(int id, Notice notice);
    void Deliver(int id, Notice notice, int creative);
    void Close(int id);
    void Sync(const Camera& camera);

    Settings settings;
    Random random; // the game's thread only
    std::unique_ptr<IHouseAdViews> views;

    std::mutex deliveryMutex; // held while a notification is raised, so a handle cannot go
    std::mutex stateMutex;
    std::map<int, Registered> handles;
    std::map<int, BannerState> bannerStates;
    std::map<int, InterstitialState> interstitialStates;
    VideoState videoState;
    int nextId = 1;
    int videoId = 0;
    std::unique_ptr<Video> video;
    const Camera* lastCamera = nullptr; // the camera of the last step, for a close's layout
    int pressedClose = 0;

    TimedWorker worker; // last: it stops before anything it may touch goes away
};
