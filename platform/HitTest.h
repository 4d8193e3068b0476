#pragma once

#include "platform/Vec.h"

#include <string_view>
#include <vector>

class Node;

// The point query over enabled hit areas of nodes active in hierarchy. Areas follow their
// node's world position, rotation and scale. Later nodes in drawing order (depth first,
// children after their parent) lie on top.
class HitTest {
public:
    // The topmost node whose area contains `world`, or none. With a tag, only areas carrying it.
    static Node* Top(const Node& root, Vec2 world, std::string_view tag = {});
    // Every such node, topmost first.
    static void All(const Node& root, Vec2 world, std::vector<Node*>& out);
    static bool Contains(const Node& node, Vec2 world);
};
