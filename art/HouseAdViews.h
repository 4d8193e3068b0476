#pragma once

#include "platform/IHouseAdViews.h"

#include <map>

// The house adverts' nodes: a banner strip per displayed banner, a full-screen card per
// interstitial on screen and the rewarded video's countdown, promoting the game itself with
// its own pictures. Game's thread only.
class HouseAdViews final : public IHouseAdViews {
public:
    using Snapshot = HouseAdSdk::Snapshot;

    explicit HouseAdViews(Node& parent);
    ~HouseAdViews() override;
    HouseAdViews(const HouseAdViews&) = delete;
    HouseAdViews& operator=(const HouseAdViews&) = delete;

    Node& Layer() const override { return *layer; }
    void Sync(const Snapshot& snapshot, const Camera& camera) override;
    bool Covering() const override;
    int CloseAt(Vec2 world) const override;
    int Closable() const override;
    int Creatives() const override { return kCreatives; }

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
