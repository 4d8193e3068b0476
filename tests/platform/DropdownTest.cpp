/*
 * Drives a five-option dropdown through simulated clicks and reads the outcome from its value, its
 * caption and the notifications it raises. The fixture builds the control on a caption area and
 * logs each notified value in one vector, so a test can tell a real change from a repeated choice.
 * A click on the caption has to open the list before an option or an outside point is clicked.
 */
#include "platform/Dropdown.h"

#include "PointerFixture.h"

#include <vector>

namespace {
class DropdownTest : public PointerFixture {
protected:
    DropdownTest() : caption(Area(root, "language", {0, 2}, {2, 0.5f})) {
        DropdownLook look;
        look.columns = 2;
        look.itemSize = {1.5f, 0.4f};
        look.listPosition = {0, -2.5f, 0};
        dropdown = std::make_unique<Dropdown>(
            controls, caption, std::vector<std::string>{"en", "de", "fr", "ja", "es"}, look);
        dropdown->onValueChanged += [this](int v) { changes.push_back(v); };
    }

    Vec2 OptionAt(int k) const { return dropdown->OptionNode(k)->WorldPosition(); }

    Node* caption;
    std::unique_ptr<Dropdown> dropdown;
    std::vector<int> changes;
};
} // namespace

TEST_F(DropdownTest, ChoosingAnOptionSelectsItClosesTheListAndNotifiesOnlyOnChange) {
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(caption->text->text, "en");
    Click({0, 2});
    ASSERT_TRUE(dropdown->IsExpanded());

    Click(OptionAt(3));
    EXPECT_EQ(dropdown->value(), 3);
    EXPECT_EQ(caption->text->text, "ja");
    EXPECT_EQ(changes, std::vector<int>{3});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->OptionNode(3)->sprite->image, "dropdown/item-selected");
    EXPECT_EQ(dropdown->OptionNode(0)->sprite->image, "dropdown/item");

    // The same option again changes nothing; a press outside closes the list unchanged.
    Click({0, 2});
    // Option 3 is already selected, so the list closes without a second notification and the log
    // stays at a single 3.
    Click(OptionAt(3));
    Click({0, 2});
    Click({4, 4});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(changes, std::vector<int>{3});

    // Values are clamped to the options; the quiet setter does not notify.
    dropdown->SetValue(9);
    // With five options the last index is 4, so 9 becomes 4, and this change does notify.
    EXPECT_EQ(dropdown->value(), 4);
    dropdown->SetValueWithoutNotify(1);
    EXPECT_EQ(caption->text->text, "de");
    EXPECT_EQ(changes, (std::vector<int>{3, 4}));
}

TEST_F(DropdownTest, TheOpenListShieldsTheControlsAroundIt) {
    Node* other = Area(root, "other", {2, -2}, {1, 1});
    // Later siblings lie on top, so index 0 puts this area beneath the caption.
    other->SetSiblingIndex(0);
    Button button(controls, other);
    int clicks = 0;
    button.onClick += [&] { ++clicks; };
    Click({2, -2});
    // Proves the button answers while the list is closed, so its silence below is the open list's
    // doing.
    EXPECT_EQ(clicks, 1);

    Click({0, 2});
    Click({2, -2}); // closes the list instead
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(dropdown->IsExpanded());
}
