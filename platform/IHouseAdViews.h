#pragma once

#include "platform/HouseAdSdk.h"
#include "platform/Vec.h"

class Camera;
class Node;

// What the house adverts look like: the nodes that show them and the close controls on them.
// The game brings its own pictures; the SDK only keeps them in step with its adverts and asks
// where the player may close one. Game's thread only.
class IHouseAdViews {
public:
    virtual ~IHouseAdViews() = default;

    // The layer holding every advert's nodes.
    virtual Node& Layer() const = 0;
    // Builds, lays out and retires nodes to match the adverts; keeps the layer on top.
    virtual void Sync(const HouseAdSdk::Snapshot& snapshot, const Camera& camera) = 0;
    // A full-screen advert is up.
    virtual bool Covering() const = 0;
    // The advert whose enabled close control lies under `world` (0 for none).
    virtual int CloseAt(Vec2 world) const = 0;
    // The topmost full-screen advert that may be closed now (0 for none).
    virtual int Closable() const = 0;
    // How many promotions there are: a load picks one by number below it.
    virtual int Creatives() const = 0;
};
