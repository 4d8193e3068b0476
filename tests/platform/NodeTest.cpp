/*
 * Checks how a node's placement, activity and colour combine with its ancestors', and how children
 * are reordered, moved between parents and detached. A parent owns its children, so the raw
 * pointers used here stay valid while the tree holds the nodes.
 */
#include "platform/Node.h"

#include <gtest/gtest.h>

TEST(Node, WorldTransformComposesParentsAndReparentingKeepsWorldPlacement) {
    Node root("root");
    Node* a = root.AddChild("a");
    a->position = {1, 2, 0};
    a->scale = {2, 2, 1};
    a->rotation = 90;
    Node* b = a->AddChild("b");
    b->position = {1, 0, 0};

    // The local (1, 0) is scaled by 2 to (2, 0), turned 90 degrees to (0, 2), then moved by (1, 2)
    // to (1, 4).
    const Vec2 world = b->WorldPosition();
    EXPECT_NEAR(world.x, 1, 1e-5);
    EXPECT_NEAR(world.y, 4, 1e-5);
    EXPECT_NEAR(b->WorldRotation(), 90, 1e-5);

    Node* c = root.AddChild("c");
    c->position = {-3, 0, 0};
    // With true the local values are recomputed: under c, unturned and unscaled at (-3, 0), world
    // (1, 4) becomes local (4, 4).
    b->SetParent(c, true);
    EXPECT_EQ(b->Parent(), c);
    EXPECT_EQ(a->ChildCount(), 0u);
    EXPECT_NEAR(b->WorldPosition().x, 1, 1e-5);
    EXPECT_NEAR(b->WorldPosition().y, 4, 1e-5);
    EXPECT_NEAR(b->rotation, 90, 1e-4);
    EXPECT_NEAR(b->scale.x, 2, 1e-5);
    EXPECT_NEAR(b->scale.y, 2, 1e-5);

    // With false the local values stay as they are, so the node moves in the world.
    b->SetParent(a, false);
    EXPECT_NEAR(b->position.x, 4, 1e-5);

    b->SetWorldPosition({0, 0});
    EXPECT_NEAR(b->WorldPosition().x, 0, 1e-5);
    EXPECT_NEAR(b->WorldPosition().y, 0, 1e-5);
}

TEST(Node, ActiveInHierarchyAndColourFollowEveryAncestor) {
    Node root("root");
    Node* panel = root.AddChild("panel");
    Node* label = panel->AddChild("label");
    panel->color = Color{1, 1, 1, 0.5f};
    label->color = Color{1, 0, 0, 0.5f};

    EXPECT_TRUE(label->ActiveInHierarchy());
    root.active = false;
    EXPECT_FALSE(label->ActiveInHierarchy());
    EXPECT_TRUE(label->active);
    // The alphas multiply, 0.5 x 0.5 = 0.25, and an inactive root does not affect the colour.
    EXPECT_EQ(label->WorldColor(), (Color{1, 0, 0, 0.25f}));
}

TEST(Node, DetachHandsOverOwnershipAndSiblingOrderMoves) {
    Node root("root");
    root.AddChild("a");
    Node* b = root.AddChild("b");
    root.AddChild("c");

    b->SetSiblingIndex(0);
    EXPECT_EQ(root.ChildAt(0)->name, "b");
    EXPECT_EQ(b->SiblingIndex(), 0u);
    // An index past the end means the last place, here 2.
    b->SetSiblingIndex(99);
    EXPECT_EQ(root.ChildAt(2)->name, "b");

    std::unique_ptr<Node> taken = b->Detach();
    EXPECT_EQ(taken->Parent(), nullptr);
    EXPECT_EQ(root.ChildCount(), 2u);
    EXPECT_EQ(root.FindChild("b"), nullptr);
    EXPECT_NE(root.FindChild("c"), nullptr);
}
