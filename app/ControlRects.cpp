#include "app/ControlRects.h"

#include "app/ControlRegistry.h"
#include "app/Game.h"
#include "app/MapLayout.h"
#include "board/BoardController.h"
#include "board/CharObject.h"
#include "platform/HitTest.h"
#include "platform/Node.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

namespace {
struct PixelRect {
    float left, top, right, bottom;
};

// The node's hit area in pixels, whatever turns and scales lie above it.
PixelRect AreaOf(const Node& node, const Camera& camera) {
    const HitArea& area = *node.hitArea;
    const Transform2D world = node.WorldTransform();
    PixelRect r{1e30f, 1e30f, -1e30f, -1e30f};
    for (const float sx : {-0.5f, 0.5f}) {
        for (const float sy : {-0.5f, 0.5f}) {
            const Vec2 corner =
                world.Apply({area.offset.x + sx * area.size.x, area.offset.y + sy * area.size.y});
            const Vec2 p = camera.WorldToScreen(corner);
            r = {std::min(r.left, p.x), std::min(r.top, p.y), std::max(r.right, p.x),
                 std::max(r.bottom, p.y)};
        }
    }
    return r;
}

bool Within(const Node* node, const Node* ancestor) {
    for (; node != nullptr; node = node->Parent()) {
        if (node == ancestor) {
            return true;
        }
    }
    return false;
}

// True when a press on `hit` reaches `node`: it is the node or a part of it without a hit
// area of its own (an open list's shield inside its caption is another control).
bool PressesOnly(const Node* hit, const Node* node) {
    for (; hit != nullptr && hit != node; hit = hit->Parent()) {
        if (hit->hitArea) {
            return false;
        }
    }
    return hit == node;
}

// Null when a finger cannot press the node: hidden, switched off, under another layer or
// scrolled out of its list's view.
std::optional<PixelRect> Reachable(const Node* node, const Node& root, const Node* list,
                                   const Camera& camera) {
    if (node == nullptr || !node->ActiveInHierarchy() || !node->hitArea ||
        !node->hitArea->enabled) {
        return std::nullopt;
    }
    PixelRect r = AreaOf(*node, camera);
    if (Within(node, list)) {
        const PixelRect view = AreaOf(*list, camera);
        r = {std::max(r.left, view.left), std::max(r.top, view.top), std::min(r.right, view.right),
             std::min(r.bottom, view.bottom)};
        if (r.right <= r.left || r.bottom <= r.top) {
            return std::nullopt;
        }
    }
    const Vec2 centre = camera.ScreenToWorld({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    if (!PressesOnly(HitTest::Top(root, centre), node)) {
        return std::nullopt;
    }
    return r;
}

nlohmann::json ToJson(const PixelRect& r) {
    auto rounded = [](float v) { return std::round(v * 100) / 100; };
    return {rounded(r.left), rounded(r.top), rounded(r.right - r.left), rounded(r.bottom - r.top)};
}
} // namespace

nlohmann::json ControlRects::Collect(Game& game) {
    const Runtime& rt = game.runtime();
    const Node* list = game.map().viewport;
    nlohmann::json controls = nlohmann::json::object();
    for (const std::string& name : game.controls().Names()) {
        const auto entry = game.controls().Find(name);
        if (entry) {
            if (const auto r = Reachable(entry->node, rt.root, list, rt.camera)) {
                controls[name] = ToJson(*r);
            }
        }
    }
    const auto& tiles = game.board().selectableChars;
    for (std::size_t k = 0; k < tiles.size(); ++k) {
        if (const auto r = Reachable(tiles[k]->node, rt.root, list, rt.camera)) {
            controls["tile/" + std::to_string(k)] = ToJson(*r);
        }
    }
    return controls;
}
