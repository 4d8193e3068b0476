#include "app/UiLayout.h"

#include "app/ControlRegistry.h"
#include "platform/Button.h"
#include "platform/Dropdown.h"
#include "platform/Runtime.h"
#include "platform/UIControls.h"
#include "settings/SoundManger.h"

#include <utility>

namespace {
// Larger than any screen the game runs on, in either orientation.
constexpr Vec2 kFullScreen{20, 20};

constexpr Color kInk = Color::Hex(0x2b2d42);
constexpr Color kPanel = Color::Hex(0xfdfcf7);
constexpr Color kGreen = Color::Hex(0x43aa8b);
constexpr Color kRed = Color::Hex(0xe76f51);
constexpr Color kGrey = Color::Hex(0x8d99ae);
constexpr Color kAccent = Color::Hex(0xf4a259);
constexpr Color kGold = Color::Hex(0xf6c445);

Node* Picture(Node* parent, const std::string& name, const std::string& image, Vec2 size, Vec3 at,
              Color color = Color::White()) {
    Node* node = parent->AddChild(name);
    node->position = at;
    node->color = color;
    node->sprite = Sprite{image, size, false, true};
    return node;
}

Node* Label(Node* parent, const std::string& name, const std::string& text, float fontSize, Vec3 at,
            Color color = kInk) {
    Node* node = parent->AddChild(name);
    node->position = at;
    node->text = Text{text, fontSize, TextAlign::Center, color, true};
    return node;
}

Node* FullScreen(Node* parent, const std::string& name, const std::string& image, Color color,
                 const std::string& tag) {
    Node* node = Picture(parent, name, image, kFullScreen, {}, color);
    node->hitArea = HitArea{kFullScreen, {0, 0}, true, tag};
    node->active = false;
    return node;
}

void ClickSound() {
    if (SoundManger::soundManger != nullptr) {
        SoundManger::soundManger->ButtonClick();
    }
}
} // namespace

UiLayout::UiLayout(Runtime& rt, UIControls& controls, ControlRegistry& registry)
    : ui(rt.tweener, rt.input, rt.camera), shell(rt.root.AddChild("ui")),
      mapPanel(shell->AddChild("map")), boardPanel(shell->AddChild("board")),
      blocker(FullScreen(shell, "blocker", "shield/dim", Color{0, 0, 0, 0.45f}, "blocker")),
      popupLayer(shell->AddChild("popups")),
      fade(FullScreen(shell, "fade", "fade/black", Color::Black(), "fade")), map(mapPanel),
      board(boardPanel), loading(rt.tweener), home(rt.input), rt(rt), controls(controls),
      registry(registry) {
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

    ui.Scenes = {&map, &board};
    for (auto& popup : popups) {
        ui.Popups.push_back(popup.get());
    }
    ui.fade = fade;
    ui.Blocker = blocker;
    ui.deviceOrientation = [this] { return DeviceOrientation(); };

    // Popups squeeze sideways on screens narrower than the design, never wider.
    UIItem popupsItem(popupLayer);
    popupsItem.scale = Scale::WIDTHONLY;
    popupsItem.MaxScale = 1;
    scaler.UIItems.push_back(popupsItem);
    ui.scalers = {&scaler};

    // The board's BackPress asks the manager to go back; until the board exists the watcher
    // asks it directly.
    home.backPress = [] { UI::Back(); };

    ui.Awake();
}

UiLayout::~UiLayout() {
    // Controls go before the nodes they live on.
    languageDropdown.reset();
    buttons.clear();
}

void UiLayout::Start() {
    ui.Start();
}

void UiLayout::Step() {
    home.Update();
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

Button* UiLayout::AddButton(Node* parent, const std::string& name, const std::string& image,
                            Vec2 size, Vec3 at, const std::string& label, Color color) {
    Node* node = Picture(parent, name, image, size, at, color);
    if (!label.empty()) {
        node->text = Text{label, 0.28f, TextAlign::Center, Color::White(), true};
    }
    buttons.push_back(std::make_unique<Button>(controls, node));
    Button* button = buttons.back().get();
    button->onClick += ClickSound;
    return button;
}

Button* UiLayout::AddClose(Node* parent, Vec3 at, int popup) {
    Button* close = AddButton(parent, "close", "button/round-close", {0.6f, 0.6f}, at, "", kRed);
    close->onClick += [this, popup] { ui.showPopup(popup); };
    return close;
}

Popup& UiLayout::AddPopup(int number, const std::string& name, Vec2 panelSize, PopupPoses poses) {
    Node* node = popupLayer->AddChild(name);
    node->active = false;
    node->position = poses.hidePosition;
    node->scale = poses.hideScale;
    Node* panel = Picture(node, "panel", "popup/panel", panelSize, {}, kPanel);
    panel->sprite->sliced = true;
    panel->hitArea = HitArea{panelSize, {0, 0}, true, "popup"};
    popups[static_cast<std::size_t>(number)] = std::make_unique<Popup>(node, poses);
    return *popups[static_cast<std::size_t>(number)];
}

void UiLayout::BuildMapBack() {
    Popup& popup = AddPopup(kMapBackPopup, "mapback", {4.4f, 3.2f},
                            {{0, 0.8f, 0}, {0, 0.2f, 0}, {0.2f, 0.2f, 1}, {1, 1, 1}});
    Node* root = popup.node;
    Label(root, "title", "QUIT GAME", 0.4f, {0, 1.0f, 0});
    Label(root, "message", "Leave Letter Wheel now?", 0.25f, {0, 0.25f, 0});
    mapback.quit =
        AddButton(root, "quit", "button/wide", {1.7f, 0.7f}, {-1.0f, -0.85f, 0}, "QUIT", kRed);
    mapback.close =
        AddButton(root, "close", "button/wide", {1.7f, 0.7f}, {1.0f, -0.85f, 0}, "PLAY ON", kGreen);
    mapback.close->onClick += [this] { ui.showPopup(kMapBackPopup); };
    registry.Add("mapback/quit", mapback.quit->node);
    registry.Add("mapback/close", mapback.close->node);
}

void UiLayout::BuildSettings() {
    Popup& popup = AddPopup(kSettingsPopup, "settings", {4.6f, 5.4f},
                            {{0, 10, 0}, {0, 0.3f, 0}, {1, 1, 1}, {1, 1, 1}});
    Node* root = popup.node;
    Label(root, "title", "SETTINGS", 0.42f, {0, 2.2f, 0});
    settings.close = AddClose(root, {1.95f, 2.3f, 0}, kSettingsPopup);
    settings.soundSprites = {"toggle/sound-on", "toggle/sound-off"};
    settings.musicSprites = {"toggle/music-on", "toggle/music-off"};
    Label(root, "soundLabel", "SOUND", 0.3f, {-1.0f, 1.1f, 0});
    settings.sound = AddButton(root, "sound", settings.soundSprites[0], {1.3f, 0.6f},
                               {1.1f, 1.1f, 0}, "", Color::White());
    Label(root, "musicLabel", "MUSIC", 0.3f, {-1.0f, 0.2f, 0});
    settings.music = AddButton(root, "music", settings.musicSprites[0], {1.3f, 0.6f},
                               {1.1f, 0.2f, 0}, "", Color::White());
    Label(root, "languageLabel", "LANGUAGE", 0.3f, {-1.0f, -0.7f, 0});

    // Last among the popup's children, so the open list lies above everything else in it.
    Node* caption = Picture(root, "language", "dropdown/caption", {2.0f, 0.6f}, {1.0f, -0.7f, 0});
    caption->sprite->sliced = true;
    DropdownLook look;
    look.columns = 2;
    look.itemSize = {1.9f, 0.46f};
    look.itemGap = 0.06f;
    look.listPosition = {-1.0f, 0.2f, 0}; // the list opens over the middle of the popup
    look.fontSize = 0.2f;
    look.textColor = kInk;
    // In the order of the translation languages.
    languageDropdown = std::make_unique<Dropdown>(
        controls, caption,
        std::vector<std::string>{"English", "Chinese (Simp.)", "Chinese (Trad.)", "German",
                                 "Japanese", "Hindi", "Italian", "Korean", "French", "Portuguese",
                                 "Spanish", "Vietnamese"},
        look);
    languageDropdown->Caption().onClick += ClickSound;
    settings.language = languageDropdown.get();
    // A list left open would greet the player the next time the popup opens.
    popup.OnHideStart += [this] { languageDropdown->Hide(); };

    registry.Add("settings/sound", settings.sound->node);
    registry.Add("settings/music", settings.music->node);
    registry.Add("settings/close", settings.close->node);
    for (int k = 0; k < static_cast<int>(languageDropdown->Options().size()); ++k) {
        registry.Add("settings/language/" + std::to_string(k), languageDropdown->OptionNode(k),
                     caption);
    }
}

void UiLayout::BuildWin() {
    Popup& popup = AddPopup(kWinPopup, "win", {4.6f, 5.0f},
                            {{0, -1.5f, 0}, {0, 0.2f, 0}, {0, 0, 1}, {1, 1, 1}});
    // Nothing lies beneath a won level; its back command is the win popup's own business.
    popup.isBackable = false;
    Node* root = popup.node;
    win.rays = Picture(root, "rays", "win/rays", {3.4f, 3.4f}, {0, 1.2f, 0}, kGold.WithAlpha(0.6f));
    Picture(root, "star", "win/star", {1.3f, 1.3f}, {0, 1.2f, 0}, kGold);
    Label(root, "title", "LEVEL COMPLETE!", 0.4f, {0, 0.0f, 0});
    win.chapter = Label(root, "chapter", "CHAPTER 1", 0.26f, {0, -0.6f, 0}, kGrey);
    win.markerSprites = {"win/marker", "win/marker-passed"};
    for (int k = 0; k < 8; ++k) {
        win.markers[static_cast<std::size_t>(k)] =
            Picture(root, "marker" + std::to_string(k), win.markerSprites[0], {0.36f, 0.36f},
                    {-1.75f + 0.5f * static_cast<float>(k), -1.15f, 0}, kAccent);
    }
    win.next = AddButton(root, "next", "button/wide", {2.4f, 0.8f}, {0, -1.95f, 0}, "NEXT", kGreen);
    registry.Add("win/next", win.next->node);
}

void UiLayout::BuildFree() {
    Popup& popup = AddPopup(kFreePopup, "free", {4.4f, 4.6f},
                            {{6.5f, 0.2f, 0}, {0, 0.2f, 0}, {1, 1, 1}, {1, 1, 1}});
    Node* root = popup.node;
    freeOffer.title = Label(root, "title", "FREE COINS", 0.4f, {0, 1.75f, 0});
    freeOffer.close = AddClose(root, {1.8f, 1.9f, 0}, kFreePopup);
    freeOffer.iconSprites = {"icon/coins", "icon/hint"};
    freeOffer.icon = Picture(root, "icon", freeOffer.iconSprites[0], {1.3f, 1.3f}, {0, 0.6f, 0});
    freeOffer.des = Label(root, "des", "Watch a video to get 140 coins!", 0.2f, {0, -0.4f, 0});
    freeOffer.watch =
        AddButton(root, "watch", "button/wide", {2.8f, 0.8f}, {0, -1.4f, 0}, "FREE COINS", kAccent);
    freeOffer.btn = freeOffer.watch->node;
    Picture(freeOffer.watch->node, "video", "icon/video", {0.4f, 0.3f}, {-1.1f, 0, 0});
    registry.Add("free/watch", freeOffer.watch->node);
    registry.Add("free/close", freeOffer.close->node);
}

void UiLayout::BuildGuide() {
    Popup& popup = AddPopup(kGuidePopup, "guide", {4.8f, 6.6f},
                            {{0, -10, 0}, {0, 0.1f, 0}, {1, 1, 1}, {1, 1, 1}});
    Node* root = popup.node;
    Label(root, "title", "HOW TO PLAY", 0.42f, {0, 2.85f, 0});
    Button* close = AddClose(root, {2.0f, 2.95f, 0}, kGuidePopup);

    // Each page is a picture of the board with a line that says what it shows.
    guide.tuts = {
        Sprite{"guide/drag-to-spell", {3.8f, 3.0f}, false, true},
        Sprite{"guide/bonus-coins", {3.8f, 3.0f}, false, true},
        Sprite{"guide/hint-costs", {3.6f, 3.0f}, false, true},
        Sprite{"guide/shuffle", {3.6f, 3.0f}, false, true},
    };
    guide.captions = {
        "Drag across letters to make words.",
        "Bonus words earn you coins.",
        "Hints reveal a letter for coins.",
        "Shuffle the wheel for a fresh look.",
    };
    guide.nodeSprites = {Sprite{"guide/dot", {0.16f, 0.16f}, false, true},
                         Sprite{"guide/dot-current", {0.26f, 0.26f}, false, true}};
    guide.icon = Picture(root, "page", guide.tuts[0].image, guide.tuts[0].size, {0, 0.75f, 0});
    guide.caption = Label(root, "caption", guide.captions[0], 0.2f, {0, -1.25f, 0});
    for (std::size_t k = 0; k < guide.tuts.size(); ++k) {
        Node* dot = root->AddChild("dot" + std::to_string(k));
        dot->position = {(static_cast<float>(k) - 1.5f) * 0.4f, -1.95f, 0};
        dot->color = kAccent;
        dot->sprite = guide.nodeSprites[k == 0 ? 1 : 0];
        guide.nodes.push_back(dot);
    }
    Button* previous = AddButton(root, "previous", "button/round-left", {0.7f, 0.7f},
                                 {-1.6f, -2.7f, 0}, "", kAccent);
    Button* next =
        AddButton(root, "next", "button/round-right", {0.7f, 0.7f}, {1.6f, -2.7f, 0}, "", kAccent);
    previous->onClick += [this] { guide.Click(-1); };
    next->onClick += [this] { guide.Click(+1); };
    guide.previous = previous->node;
    guide.next = next->node;
    popup.onShowStart += [this] { guide.OnStart(); };

    registry.Add("guide/next", next->node);
    registry.Add("guide/previous", previous->node);
    registry.Add("guide/close", close->node);
}

void UiLayout::BuildTranslate() {
    Popup& popup = AddPopup(kTranslatePopup, "translate", {4.4f, 3.6f},
                            {{-6.5f, 0.4f, 0}, {0, 0.4f, 0}, {1, 1, 1}, {1, 1, 1}});
    Node* root = popup.node;
    Label(root, "title", "TRANSLATE", 0.36f, {0, 1.3f, 0});
    translate.close = AddClose(root, {1.8f, 1.45f, 0}, kTranslatePopup);
    translate.word = Label(root, "word", "", 0.5f, {0, 0.45f, 0});
    Picture(root, "divider", "popup/divider", {3.4f, 0.04f}, {0, 0, 0}, kGrey);
    translate.transWord = Label(root, "transWord", "", 0.3f, {0, -0.5f, 0});
    registry.Add("translate/close", translate.close->node);
}

void UiLayout::BuildLoading() {
    Popup& popup = AddPopup(kLoadingPopup, "loading", {3.4f, 2.6f},
                            {{0, 0, 0}, {0, 0, 0}, {0.6f, 0.6f, 1}, {1, 1, 1}});
    // The wait ends when the video is ready or has failed, not on the back key.
    popup.isBackable = false;
    loading.icon =
        Picture(popup.node, "spinner", "icon/spinner", {0.9f, 0.9f}, {0, 0.35f, 0}, kAccent);
    Label(popup.node, "message", "Loading video...", 0.26f, {0, -0.65f, 0});
    popup.onShowStart += [this] { loading.OnStart(); };
    popup.onHideComplete += [this] { loading.OnHide(); };
}

void UiLayout::BuildRate() {
    Popup& popup = AddPopup(kRatePopup, "rate", {4.4f, 4.0f},
                            {{0, 9.5f, 0}, {0, 0.3f, 0}, {1, 1, 1}, {1, 1, 1}});
    Node* root = popup.node;
    Label(root, "title", "ENJOYING THE GAME?", 0.3f, {0, 1.45f, 0});
    for (int k = 0; k < 5; ++k) {
        Picture(root, "star" + std::to_string(k), "icon/star", {0.5f, 0.5f},
                {-1.2f + 0.6f * static_cast<float>(k), 0.55f, 0}, kGold);
    }
    Label(root, "message", "Tell us with a rating!", 0.24f, {0, -0.2f, 0});
    rate.close =
        AddButton(root, "close", "button/wide", {1.7f, 0.7f}, {-1.0f, -1.2f, 0}, "LATER", kGrey);
    rate.rate =
        AddButton(root, "rate", "button/wide", {1.7f, 0.7f}, {1.0f, -1.2f, 0}, "RATE", kGreen);
    rate.close->onClick += [this] { ui.showPopup(kRatePopup); };
    registry.Add("rate/rate", rate.rate->node);
    registry.Add("rate/close", rate.close->node);
}
