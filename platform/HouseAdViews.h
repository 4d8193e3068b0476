#pragma once

#include "platform/HouseAdSdk.h"
#include "platform/Vec.h"

#include <map>

class Camera;
class Node;

// The house adverts' nodes: a banner strip per displayed banner, a full-screen card per
// interstitial on screen and the rewarded video's countdown. Game's thread only.
class HouseAdViews {
public:
    // The adverts' state, read under the SDK's lock for the length of one Sync.
    struct Snapshot {
        const std::map<int, HouseAdSdk::BannerState>& banners;
        const std::map<int, HouseAdSdk::InterstitialState>& interstitials;
        int videoId;
        const HouseAdSdk::VideoState& video;
        float videoSeconds;
    };

    explicit HouseAdViews(Node& parent);
    ~HouseAdViews();
    HouseAdViews(const HouseAdViews&) = delete;
    HouseAdViews& operator=(const HouseAdViews&) = delete;

    Node& Layer() const { return *layer; }
    // Builds, lays out and retires nodes to match the adverts; keeps the layer on top.
    void Sync(const Snapshot& snapshot, const Camera& camera);
    // A full-screen advert is up.
    bool Covering() const;
    // The advert whose enabled close control lies under `world` (0 for none).
    int CloseAt(Vec2 world) const;
    // The topmost full-screen advert that may be closed now (0 for none).
    int Closable() const;

    // Promotions for the game itself; adverts pick one by number.
    static constexpr int kCreatives = 4;

private:
    Node* BuildBanner(int creative);
    Node* BuildInterstitial(int id, int creative);
    Node* BuildVideo(int id);
    void LayOutFullScreen(Node& ad, const Camera& camera) const;

    Node& parent;
    Node* layer;
    std::map<int, Node*> bannerNodes;
    std::map<int, Node*> interstitialNodes;
    Node* videoNode = nullptr;
    int videoCreative = -1;
};
