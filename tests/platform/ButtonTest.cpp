#include "platform/Button.h"

#include "PointerFixture.h"
#include "platform/ScrollView.h"

#include <memory>

namespace {
class ButtonTest : public PointerFixture {
protected:
    ButtonTest() {
        node = Area(root, "button", {1, 1}, {1, 0.5f});
        node->color = Color::Hex(0xff8800);
        button = std::make_unique<Button>(controls, node);
        button->onClick += [this] { ++clicks; };
    }

    Node* node;
    std::unique_ptr<Button> button;
    int clicks = 0;
};
} // namespace

TEST_F(ButtonTest, ClicksOnlyWhenThePressEndsOnItAndShowsThePressedLookMeanwhile) {
    const Color normal = node->color;
    Press({1.2f, 1.1f});
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(node->color, normal * button->pressedTint);
    Release({1.2f, 1.1f});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(node->color, normal);

    // Sliding off drops the pressed look and the click; sliding back brings both back.
    Press({1, 1});
    Hold({3, 1});
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(node->color, normal);
    Release({3, 1});
    EXPECT_EQ(clicks, 1);
    Drag({1, 1}, {3, 1}, 2, false);
    Hold({1.1f, 1});
    EXPECT_TRUE(button->IsPressed());
    Release({1.1f, 1});
    EXPECT_EQ(clicks, 2);

    // A press that began elsewhere never clicks it.
    Press({3, 3});
    Hold({1, 1});
    Release({1, 1});
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, AButtonThatIsNotInteractableNeitherClicksNorLooksPressed) {
    button->interactable = false;
    Click({1, 1});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsPressed());

    button->interactable = true;
    Press({1, 1});
    button->interactable = false; // switched off while held
    Release({1, 1});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(ButtonTest, TheTopmostHitAreaTakesThePressAndShieldsWhatLiesBeneath) {
    // A plain icon on the button passes the press up to it.
    Area(*node, "icon", {0, 0}, {0.3f, 0.3f});
    Click({1, 1});
    EXPECT_EQ(clicks, 1);

    // A later full-screen area without a control (a popup's shield) keeps the pointer off.
    Node* shield = Area(root, "shield", {0, 0}, {20, 20});
    Node* popupButton = Area(root, "popupButton", {-1, -1}, {1, 1});
    Button onPopup(controls, popupButton);
    int popupClicks = 0;
    onPopup.onClick += [&] { ++popupClicks; };
    Click({1, 1});
    Click({-1, -1});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(popupClicks, 1);

    shield->active = false;
    Click({1, 1});
    EXPECT_EQ(clicks, 2);

    // Of two overlapping buttons the later one is on top.
    shield->active = true;
    shield->hitArea->enabled = false;
    Node* over = Area(root, "over", {1, 1}, {0.4f, 0.4f});
    Button overButton(controls, over);
    int overClicks = 0;
    overButton.onClick += [&] { ++overClicks; };
    Click({1, 1});
    EXPECT_EQ(overClicks, 1);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, ControlsMayGoAwayWhileHeldOrFromTheirOwnClick) {
    Press({1, 1});
    button.reset();
    Release({1, 1});
    EXPECT_EQ(clicks, 0);

    Node* second = Area(root, "second", {-1, 1}, {1, 1});
    auto self = std::make_unique<Button>(controls, second);
    self->onClick += [&] { self.reset(); };
    Click({-1, 1});
    EXPECT_EQ(self, nullptr);
    Click({-1, 1}); // nothing left to take it
}

TEST_F(ButtonTest, AScrollViewTakesOverFromAChildButtonOnceTheDragPassesItsThreshold) {
    Node* viewport = root.AddChild("viewport");
    Node* content = viewport->AddChild("content");
    ScrollView scroll(controls, viewport, content, {4, 4}, 10);
    Node* row = Area(*content, "row", {0, -1}, {3, 0.8f}); // 1 below the top edge: y = 1
    Button rowButton(controls, row);
    int rowClicks = 0;
    rowButton.onClick += [&] { ++rowClicks; };

    // A wobble below the threshold is still a click.
    Press({0, 1});
    Hold({0, 1.05f});
    Release({0, 1.05f});
    EXPECT_EQ(rowClicks, 1);
    EXPECT_FLOAT_EQ(scroll.AnchoredY(), 0);

    Drag({0, 1}, {0, 1.4f}, 4, false);
    EXPECT_EQ(controls.Claimer(), &scroll);
    EXPECT_FALSE(rowButton.IsPressed());
    EXPECT_NEAR(scroll.AnchoredY(), 0.4f, 1e-4); // the whole drag, threshold included
    Release({0, 1.4f});
    EXPECT_EQ(rowClicks, 1);
    Idle(64);

    // Rows moved out of the viewport are clipped: the press falls to what lies beneath.
    scroll.SetAnchoredY(3.5f); // the row now sits at y = 4.5, above the viewport's top at 2
    Node* behind = Area(root, "behind", {0, 4.5f}, {1, 1});
    behind->SetSiblingIndex(0);
    Button behindButton(controls, behind);
    int behindClicks = 0;
    behindButton.onClick += [&] { ++behindClicks; };
    Click({0, 4.5f});
    EXPECT_EQ(rowClicks, 1);
    EXPECT_EQ(behindClicks, 1);
}

TEST_F(ButtonTest, PressingAButtonOnAFlingingListStopsTheListAndStillClicks) {
    Node* viewport = root.AddChild("viewport");
    Node* content = viewport->AddChild("content");
    ScrollView scroll(controls, viewport, content, {4, 4}, 10);
    Node* row = Area(*content, "row", {0, -3}, {3, 0.8f});
    Button rowButton(controls, row);
    int rowClicks = 0;
    rowButton.onClick += [&] { ++rowClicks; };

    Drag({1.9f, -1.5f}, {1.9f, 0.5f}, 4); // beside the row: the list itself flings
    ASSERT_GT(scroll.Velocity(), 1);
    const Vec2 at = row->WorldPosition();
    Press(at);
    EXPECT_EQ(scroll.Velocity(), 0);
    const float stopped = scroll.AnchoredY();
    Release(at);
    Idle(3);
    EXPECT_FLOAT_EQ(scroll.AnchoredY(), stopped);
    EXPECT_EQ(rowClicks, 1);
}
