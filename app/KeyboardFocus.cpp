/*
 * Turns the keys of each frame into presses and focus moves, and draws a ring round the control
 * that Enter would press. Step drives it: it finishes a map move left from the frame before, hands
 * the keys to the handler of the screen Current names, and places the ring last so that it shows
 * this frame's result. Focus is held as control names and looked up in the registry at each use,
 * so a name whose node has gone simply gives no focus. Moves work on an ordered list of names
 * built afresh for each key, from the map's rows or the jar's words, and scroll the list to keep
 * the chosen control in view.
 */
#include "app/KeyboardFocus.h"

#include "app/BoardLayout.h"
#include "app/ControlRegistry.h"
#include "app/MapLayout.h"
#include "app/UiLayout.h"
#include "board/BoardController.h"
#include "board/BonusJarPopup.h"
#include "levelmap/ChapterController.h"
#include "platform/Button.h"
#include "platform/Runtime.h"
#include "platform/ScrollView.h"
#include "platform/UIControls.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {
// The main button of each popup, by number: the first of its names shown. The loading popup
// has none: only the back key ends the wait.
const std::array<std::vector<std::string>, PopupCount> kPrimary{{
    {"mapback/close"},
    {"settings/close"},
    {"win/next"},
    {"free/watch"},
    {"guide/next", "guide/close"},
    {"translate/close"},
    {},
    {"rate/rate"},
    {"jar/close"},
    {"stats/close"},
}};

// The map's controls above the scrolled list, top first: the record's button in the top
// bar, then the daily entry. Up from the list's top walks up them.
const std::array<std::string, 2> kAboveList = {"stats", "daily"};

// How far the ring stands outside its control, in world units.
constexpr float kRingMargin = 0.07f;
// A focused row keeps this much of the list's view between it and the view's edge.
constexpr float kScrollMargin = 0.15f;

// An upright rectangle. `size` is the full width and height, so the edges lie half of it from
// `centre`.
struct Box {
    Vec2 centre;
    Vec2 size;
};

// A control's rectangle in world units: its hit area, or its sprite.
Box WorldBox(const Node& node) {
    // The width and height are carried through the transform as two vectors and their absolute
    // parts summed, which gives the upright box round a turned control. A 2 by 1 control turned a
    // quarter has vectors (0, 2) and (-1, 0), so its box is 1 wide and 2 high. A node with neither
    // hit area nor sprite gets a box of no size.
    const Transform2D world = node.WorldTransform();
    const Vec2 size = node.hitArea ? node.hitArea->size : node.sprite ? node.sprite->size : Vec2{};
    const Vec2 offset = node.hitArea ? node.hitArea->offset : Vec2{};
    const Vec2 x = world.ApplyVector({size.x, 0});
    const Vec2 y = world.ApplyVector({0, size.y});
    return {world.Apply(offset), {std::abs(x.x) + std::abs(y.x), std::abs(x.y) + std::abs(y.y)}};
}
} // namespace

// `ring` is declared before the other members and so is built first. The `rt` in its initialiser
// is the parameter, which is already bound, not the member of the same name.
KeyboardFocus::KeyboardFocus(Runtime& rt, UiLayout& shell, BoardLayout& board, MapLayout& map,
                             ControlRegistry& registry, UIControls& controls,
                             std::function<bool()> adOnScreen)
    : ring(rt.root.AddChild("focus")), rt(rt), shell(shell), board(board), map(map),
      registry(registry), controls(controls), adOnScreen(std::move(adOnScreen)) {
    ring->sprite = Sprite{"focus/ring", {1, 1}, false, true};
    // Hidden until PlaceRing finds a focused control.
    ring->active = false;
}

KeyboardFocus::Screen KeyboardFocus::Current() const {
    const UI& ui = shell.ui;
    // Tested before the popups and scenes, so no handler gets keys while the screen is moving or
    // the fade is up.
    if (ui.ismoving || ui.fade->active) {
        return Screen::None;
    }
    // A popup hides the scene under it from the keys, so the stack is asked before the scene.
    if (!ui.PopupsStack.empty()) {
        return Screen::Popup;
    }
    if (ui.currentScenes == &shell.board) {
        return Screen::Board;
    }
    return ui.currentScenes == &shell.map ? Screen::Map : Screen::None;
}

void KeyboardFocus::Step(float seconds) {
    InputState& input = rt.input;
    // Comes before the keys are looked at: if a press and a key fall in the same frame, the key
    // wins and the ring stays.
    if (input.pointerWentDown) {
        keyboardMode = false;
    }
    // The pending step is cleared before the move is tried, because MoveMapFocus may set it again
    // when the row is still not there. If the map is no longer the current screen, the step is
    // dropped.
    if (const int step = std::exchange(retryStep, 0); step != 0 && Current() == Screen::Map) {
        MoveMapFocus(step);
    }
    const bool anyKey = !input.keysDown.empty() || !input.lettersDown.empty();
    if (anyKey && !(adOnScreen && adOnScreen())) {
        keyboardMode = true;
        switch (Current()) {
        case Screen::Board:
            BoardKeys();
            break;
        case Screen::Map:
            MapKeys();
            break;
        case Screen::Popup:
            PopupKeys();
            break;
        case Screen::None:
            break;
        }
    }
    PlaceRing(seconds);
}

void KeyboardFocus::BoardKeys() {
    InputState& input = rt.input;
    BoardController& b = *board.board;
    // Letters go in before Backspace and Enter, so a letter and Enter arriving in one frame act on
    // the word with that letter.
    for (const char letter : input.lettersDown) {
        b.TypeLetter(static_cast<char16_t>(letter));
    }
    if (input.KeyWentDown(KeyCode::Backspace)) {
        b.TypeBackspace();
    }
    if (input.KeyWentDown(KeyCode::Enter) || input.KeyWentDown(KeyCode::Space)) {
        b.TypeEnter();
    }
    // ClearTyped runs only when the back key went down, and its answer decides whether the key is
    // used up here or left for whoever reads the input next.
    if (input.KeyWentDown(KeyCode::Back) && b.ClearTyped()) {
        std::erase(input.keysDown, KeyCode::Back); // it dropped the word, it goes no further
    }
    if (b.TakesKeys() && input.KeyWentDown(KeyCode::Tab)) {
        Press("shuffle");
    }
    if (b.TakesKeys() && input.KeyWentDown(KeyCode::F1)) {
        Press("hint");
    }
}

void KeyboardFocus::MapKeys() {
    const InputState& input = rt.input;
    const bool back = input.KeyWentDown(KeyCode::Up) || input.KeyWentDown(KeyCode::Left);
    const bool on = input.KeyWentDown(KeyCode::Down) || input.KeyWentDown(KeyCode::Right);
    // Opposite directions in one frame cancel out, while Up with Left is still one step back.
    if (back != on) {
        MoveMapFocus(on ? 1 : -1);
    }
    // Read after the arrows, so a move and Enter in the same frame press the control just moved
    // to.
    if (input.KeyWentDown(KeyCode::Enter) || input.KeyWentDown(KeyCode::Space)) {
        if (NodeOf(mapFocus) != nullptr) {
            Press(mapFocus);
        }
    }
}

void KeyboardFocus::PopupKeys() {
    const InputState& input = rt.input;
    // The jar's words stand in rows of two; its close button comes after the last.
    constexpr int kRow = BonusJarPopup::kColumns;
    // Sideways keys count one and vertical keys a whole row, and they add up: with rows of two,
    // Right and Down together give 3, Up and Down give 0.
    const int step =
        (input.KeyWentDown(KeyCode::Right) ? 1 : 0) - (input.KeyWentDown(KeyCode::Left) ? 1 : 0) +
        (input.KeyWentDown(KeyCode::Down) ? kRow : 0) - (input.KeyWentDown(KeyCode::Up) ? kRow : 0);
    if (step != 0) {
        MovePopupFocus(step, false);
    }
    // Tab goes round from the close button to the first word, whereas the arrows stop at either
    // end.
    if (input.KeyWentDown(KeyCode::Tab)) {
        MovePopupFocus(1, true);
    }
    if (input.KeyWentDown(KeyCode::Enter) || input.KeyWentDown(KeyCode::Space)) {
        const std::string focused = PopupFocused();
        if (!focused.empty()) {
            Press(focused);
        }
    }
}

std::vector<std::string> KeyboardFocus::PopupOrder() const {
    const UI& ui = shell.ui;
    std::vector<std::string> order;
    // An empty order makes MovePopupFocus do nothing, so on other popups the focus stays on the
    // main button.
    if (ui.PopupsStack.empty() || ui.IndexOf(ui.PopupsStack.back()) != ToIndex(PopupId::BonusJar)) {
        return order;
    }
    // The words are expected to be numbered from 0 without gaps, since the first name not found
    // ends the list. With no words the order is the close button alone.
    for (int k = 0;; ++k) {
        const std::string name = "jar/word/" + std::to_string(k);
        if (NodeOf(name) == nullptr) {
            break;
        }
        order.push_back(name);
    }
    order.emplace_back("jar/close");
    return order;
}

void KeyboardFocus::MovePopupFocus(int step, bool wrap) {
    const std::vector<std::string> order = PopupOrder();
    if (order.empty()) {
        return;
    }
    const auto size = static_cast<int>(order.size());
    const auto at = std::find(order.begin(), order.end(), PopupFocused());
    // From the main button when nothing was walked to yet: the close button is the last.
    const int from = at == order.end() ? size - 1 : static_cast<int>(at - order.begin());
    // With five words and the close button the size is 6. Wrapping from 5 by 1 gives 0; adding the
    // size before the second remainder keeps a negative step in range, as 0 by -2 gives 4. Without
    // wrapping, 4 by 2 stops at 5 and 1 by -2 stops at 0.
    const int to =
        wrap ? ((from + step) % size + size) % size : std::clamp(from + step, 0, size - 1);
    popupFocus = order[static_cast<std::size_t>(to)];
    // Kept beside the name so that PopupFocused can ignore a focus walked to on a different popup.
    popupFocusOn = shell.ui.PopupsStack.back();
    if (popupFocus.starts_with("jar/word/") && shell.jar.list != nullptr) {
        ScrollIntoView(*shell.jar.list, *NodeOf(popupFocus));
    }
}

std::string KeyboardFocus::PopupFocused() const {
    const UI& ui = shell.ui;
    // The walked focus isn't cleared when its popup closes. It counts only while that same popup
    // is on top and its control is shown; otherwise the main button takes over.
    if (!popupFocus.empty() && !ui.PopupsStack.empty() && ui.PopupsStack.back() == popupFocusOn) {
        const Node* node = NodeOf(popupFocus);
        if (node != nullptr && node->ActiveInHierarchy()) {
            return popupFocus;
        }
    }
    return PopupPrimary();
}

std::vector<std::string> KeyboardFocus::MapOrder() const {
    std::vector<const ChapterItem*> rows;
    for (const ChapterItem* row : map.chapters->ChapterList) {
        if (row->rectTransform->ActiveInHierarchy()) {
            rows.push_back(row);
        }
    }
    // Sorted by number, so the walk doesn't depend on the order in which the list holds its rows.
    std::sort(rows.begin(), rows.end(),
              [](const ChapterItem* a, const ChapterItem* b) { return a->levelid < b->levelid; });
    std::vector<std::string> order;
    for (const ChapterItem* row : rows) {
        order.push_back("chapter/" + std::to_string(row->levelid));
        std::vector<int> levels;
        for (const ChapterContentItem* button : row->contents) {
            if (button->rectTransform->ActiveInHierarchy()) {
                levels.push_back(button->LevelId);
            }
        }
        // A chapter's levels follow it in rising order: chapter 2 holding buttons 12 and 11 gives
        // "chapter/2", "level/11", "level/12".
        std::sort(levels.begin(), levels.end());
        for (const int level : levels) {
            order.push_back("level/" + std::to_string(level));
        }
    }
    return order;
}

void KeyboardFocus::MoveMapFocus(int step) {
    const std::vector<std::string> order = MapOrder();
    // Above the list the focus walks its controls; down from the last leaves them for the
    // first control in view.
    const auto above = std::find(kAboveList.begin(), kAboveList.end(), mapFocus);
    if (above != kAboveList.end()) {
        if (step < 0) {
            if (above != kAboveList.begin()) {
                mapFocus = *std::prev(above);
            }
            // Up from the topmost control leaves the focus where it is.
            return;
        }
        if (std::next(above) != kAboveList.end()) {
            mapFocus = *std::next(above);
            return;
        }
        // With no focus the name isn't found in the order below, so the search for the first
        // control in view takes over.
        mapFocus.clear();
    }
    if (order.empty()) {
        return;
    }
    const Box view = WorldBox(*map.viewport);
    // Two spans overlap when their centres are closer than half their heights together. In a view
    // 8 high centred on 0, a row 1 high is in view at 4.4 but not at 4.6. Only the vertical is
    // compared.
    const auto inView = [&view](const Node* node) {
        const Box box = WorldBox(*node);
        return node->ActiveInHierarchy() &&
               std::abs(box.centre.y - view.centre.y) < (view.size.y + box.size.y) / 2;
    };
    auto at = std::find(order.begin(), order.end(), mapFocus);
    // A focus the pointer has scrolled out of sight starts again from what is in view.
    if (at != order.end() && !inView(NodeOf(*at))) {
        at = order.end();
    }
    if (at == order.end()) {
        // The first key finds the first control in view, and stays there.
        const float top = view.centre.y + view.size.y / 2;
        // Stands if the loop finds nothing suitable.
        mapFocus = order.front();
        for (const std::string& name : order) {
            const Node* node = NodeOf(name);
            // The centre must also lie below the view's top edge, so a row with just its lower
            // part showing there is passed over for the next one.
            if (node != nullptr && inView(node) && WorldBox(*node).centre.y < top) {
                mapFocus = name;
                break;
            }
        }
    } else {
        const auto index = static_cast<int>(at - order.begin());
        const int next = index + step;
        const Node* lastAbove = NodeOf(kAboveList.back());
        // The focus leaves the list upwards only when the list is scrolled right to its top.
        // Otherwise there may be earlier rows, and the step goes on to scroll towards them.
        if (next < 0 && map.scroll->AnchoredY() <= 0 && lastAbove != nullptr &&
            lastAbove->ActiveInHierarchy()) {
            mapFocus = kAboveList.back();
            return;
        }
        if (next < 0 || next >= static_cast<int>(order.size())) {
            // The row beyond the edge of the list's window is not made yet: the list moves
            // on by a row, and the focus follows once the window has caught up.
            ScrollView& scroll = *map.scroll;
            // The row's height is scaled with the content to match the units of the scroll offset.
            const float row = map.chapters->ItemSize * map.chapters->content->scale.y;
            const float y = std::clamp(scroll.AnchoredY() + static_cast<float>(step) * row, 0.0f,
                                       scroll.MaxAnchoredY());
            // An unchanged offset means the list is at its end, so nothing moves. A step already
            // pending keeps a second key in the same frame from scrolling twice. Since Step clears
            // the pending one first, a retry that still finds no row scrolls again, frame after
            // frame, until the row appears or the list ends.
            if (y != scroll.AnchoredY() && retryStep == 0) {
                scroll.SetAnchoredY(y);
                retryStep = step;
            }
            return;
        }
        mapFocus = order[static_cast<std::size_t>(next)];
    }
    ScrollFocusIntoView();
}

void KeyboardFocus::ScrollFocusIntoView() {
    const Node* node = NodeOf(mapFocus);
    // The controls above the list aren't part of its content, so scrolling can't bring them into
    // view.
    if (node == nullptr ||
        std::find(kAboveList.begin(), kAboveList.end(), mapFocus) != kAboveList.end()) {
        return;
    }
    ScrollIntoView(*map.scroll, *node);
}

void KeyboardFocus::ScrollIntoView(ScrollView& scroll, const Node& node) {
    const Box view = WorldBox(*scroll.node);
    const Box box = WorldBox(node);
    const float viewTop = view.centre.y + view.size.y / 2 - kScrollMargin;
    const float viewBottom = view.centre.y - view.size.y / 2 + kScrollMargin;
    const float top = box.centre.y + box.size.y / 2;
    const float bottom = box.centre.y - box.size.y / 2;
    // The content moves up as the anchored offset grows.
    float move = 0;
    // The bottom is tested first, so a node too tall for the view is aligned by its lower edge. In
    // a view 4 high centred on 0 the lower limit is -1.85; a bottom at -2.25 gives a move of 0.4.
    // A top at 2.05 against the limit 1.85 gives -0.2.
    if (bottom < viewBottom) {
        move = viewBottom - bottom;
    } else if (top > viewTop) {
        move = viewTop - top;
    }
    if (move != 0) {
        scroll.SetAnchoredY(std::clamp(scroll.AnchoredY() + move, 0.0f, scroll.MaxAnchoredY()));
    }
}

std::string KeyboardFocus::PopupPrimary() const {
    const UI& ui = shell.ui;
    if (ui.PopupsStack.empty()) {
        return {};
    }
    const int number = ui.IndexOf(ui.PopupsStack.back());
    // Keeps a popup without a number in the table from indexing outside it; such a popup has no
    // main button.
    if (number < 0 || number >= PopupCount) {
        return {};
    }
    // Order matters in the table: "guide/next" is taken while it is shown, and "guide/close" once
    // it is not.
    for (const std::string& name : kPrimary[static_cast<std::size_t>(number)]) {
        const Node* node = NodeOf(name);
        if (node != nullptr && node->ActiveInHierarchy()) {
            return name;
        }
    }
    return {};
}

void KeyboardFocus::Press(const std::string& name) {
    Node* node = NodeOf(name);
    // The cast gives null for a control that isn't a button, so the press then does nothing.
    auto* button = node != nullptr ? dynamic_cast<Button*>(controls.ControlOf(node)) : nullptr;
    // Checked at the moment of the press, so a focused button that is disabled or hidden ignores
    // Enter.
    if (button != nullptr && button->interactable && node->ActiveInHierarchy()) {
        button->onClick.Raise();
    }
}

Node* KeyboardFocus::NodeOf(const std::string& name) const {
    // An empty name stands for no focus, and callers rely on getting null for it.
    if (name.empty()) {
        return nullptr;
    }
    const auto entry = registry.Find(name);
    return entry ? entry->node : nullptr;
}

std::string KeyboardFocus::Focused() const {
    if (!keyboardMode || (adOnScreen && adOnScreen())) {
        return {};
    }
    switch (Current()) {
    case Screen::Popup:
        return PopupFocused();
    case Screen::Map: {
        const Node* node = NodeOf(mapFocus);
        // A hidden control reports no focus, but `mapFocus` keeps its name, so the ring returns if
        // the control is shown again.
        return node != nullptr && node->ActiveInHierarchy() ? mapFocus : std::string();
    }
    case Screen::Board:
    case Screen::None:
        break;
    }
    // Between two screens the focus waits where it was.
    if (shell.ui.ismoving && !shell.ui.PopupsStack.empty()) {
        return PopupFocused();
    }
    return {};
}

void KeyboardFocus::PlaceRing(float seconds) {
    const std::string focused = Focused();
    const Node* node = NodeOf(focused);
    if (node == nullptr || (adOnScreen && adOnScreen())) {
        ring->active = false;
        // Forgetting the name makes the next focus count as a change, even on the same control, so
        // the ring starts afresh there.
        ringFor.clear();
        return;
    }
    // Measured anew each frame, so the ring follows a control that scrolls or moves.
    const Box box = WorldBox(*node);
    const Vec2 size{box.size.x + 2 * kRingMargin, box.size.y + 2 * kRingMargin};
    if (focused != ringFor) {
        // A ring that was not shown appears in place; one that was glides over.
        const bool shown = ring->active;
        // Starting from the ring's present place, not its last target, lets a focus changed in
        // mid-glide turn without a jump.
        ringFrom = shown ? ringAt : box.centre;
        ringFromSize = shown ? ringSize : size;
        ringTime = 0;
        ringFor = focused;
    }
    ringTime = std::min(kRingSeconds, ringTime + seconds);
    const float t = ringTime / kRingSeconds;
    // Fast at first, then slowing: halfway through the time, at 0.06 s, the ring has covered 1 -
    // 0.125 = 0.875 of the way. At the end the factor is 1 and the ring sits exactly on the
    // control.
    const float eased = 1 - (1 - t) * (1 - t) * (1 - t);
    ringAt = ringFrom + (box.centre - ringFrom) * eased;
    ringSize = ringFromSize + (size - ringFromSize) * eased;
    ring->active = true;
    ring->position = {ringAt.x, ringAt.y, 0};
    ring->sprite->size = ringSize;
    // Set every frame because one sprite serves all controls: chapter rows and the daily entry
    // take the card image, the rest the plain one.
    ring->sprite->image = focused.starts_with("chapter/") || focused == kAboveList.back()
                              ? "focus/ring/card"
                              : "focus/ring";
}
