#pragma once

#include "platform/Color.h"
#include "platform/Transform2D.h"
#include "platform/Vec.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Node;
class ParticleEmitter;

// Told when a node it follows goes away (the tweener, so a node's tweens die with it).
class NodeListener {
public:
    virtual void OnNodeDestroyed(Node* node) = 0;

protected:
    ~NodeListener() = default;
};

// The game object that gives a node its behaviour (a tile, a slot, a button), so that a
// node found by the hit test leads back to it.
class NodeOwner {
public:
    virtual ~NodeOwner() = default;
};

// A picture drawn centred on the node. `image` names a picture of the game's art;
// `sliced` pictures keep their corners when `size` changes (the preview panel).
struct Sprite {
    std::string image;
    Vec2 size{1, 1};
    bool sliced = false;
    bool visible = true;
};

enum class TextAlign { Left, Center, Right };

struct Text {
    std::string text;
    float fontSize = 0.5f; // glyph height in world units
    TextAlign align = TextAlign::Center;
    Color color = Color::White();
    bool visible = true;
    // The width the text is given, in the node's units: a line wider wraps onto a second
    // and then shrinks until it fits. 0: no box, the text stands as written.
    float boxWidth = 0;
    // The lines a boxed text may wrap onto before it shrinks (TextFit::kMaxLines unless a
    // label needs more room, as a definition does).
    int maxLines = 2;
};

// A rectangle in the node's local space, centred on `offset`; it follows the node's
// position, rotation and scale.
struct HitArea {
    Vec2 size{1, 1};
    Vec2 offset{0, 0};
    bool enabled = true;
    std::string tag;
};

// One object of the scene. Parents own their children; every coordinate is in world
// units of the design view. Parts (sprite, text, hit area) are optional.
class Node {
public:
    explicit Node(std::string name = {});
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    std::string name;
    bool active = true;
    Vec3 position{};
    Vec3 scale{1, 1, 1};
    float rotation = 0; // degrees about z
    Color color = Color::White();

    std::optional<Sprite> sprite;
    std::optional<Text> text;
    std::optional<HitArea> hitArea;
    std::unique_ptr<ParticleEmitter> particles;
    NodeOwner* owner = nullptr;

    Node* Parent() const { return parent; }
    const std::vector<std::unique_ptr<Node>>& Children() const { return children; }
    Node* ChildAt(std::size_t index) const { return children.at(index).get(); }
    std::size_t ChildCount() const { return children.size(); }
    Node* FindChild(std::string_view childName) const;

    // Appends `child`; its local values stay as they are.
    Node* AddChild(std::unique_ptr<Node> child);
    Node* AddChild(std::string childName) {
        return AddChild(std::make_unique<Node>(std::move(childName)));
    }
    // Moves this node under `newParent`. With keepWorld the node stays where it is on screen
    // (position, rotation and scale are recomputed); otherwise its local values are kept.
    void SetParent(Node* newParent, bool keepWorld = true);
    // Takes this node out of its parent and hands over ownership.
    std::unique_ptr<Node> Detach();
    void SetSiblingIndex(std::size_t index);
    std::size_t SiblingIndex() const;

    bool ActiveInHierarchy() const;
    void SetActive(bool on) { active = on; }

    Transform2D LocalTransform() const;
    Transform2D WorldTransform() const;
    Vec2 WorldPosition() const;
    void SetWorldPosition(Vec2 world);
    // Product of the scales down to this node (lossy under rotation, as in any 2-D engine).
    Vec2 WorldScale() const;
    float WorldRotation() const;
    // Colour multiplied down from the root.
    Color WorldColor() const;

    // At most one listener; the tweener sets itself here while it runs tweens on the node
    // and clears it when the last one ends.
    NodeListener* listener = nullptr;
    int listenerCount = 0; // free for the listener's own bookkeeping

private:
    Node* parent = nullptr;
    std::vector<std::unique_ptr<Node>> children;
};

// Templates of the layout: each call builds a fresh copy.
using NodeTemplate = std::function<std::unique_ptr<Node>()>;
