/*
 * Tests a world point against node rectangles by carrying the point into each node's local space.
 * Top and All share one front-to-back walk and differ in what their visitor returns: true ends the
 * walk, false lets it go on to the nodes beneath. Contains checks a single node and ignores
 * whatever covers it.
 */
#include "platform/HitTest.h"

#include "platform/Node.h"

#include <cmath>

namespace {
// Walks children last to first so the first hit found is the topmost.
template <typename Visit>
bool WalkTopFirst(const Node& node, const Transform2D& parentWorld, Vec2 world, Visit&& visit) {
    // Skips the whole subtree; the callers have already checked the root's ancestors.
    if (!node.active) {
        return false;
    }
    const Transform2D nodeWorld = parentWorld * node.LocalTransform();
    const auto& children = node.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (WalkTopFirst(**it, nodeWorld, world, visit)) {
            return true;
        }
    }
    if (node.hitArea && node.hitArea->enabled) {
        // Areas are centred on their offset and include their edges. With offset (10, 0) and size
        // (40, 20), local point (25, 5) becomes (15, 5), within the half size (20, 10). A zero
        // determinant, as from a zero scale, never hits.
        const Vec2 local = nodeWorld.Inverse().Apply(world) - node.hitArea->offset;
        const Vec2 half = node.hitArea->size * 0.5f;
        if (nodeWorld.Determinant() != 0 && std::abs(local.x) <= half.x &&
            std::abs(local.y) <= half.y) {
            return visit(const_cast<Node*>(&node));
        }
    }
    return false;
}

Transform2D ParentWorld(const Node& root) {
    return root.Parent() == nullptr ? Transform2D{} : root.Parent()->WorldTransform();
}
} // namespace

Node* HitTest::Top(const Node& root, Vec2 world, std::string_view tag) {
    if (!root.ActiveInHierarchy()) {
        return nullptr;
    }
    Node* found = nullptr;
    WalkTopFirst(root, ParentWorld(root), world, [&](Node* hit) {
        // Refusing here keeps the walk going, so an area with another tag does not block one below
        // it.
        if (!tag.empty() && hit->hitArea->tag != tag) {
            return false;
        }
        found = hit;
        return true;
    });
    return found;
}

void HitTest::All(const Node& root, Vec2 world, std::vector<Node*>& out) {
    out.clear();
    if (!root.ActiveInHierarchy()) {
        return;
    }
    WalkTopFirst(root, ParentWorld(root), world, [&](Node* hit) {
        out.push_back(hit);
        return false;
    });
}

bool HitTest::Contains(const Node& node, Vec2 world) {
    if (!node.hitArea || !node.hitArea->enabled || !node.ActiveInHierarchy()) {
        return false;
    }
    const Transform2D nodeWorld = node.WorldTransform();
    if (nodeWorld.Determinant() == 0) {
        return false;
    }
    const Vec2 local = nodeWorld.Inverse().Apply(world) - node.hitArea->offset;
    const Vec2 half = node.hitArea->size * 0.5f;
    return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y;
}
