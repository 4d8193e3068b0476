/*
 * Implements a tree of scene nodes in which a parent owns its children and a child points back at
 * its parent; adding, detaching and reparenting keep the two links in step. World values are not
 * cached: a query walks the parent links up to the root, so a change to an ancestor shows in the
 * next query, at the cost of one step per level.
 */
#include "platform/Node.h"

#include "platform/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

Node::Node(std::string name) : name(std::move(name)) {}

Node::~Node() {
    // Children go first, so their listeners are told before this node's own, while its other
    // fields still exist.
    children.clear();
    if (listener != nullptr) {
        listener->OnNodeDestroyed(this);
    }
}

Node* Node::FindChild(std::string_view childName) const {
    for (const auto& child : children) {
        if (child->name == childName) {
            return child.get();
        }
    }
    return nullptr;
}

Node* Node::AddChild(std::unique_ptr<Node> child) {
    child->parent = this;
    children.push_back(std::move(child));
    return children.back().get();
}

std::unique_ptr<Node> Node::Detach() {
    if (parent == nullptr) {
        throw std::logic_error("Node::Detach: '" + name + "' has no parent");
    }
    auto& siblings = parent->children;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& sibling) { return sibling.get() == this; });
    // Ownership is taken out before the slot is erased; otherwise the erase would destroy this
    // node in the middle of its own method.
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    parent = nullptr;
    return self;
}

void Node::SetParent(Node* newParent, bool keepWorld) {
    if (newParent == parent) {
        return;
    }
    // Must be read while the old parent is still linked. The node needs a parent already, as
    // Detach throws without one.
    const Transform2D world = WorldTransform();
    std::unique_ptr<Node> self = Detach();
    newParent->AddChild(std::move(self));
    if (!keepWorld) {
        return;
    }
    const Transform2D local = newParent->WorldTransform().Inverse() * world;
    position.x = local.tx;
    position.y = local.ty;
    // Splits the matrix into the length and angle of its first axis, and the determinant gives the
    // other scale. So scale.x is never negative and a mirror lands in scale.y: a = -1, b = 0 with
    // determinant -1 becomes rotation 180 and scale (1, -1). A zero length would divide by zero,
    // hence the checks.
    const float sx = std::sqrt(local.a * local.a + local.b * local.b);
    rotation = sx == 0 ? 0 : std::atan2(local.b, local.a) * 180.0f / std::numbers::pi_v<float>;
    scale.x = sx;
    scale.y = sx == 0 ? 0 : local.Determinant() / sx;
}

std::size_t Node::SiblingIndex() const {
    if (parent == nullptr) {
        return 0;
    }
    const auto& siblings = parent->children;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return i;
        }
    }
    return 0;
}

void Node::SetSiblingIndex(std::size_t index) {
    if (parent == nullptr) {
        return;
    }
    auto& siblings = parent->children;
    const std::size_t from = SiblingIndex();
    // The index is the final place, counted with the node taken out: moving A to 1 in A, B, C
    // gives B, A, C. Anything past the end means last.
    index = std::min(index, siblings.size() - 1);
    std::unique_ptr<Node> self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n != nullptr; n = n->parent) {
        if (!n->active) {
            return false;
        }
    }
    return true;
}

Transform2D Node::LocalTransform() const {
    return Transform2D::FromTRS(position.xy(), rotation, {scale.x, scale.y});
}

Transform2D Node::WorldTransform() const {
    Transform2D world = LocalTransform();
    for (const Node* n = parent; n != nullptr; n = n->parent) {
        world = n->LocalTransform() * world;
    }
    return world;
}

Vec2 Node::WorldPosition() const {
    return parent == nullptr ? position.xy() : parent->WorldTransform().Apply(position.xy());
}

void Node::SetWorldPosition(Vec2 world) {
    const Vec2 local = parent == nullptr ? world : parent->WorldTransform().Inverse().Apply(world);
    position.x = local.x;
    position.y = local.y;
}

Vec2 Node::WorldScale() const {
    Vec2 s{scale.x, scale.y};
    for (const Node* n = parent; n != nullptr; n = n->parent) {
        s.x *= n->scale.x;
        s.y *= n->scale.y;
    }
    return s;
}

float Node::WorldRotation() const {
    float r = rotation;
    for (const Node* n = parent; n != nullptr; n = n->parent) {
        // The sum is not wrapped: 350 under a parent at 20 gives 370.
        r += n->rotation;
    }
    return r;
}

Color Node::WorldColor() const {
    Color c = color;
    for (const Node* n = parent; n != nullptr; n = n->parent) {
        c = c * n->color;
    }
    return c;
}
