/*
 * Checks which node a world point hits in small trees of rectangular areas. Each test builds its
 * own tree, then changes one property at a time and asks again, so later expectations build on the
 * state left by earlier lines. Sizes are full widths and heights, centred on the node unless an
 * offset is set.
 */
#include "platform/HitTest.h"

#include "platform/Node.h"

#include <gtest/gtest.h>

namespace {
Node* AddArea(Node& parent, const std::string& name, Vec2 at, Vec2 size, std::string tag = {}) {
    Node* node = parent.AddChild(name);
    node->position = {at.x, at.y, 0};
    node->hitArea = HitArea{size, {0, 0}, true, std::move(tag)};
    return node;
}
} // namespace

TEST(HitTest, IgnoresDisabledAreasAndInactiveParents) {
    Node root("root");
    Node* group = root.AddChild("group");
    Node* tile = AddArea(*group, "tile", {1, 1}, {0.5f, 0.5f});

    EXPECT_EQ(HitTest::Top(root, {1.2f, 1.2f}), tile);

    tile->hitArea->enabled = false;
    EXPECT_EQ(HitTest::Top(root, {1.2f, 1.2f}), nullptr);

    // Switched back on so that only the inactive parent can explain the misses that follow.
    tile->hitArea->enabled = true;
    group->active = false;
    EXPECT_EQ(HitTest::Top(root, {1.2f, 1.2f}), nullptr);
    EXPECT_FALSE(HitTest::Contains(*tile, {1.2f, 1.2f}));
}

TEST(HitTest, FollowsScaleRotationAndOffsetOfEveryAncestor) {
    Node root("root");
    Node* group = root.AddChild("group");
    group->position = {2, 0, 0};
    group->scale = {2, 2, 1};
    Node* tile = AddArea(*group, "tile", {0.5f, 0}, {1, 1}); // world centre (3, 0), half size 1

    EXPECT_EQ(HitTest::Top(root, {3.9f, 0.9f}), tile);
    // The area is 1 * 2 = 2 wide around x = 3, so it ends at x = 4.
    EXPECT_EQ(HitTest::Top(root, {4.1f, 0}), nullptr);

    tile->scale = {0.5f, 0.5f, 1}; // half size 0.5
    EXPECT_EQ(HitTest::Top(root, {3.4f, 0}), tile);
    EXPECT_EQ(HitTest::Top(root, {3.6f, 0}), nullptr);

    tile->hitArea->offset = {1, 0}; // centre moves 1 * 0.5 * 2 = 1 to the right
    EXPECT_EQ(HitTest::Top(root, {4.4f, 0}), tile);
    // The centre is now at x = 4 with half size 0.5, so the area spans 3.5 to 4.5 and its old
    // centre lies outside.
    EXPECT_EQ(HitTest::Top(root, {3.0f, 0}), nullptr);

    tile->hitArea->offset = {0, 0};
    tile->scale = {1, 0.25f, 1}; // a wide flat bar, then stood on end
    tile->rotation = 90;
    // The bar measures 2 by 0.5 in the world; turned, it reaches 1 up and down but only 0.25 to
    // each side.
    EXPECT_EQ(HitTest::Top(root, {3, 0.9f}), tile);
    EXPECT_EQ(HitTest::Top(root, {3.5f, 0}), nullptr);

    tile->scale = {0, 0, 1}; // a zero scale hides the area rather than covering everything
    EXPECT_EQ(HitTest::Top(root, {3, 0}), nullptr);
}

TEST(HitTest, LaterSiblingsAndChildrenLieOnTopAndTagsFilter) {
    Node root("root");
    Node* below = AddArea(root, "below", {0, 0}, {2, 2}, "char");
    Node* above = AddArea(root, "above", {0, 0}, {1, 1}, "hint");

    EXPECT_EQ(HitTest::Top(root, {0, 0}), above);
    // The tag filter looks through the upper area, whose tag differs, to the one beneath.
    EXPECT_EQ(HitTest::Top(root, {0, 0}, "char"), below);
    EXPECT_EQ(HitTest::Top(root, {0.8f, 0}), below);

    std::vector<Node*> all;
    HitTest::All(root, {0, 0}, all);
    // Hits are listed from the topmost down.
    EXPECT_EQ(all, (std::vector<Node*>{above, below}));

    Node* child = AddArea(*below, "child", {0, 0}, {0.2f, 0.2f});
    // Now the last sibling, its whole subtree lies above the other area, and the child lies above
    // its own parent.
    below->SetSiblingIndex(1);
    EXPECT_EQ(HitTest::Top(root, {0, 0}), child);
}
