#include "app/UiLayout.h"

#include "platform/Button.h"
#include "platform/Dropdown.h"
#include "platform/Runtime.h"
#include "platform/ScrollView.h"
#include "settings/SoundManger.h"

#include <utility>

namespace {
// Larger than any screen the game runs on, in either orientation.
constexpr Vec2 kFullScreen{20, 20};
constexpr Vec2 kHeader{3.0f, 0.8f};

Node* FullScreen(Node* parent, const std::string& name, const std::string& image, Color color) {
    Node* node = parent->AddChild(name);
    node->active = false;
    node->color = color;
    node->sprite = Sprite{image, kFullScreen, false, true};
    return node;
}

} // namespace

void UiLayout::PlayClick() {
    sounds.ButtonClick();
}

UiLayout::UiLayout(Runtime& rt, UIControls& controls, ControlRegistry& registry, Setting& setting,
                   SoundManger& sounds)
    : ui(rt.tweener, rt.input, rt.camera), shell(rt.root.AddChild("ui")),
      mapPanel(shell->AddChild("map")), boardPanel(shell->AddChild("board")),
      blocker(FullScreen(shell, "blocker", "dim", Color::White())),
      popupLayer(shell->AddChild("popups")),
      fade(FullScreen(shell, "fade", "rect", Color::Black())), map(mapPanel), board(boardPanel),
      loading(rt.tweener), settingPopup(setting), rt(rt), controls(controls), registry(registry),
      setting(setting), sounds(sounds) {
    // Behind the popups, the dimming shield keeps the pointer from the panels, the board's
    // letters included. The fade lets it through, as panels switch with no guard.
    blocker->hitArea = HitArea{kFullScreen, {0, 0}, true, "blocker"};
    // Panels start off; the first load switches the map on.
    mapPanel->active = false;
    boardPanel->active = false;

    BuildMapBack();
    BuildSettings();
    BuildWin();
    BuildFree();
    BuildGuide();
    BuildTranslate();
    BuildLoading();
    BuildRate();
    BuildJar();
    BuildStats();

    ui.Scenes = {&map, &board};
    for (auto& popup : popups) {
        ui.Popups.push_back(popup.get());
    }
    ui.fade = fade;
    ui.Blocker = blocker;
    ui.deviceOrientation = [this] { return DeviceOrientation(); };

    // Each popup keeps its card and shrinks whole where the screen is too small for it.
    for (Node* fit : popupFits) {
        scaler.UIItems.emplace_back(fit);
    }
    ui.scalers = {&scaler};
    ui.OnOrientationChange += [this] { FitPopups(); };

    // The board's BackPress asks the manager to go back; until it does, the watcher asks
    // the manager itself.
    home.backPress = [this] { ui.back(); };

    // The window's shape is the configured orientation of the first layout.
    ui.setting.DefaultOrientation = DeviceOrientation();
    ui.Awake();
}

UiLayout::~UiLayout() {
    // Controls go before the nodes they live on.
    languageDropdown.reset();
    jarList.reset();
    buttons.clear();
}

void UiLayout::Start() {
    ui.Start();
}

void UiLayout::Step() {
    ui.Update();
}

int UiLayout::DeviceOrientation() const {
    if (turned) {
        return *turned;
    }
    const Vec2 px = rt.camera.screenSize;
    return px.x > px.y ? 3 : 1;
}

void UiLayout::TurnDevice(int code) {
    turned = code;
    Vec2& px = rt.camera.screenSize;
    if ((code >= 3) != (px.x > px.y)) {
        std::swap(px.x, px.y);
    }
}

Node* UiLayout::Picture(Node* parent, const std::string& name, const std::string& image, Vec2 size,
                        Vec3 at, Color color) {
    Node* node = parent->AddChild(name);
    node->position = at;
    node->color = color;
    node->sprite = Sprite{image, size, false, true};
    return node;
}

Node* UiLayout::Label(Node* parent, const std::string& name, const std::string& text,
                      float fontSize, Vec3 at, Color color) {
    Node* node = parent->AddChild(name);
    node->position = at;
    node->text = Text{text, fontSize, TextAlign::Center, color, true};
    return node;
}

Button* UiLayout::AddButton(Node* parent, const std::string& name, const std::string& image,
                            Vec2 size, Vec3 at, const std::string& label, Color labelColor) {
    Node* node = Picture(parent, name, image, size, at);
    if (!label.empty()) {
        node->text = Text{label, 0.28f, TextAlign::Center, labelColor, true};
    }
    buttons.push_back(std::make_unique<Button>(controls, node));
    Button* button = buttons.back().get();
    button->onClick += [this] { PlayClick(); };
    return button;
}

Button* UiLayout::AddClose(Node* parent, Vec3 at, PopupId popup) {
    // Large enough for a finger on the smallest card the screen shrinks.
    Button* close = AddButton(parent, "close", "button/close", {0.7f, 0.7f}, at);
    close->onClick += [this, popup] { ui.showPopup(popup); };
    return close;
}

Popup& UiLayout::AddPopup(PopupId number, const std::string& name, Vec2 panelSize, PopupPoses poses,
                          const std::string& title) {
    // The popup moves inside a frame of its own, which the screen's size scales.
    Node* fit = popupLayer->AddChild(name + "/fit");
    popupFits.push_back(fit);
    popupExtents.push_back({panelSize.x, panelSize.y, poses.showPosition.y, !title.empty()});
    Node* node = fit->AddChild(name);
    node->active = false;
    node->position = poses.hidePosition;
    node->scale = poses.hideScale;
    Node* panel = Picture(node, "panel", "popup/panel", panelSize, {});
    panel->hitArea = HitArea{panelSize, {0, 0}, true, "popup"};
    if (!title.empty()) {
        // The title's ribbon straddles the card's top edge.
        Node* header = Picture(node, "header", "popup/header", kHeader, {0, panelSize.y / 2, 0});
        header->text = Text{title, 0.34f, TextAlign::Center, Color::White(), true};
        header->text->boxWidth = kHeader.x - 0.4f; // inside the ribbon's rounded ends
        header->text->maxLines = 1;                // a headline shrinks, it never wraps
    }
    auto& slot = popups[static_cast<std::size_t>(ToIndex(number))];
    slot = std::make_unique<Popup>(node, poses);
    return *slot;
}
