#pragma once

#include "platform/IAdSdk.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The ad SDK of scripted runs and tests. Every request is answered `kAnswerSeconds` after it
// was made, counted in game time (Advance), so a scripted run replays exactly; the answers
// are still raised on a thread of the SDK's own, as a real SDK's are. A shown interstitial or
// video closes by itself `kShowSeconds` later, a video granting its reward just before.
class HeadlessAdSdk final : public IAdSdk {
public:
    enum class Kind { Banner, Interstitial, Video };
    // Ok fills, Fail reports a failure, Off never answers.
    enum class Fill { Ok, Fail, Off };
    static constexpr double kAnswerSeconds = 0.2;
    static constexpr double kShowSeconds = 1.0;

    struct LoadRecord {
        Kind kind;
        std::string adUnitId;
        AdRequest request;
        AdSize size{};         // banners only
        AdPosition position{}; // banners only
    };

    HeadlessAdSdk();
    ~HeadlessAdSdk() override;
    HeadlessAdSdk(const HeadlessAdSdk&) = delete;
    HeadlessAdSdk& operator=(const HeadlessAdSdk&) = delete;

    // How requests of that kind are answered from now on: the fill in force when an answer
    // falls due decides it, so a script's first line governs the start-up requests too.
    void SetFill(Kind kind, Fill fill);
    void SetReward(std::string type, double amount);

    // Moves game time on and raises, on the SDK's thread, every notification now due, in the
    // order they fell due; returns once they have all been raised.
    void Advance(double seconds);

    // What a player would see, and what was asked of the SDK.
    bool BannerOnScreen() const;
    bool InterstitialOnScreen() const;
    bool VideoOnScreen() const;
    const std::vector<LoadRecord>& LoadLog() const { return loads; }
    int Loads(Kind kind) const;
    // Show calls that put an advert on screen.
    int Shows(Kind kind) const { return shows[static_cast<int>(kind)]; }

    std::unique_ptr<IBannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                              AdPosition position) override;
    std::unique_ptr<IInterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
    IRewardBasedVideoAd& RewardBasedVideo() override;

private:
    class Banner;
    class Interstitial;
    class Video;

    // Changes state when due, on the game's thread, and hands back the notification to raise
    // on the SDK's thread (empty for none).
    using Fire = std::function<std::function<void()>()>;
    struct Pending {
        double due;
        std::uint64_t order;
        const void* owner;
        Fire fire;
    };

    // Schedules the answer to a load; `failed` also runs for a request left unanswered.
    void Answer(
        Kind kind, const void* owner, Event<>& loadedEvent, Event<std::string>& failedEvent,
        std::function<void()> loaded, std::function<void()> failed = [] {});
    void Schedule(const void* owner, double delay, Fire fire);
    void Schedule(const void* owner, double delay, std::function<void()> apply,
                  std::function<void()> raise);
    void Forget(const void* owner);
    void RaiseOnWorker(std::vector<std::function<void()>> raises);
    void WorkerLoop();

    double now = 0;
    std::uint64_t nextOrder = 0;
    std::vector<Pending> pending;
    Fill fills[3] = {Fill::Ok, Fill::Ok, Fill::Ok};
    std::string rewardType = "coins";
    double rewardAmount = 10;
    std::vector<LoadRecord> loads;
    int shows[3] = {0, 0, 0};
    std::vector<Banner*> banners;
    std::vector<Interstitial*> interstitials;
    std::unique_ptr<Video> video;

    std::mutex mutex;
    std::condition_variable wake;
    std::vector<std::function<void()>> batch;
    bool requested = false;
    bool finished = false;
    bool stop = false;
    std::thread worker;
};
