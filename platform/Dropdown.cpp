/*
 * Builds the open list once, in the constructor, as child nodes of the caption; after that it is
 * only toggled and repainted. The list holds a shield, a panel and one button per option, and
 * presses on caption, shield and options lead to Show, Hide and SetValue. Both setters clamp the
 * value and have Refresh copy it to the caption text and the item pictures. The handlers capture
 * `this`, so the dropdown must stay at one address.
 */
#include "platform/Dropdown.h"

#include "platform/Node.h"

#include <algorithm>

namespace {
// Far larger than any view, so a press anywhere outside the list lands on it.
constexpr Vec2 kShieldSize{100, 100};
} // namespace

Dropdown::Dropdown(UIControls& controls, Node* node, std::vector<std::string> options,
                   DropdownLook look)
    : node(node), options(std::move(options)), look(std::move(look)), caption(controls, node) {
    // Refresh writes through `node->text`, so a text must exist from here on. The `look` parameter
    // has been moved from, hence `this->look`.
    if (!node->text) {
        node->text = Text{};
        node->text->fontSize = this->look.fontSize;
        node->text->color = this->look.textColor;
    }
    caption.onClick += [this] { Show(); };

    list = node->AddChild("list");
    list->active = false;
    list->position = this->look.listPosition;

    // The shield comes first so the options lie above it.
    Node* shieldNode = list->AddChild("shield");
    // Undoes the list's offset, so the shield centres on the caption.
    shieldNode->position = {-this->look.listPosition.x, -this->look.listPosition.y, 0};
    shieldNode->hitArea = HitArea{kShieldSize, {0, 0}, true, {}};
    shield = std::make_unique<Button>(controls, shieldNode);
    shield->onClick += [this] { Hide(); };

    const int count = static_cast<int>(this->options.size());
    const int columns = std::max(1, this->look.columns);
    // Rounds up: 5 options in 2 columns give (5 + 1) / 2 = 3 rows.
    const int rows = (count + columns - 1) / columns;
    const Vec2 cell = this->look.itemSize + Vec2{this->look.itemGap, this->look.itemGap};
    Node* panel = list->AddChild("panel");
    const Vec2 panelSize{cell.x * static_cast<float>(columns) + this->look.itemGap * 2,
                         cell.y * static_cast<float>(rows) + this->look.itemGap * 2};
    panel->sprite = Sprite{this->look.listImage, panelSize, true};
    panel->hitArea = HitArea{panelSize, {0, 0}, true, {}}; // presses between the options do nothing

    for (int k = 0; k < count; ++k) {
        const int column = k % columns;
        const int row = k / columns;
        Node* item = list->AddChild("option" + std::to_string(k));
        // Centres the grid on the list: with 2 columns x is -0.5 or +0.5 cells, with 3 rows y is
        // +1, 0 or -1 cells.
        item->position = {(static_cast<float>(column) - static_cast<float>(columns - 1) / 2) *
                              cell.x,
                          (static_cast<float>(rows - 1) / 2 - static_cast<float>(row)) * cell.y, 0};
        item->sprite = Sprite{this->look.itemImage, this->look.itemSize, true};
        item->text = Text{this->options[static_cast<std::size_t>(k)], this->look.fontSize,
                          TextAlign::Center, this->look.textColor};
        item->text->boxWidth = this->look.itemSize.x * 0.9f;
        auto button = std::make_unique<Button>(controls, item);
        // Closes first, so handlers of `onValueChanged` find the list closed.
        button->onClick += [this, k] {
            Hide();
            SetValue(k);
        };
        items.push_back(std::move(button));
    }
    Refresh();
}

// Compares after clamping: with 3 options and the last one chosen, SetValue(9) lands on 2 again
// and raises nothing.
void Dropdown::SetValue(int v) {
    const int before = current;
    SetValueWithoutNotify(v);
    if (current != before) {
        onValueChanged.Raise(current);
    }
}

void Dropdown::SetValueWithoutNotify(int v) {
    // Without options the upper bound would be -1, below the lower one, which std::clamp does not
    // allow.
    current = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    Refresh();
}

void Dropdown::Show() {
    if (!options.empty()) {
        list->active = true;
    }
}

void Dropdown::Hide() {
    list->active = false;
}

bool Dropdown::IsExpanded() const {
    return list->active;
}

Node* Dropdown::OptionNode(int k) const {
    if (k < 0 || static_cast<std::size_t>(k) >= items.size()) {
        return nullptr;
    }
    return items[static_cast<std::size_t>(k)]->node;
}

void Dropdown::Refresh() {
    node->text->text = options.empty() ? std::string() : options[static_cast<std::size_t>(current)];
    for (std::size_t k = 0; k < items.size(); ++k) {
        items[k]->node->sprite->image =
            static_cast<int>(k) == current ? look.selectedItemImage : look.itemImage;
    }
}
