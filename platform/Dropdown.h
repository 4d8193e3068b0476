#pragma once

#include "platform/Button.h"
#include "platform/Color.h"
#include "platform/Event.h"
#include "platform/Vec.h"

#include <memory>
#include <string>
#include <vector>

// How a drop-down list is drawn: picture names, sizes and where its list opens.
struct DropdownLook {
    std::string listImage = "dropdown/list";
    std::string itemImage = "dropdown/item";
    std::string selectedItemImage = "dropdown/item-selected";
    Vec2 itemSize{2, 0.5f};
    float itemGap = 0.05f;
    int columns = 1;
    Vec3 listPosition{0, -1, 0}; // centre of the open list, relative to the caption
    float fontSize = 0.22f;
    Color textColor = Color::Hex(0x2b2d42);
};

// A caption showing the chosen option; pressing it opens the list of options over a
// full-screen shield. Choosing an option selects it and closes the list; a press outside
// the list closes it unchanged. `onValueChanged` fires only when the value changes.
class Dropdown {
public:
    // `node` is the caption; it keeps its sprite and gets a text and a hit area if missing.
    Dropdown(UIControls& controls, Node* node, std::vector<std::string> options,
             DropdownLook look = {});

    Node* node;
    Event<int> onValueChanged;

    int value() const { return current; }
    // Clamped to the options; notifies when the value changes.
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    const std::vector<std::string>& Options() const { return options; }

    void Show();
    void Hide();
    bool IsExpanded() const;
    Node* OptionNode(int k) const;
    Button& Caption() { return caption; }

private:
    void Refresh();

    std::vector<std::string> options;
    DropdownLook look;
    int current = 0;
    Button caption;
    Node* list;
    std::unique_ptr<Button> shield;
    std::vector<std::unique_ptr<Button>> items;
};
