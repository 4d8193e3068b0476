// The popups of the shell: each one's card, title, controls and the two poses it
// moves between. Coordinates are the popup's own, its card centred on the origin.
#include "app/ControlRegistry.h"
#include "app/UiLayout.h"
#include "art/Palette.h"
#include "platform/Button.h"
#include "platform/Dropdown.h"
#include "platform/ScrollView.h"
#include "settings/Setting.h"

namespace {
constexpr Vec2 kPill{1.7f, 0.7f};
constexpr Vec2 kWidePill{3.0f, 0.8f};
constexpr Vec3 kOne{1, 1, 1};
} // namespace

void UiLayout::BuildMapBack() {
    // Pops up from a small card just above its place.
    Popup& popup = AddPopup(PopupId::MapBack, "mapback", {4.4f, 3.0f},
                            {{0, 0.8f, 0}, {0, 0.2f, 0}, {0.2f, 0.2f, 1}, kOne}, "QUIT GAME");
    Node* root = popup.node;
    Label(root, "message", "Leave Letter Wheel now?", 0.26f, {0, 0.35f, 0}, Palette::ink);
    mapback.quit = AddButton(root, "quit", "button/pill", kPill, {-1.0f, -0.7f, 0}, "QUIT");
    mapback.close =
        AddButton(root, "close", "button/pill/green", kPill, {1.0f, -0.7f, 0}, "PLAY ON");
    mapback.close->onClick += [this] { ui.showPopup(PopupId::MapBack); };
    registry.Add("mapback/quit", mapback.quit->node);
    registry.Add("mapback/close", mapback.close->node);
}

void UiLayout::BuildSettings() {
    // Drops in from above the screen.
    Popup& popup = AddPopup(PopupId::Settings, "settings", {4.6f, 5.0f},
                            {{0, 10, 0}, {0, 0.3f, 0}, kOne, kOne}, "SETTINGS");
    Node* root = popup.node;
    settings.close = AddClose(root, {1.9f, 2.1f, 0}, PopupId::Settings);
    settings.soundSprites = {"icon/sound", "icon/sound/off"};
    settings.musicSprites = {"icon/music", "icon/music/off"};
    Label(root, "soundLabel", "SOUND", 0.3f, {-1.0f, 1.2f, 0}, Palette::ink);
    settings.sound = AddButton(root, "sound", "button/round", {0.8f, 0.8f}, {1.2f, 1.2f, 0});
    settings.soundIcon =
        Picture(settings.sound->node, "icon", settings.soundSprites[0], {0.5f, 0.5f}, {});
    Label(root, "musicLabel", "MUSIC", 0.3f, {-1.0f, 0.2f, 0}, Palette::ink);
    settings.music = AddButton(root, "music", "button/round", {0.8f, 0.8f}, {1.2f, 0.2f, 0});
    settings.musicIcon =
        Picture(settings.music->node, "icon", settings.musicSprites[0], {0.5f, 0.5f}, {});
    Label(root, "languageLabel", "LANGUAGE", 0.3f, {-1.0f, -0.8f, 0}, Palette::ink);

    // Last among the popup's children, so the open list lies above everything else in it.
    Node* caption = Picture(root, "language", "button/pill/light", {2.0f, 0.6f}, {1.0f, -0.8f, 0});
    DropdownLook look;
    look.listImage = "popup/panel";
    look.itemImage = "button/pill/light";
    look.selectedItemImage = "button/pill";
    look.columns = 2;
    look.itemSize = {1.9f, 0.56f}; // a finger's height on a card shrunk to a landscape screen
    look.itemGap = 0.06f;
    look.listPosition = {-1.0f, 0.2f, 0}; // the list opens over the middle of the card
    look.fontSize = 0.2f;
    look.textColor = Palette::ink;
    // In the order of the translation languages, each in its own name.
    languageDropdown = std::make_unique<Dropdown>(
        controls, caption,
        std::vector<std::string>{"English", "简体中文", "繁體中文", "Deutsch", "日本語", "हिन्दी",
                                 "Italiano", "한국어", "Français", "Português", "Español",
                                 "Tiếng Việt"},
        look);
    languageDropdown->Caption().onClick += [this] { PlayClick(); };
    settings.language = languageDropdown.get();
    // A list left open would greet the player the next time the popup opens.
    popup.OnHideStart += [this] { languageDropdown->Hide(); };

    settingPopup.SoundButton = settings.soundIcon;
    settingPopup.MusicButton = settings.musicIcon;
    settingPopup.SoundSprites = settings.soundSprites;
    settingPopup.MusicSprites = settings.musicSprites;
    settingPopup.dropdown = settings.language;
    popup.onShowStart += [this] { settingPopup.OnStart(); };
    // The sound toggle clicks after it has switched: heard when it turns the effects on,
    // not when it turns them off.
    settings.sound->onClick.Clear();
    settings.sound->onClick += [this] { settingPopup.SoundClick(); };
    settings.sound->onClick += [this] { PlayClick(); };
    settings.music->onClick += [this] { settingPopup.MusicClick(); };
    languageDropdown->onValueChanged +=
        [this](int) { setting.OnDropDownValueChange(*languageDropdown); };

    registry.Add("settings/sound", settings.sound->node);
    registry.Add("settings/music", settings.music->node);
    registry.Add("settings/close", settings.close->node);
    registry.Add("settings/language", caption); // opens the list, as a tap on it does
    for (int k = 0; k < static_cast<int>(languageDropdown->Options().size()); ++k) {
        registry.Add("settings/language/" + std::to_string(k), languageDropdown->OptionNode(k),
                     caption);
    }
}

void UiLayout::BuildWin() {
    // Grows from nothing while rising into place.
    Popup& popup = AddPopup(PopupId::Win, "win", {4.6f, 5.0f},
                            {{0, -1.5f, 0}, {0, 0.2f, 0}, {0, 0, 1}, kOne}, "WELL DONE!");
    // A won level has nothing to go back to; the way on is the next button.
    popup.isBackable = false;
    Node* root = popup.node;
    win.rays = Picture(root, "rays", "rays", {4.4f, 2.2f}, {0, 1.0f, 0});
    Picture(root, "star", "star", {1.4f, 1.4f}, {0, 1.0f, 0});
    win.message = Label(root, "message", "LEVEL COMPLETE", 0.34f, {0, -0.2f, 0}, Palette::ink);
    win.chapter = Label(root, "chapter", "CHAPTER 1", 0.24f, {0, -0.75f, 0}, Palette::inkSoft);
    // In the chapter line's place at a chapter's end: the reward counting up beside its coin.
    win.reward = root->AddChild("reward");
    win.reward->position = {0, -0.72f, 0};
    win.reward->active = false;
    Picture(win.reward, "pill", "roundrect", {2.0f, 0.56f}, {}, Color::Hex(0xFFF1C9));
    Picture(win.reward, "coin", "coin", {0.44f, 0.44f}, {-0.62f, 0, 0});
    win.rewardAmount = Label(win.reward, "amount", "+0", 0.32f, {0.18f, 0, 0}, Palette::ink);
    win.markerSprites = {"map/marker", "map/marker/passed"};
    for (std::size_t k = 0; k < win.markers.size(); ++k) {
        win.markers[k] = Picture(root, "marker" + std::to_string(k), win.markerSprites[0],
                                 {0.3f, 0.3f}, {-1.75f + 0.5f * static_cast<float>(k), -1.25f, 0});
    }
    win.next = AddButton(root, "next", "button/pill/green", {2.4f, 0.8f}, {0, -1.95f, 0}, "NEXT");
    registry.Add("win/next", win.next->node);
}

void UiLayout::BuildFree() {
    // Slides in from the right.
    Popup& popup = AddPopup(PopupId::FreeOffer, "free", {4.4f, 4.4f},
                            {{6.5f, 0.2f, 0}, {0, 0.2f, 0}, kOne, kOne}, "FREE COINS");
    Node* root = popup.node;
    freeOffer.title = root->FindChild("header");
    freeOffer.close = AddClose(root, {1.8f, 1.8f, 0}, PopupId::FreeOffer);
    freeOffer.iconSprites = {"icon/coins", "icon/hint"};
    freeOffer.icon = Picture(root, "icon", freeOffer.iconSprites[0], {1.2f, 1.2f}, {0, 0.75f, 0});
    freeOffer.des =
        Label(root, "des", "Watch a video to get 140 coins!", 0.2f, {0, -0.25f, 0}, Palette::ink);
    freeOffer.watch =
        AddButton(root, "watch", "button/pill", kWidePill, {0, -1.25f, 0}, "FREE COINS");
    freeOffer.btn = freeOffer.watch->node;
    // Without a video the button dims, and its longer line takes a smaller size.
    const Text& label = *freeOffer.btn->text;
    freeOffer.watchLooks = {{{"button/pill", label.color, label.fontSize},
                             {"button/pill/light", Palette::inkSoft, 0.22f}}};
    freeOffer.watchIcon =
        Picture(freeOffer.watch->node, "video", "icon/video", {0.36f, 0.36f}, {-1.12f, 0, 0});
    registry.Add("free/watch", freeOffer.watch->node);
    registry.Add("free/close", freeOffer.close->node);
}

void UiLayout::BuildGuide() {
    // Rises from below the screen.
    Popup& popup = AddPopup(PopupId::Guide, "guide", {4.8f, 6.4f},
                            {{0, -10, 0}, {0, 0.1f, 0}, kOne, kOne}, "HOW TO PLAY");
    Node* root = popup.node;
    Button* close = AddClose(root, {2.0f, 2.8f, 0}, PopupId::Guide);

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
                         Sprite{"guide/dot/current", {0.26f, 0.26f}, false, true}};
    guide.icon = Picture(root, "page", guide.tuts[0].image, guide.tuts[0].size, {0, 0.85f, 0});
    guide.caption = Label(root, "caption", guide.captions[0], 0.2f, {0, -1.15f, 0}, Palette::ink);
    for (std::size_t k = 0; k < guide.tuts.size(); ++k) {
        Node* dot = root->AddChild("dot" + std::to_string(k));
        dot->position = {(static_cast<float>(k) - 1.5f) * 0.4f, -1.8f, 0};
        dot->sprite = guide.nodeSprites[k == 0 ? 1 : 0];
        guide.nodes.push_back(dot);
    }
    Button* previous =
        AddButton(root, "previous", "button/round", {0.7f, 0.7f}, {-1.6f, -2.55f, 0});
    Picture(previous->node, "icon", "icon/back", {0.4f, 0.4f}, {});
    Button* next = AddButton(root, "next", "button/round", {0.7f, 0.7f}, {1.6f, -2.55f, 0});
    Picture(next->node, "icon", "icon/play", {0.4f, 0.4f}, {});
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
    // Slides in from the left.
    Popup& popup = AddPopup(PopupId::Translate, "translate", {4.4f, 5.0f},
                            {{-6.5f, 0.4f, 0}, {0, 0.4f, 0}, kOne, kOne}, "TRANSLATE");
    Node* root = popup.node;
    translate.title = root->FindChild("header");
    translate.close = AddClose(root, {1.8f, 2.1f, 0}, PopupId::Translate);
    translate.word = Label(root, "word", "", 0.5f, {0, 1.65f, 0}, Palette::ink);
    translate.word->text->boxWidth = 2.8f; // clear of the close button
    // Two senses of a word take five lines at most; alone, it takes the room of the
    // translation too, in larger letters.
    translate.definitionAboveTranslation = {{0, 0.45f, 0}, 0.24f};
    translate.definitionAlone = {{0, 0.05f, 0}, 0.28f};
    translate.definition =
        Label(root, "definition", "", 0.24f, translate.definitionAboveTranslation.at, Palette::ink);
    translate.definition->text->boxWidth = 3.9f;
    translate.definition->text->maxLines = 5;
    // The translation's part, shown only for a language other than the words' own.
    translate.translation = root->AddChild("translation");
    Picture(translate.translation, "divider", "rect", {3.4f, 0.04f}, {0, -0.45f, 0},
            Palette::locked);
    translate.transWord =
        Label(translate.translation, "transWord", "", 0.3f, {0, -1.05f, 0}, Palette::inkSoft);
    translate.transWord->text->boxWidth = 3.8f;
    translate.retry = AddButton(translate.translation, "retry", "button/pill", {1.6f, 0.6f},
                                {0, -1.85f, 0}, "RETRY");
    translate.retry->node->text->fontSize = 0.24f;
    translate.retry->node->active = false;
    registry.Add("translate/close", translate.close->node);
    registry.Add("translate/retry", translate.retry->node);
}

void UiLayout::BuildLoading() {
    // Swells from a smaller card in place.
    Popup& popup = AddPopup(PopupId::Loading, "loading", {3.4f, 2.4f},
                            {{0, 0, 0}, {0, 0, 0}, {0.6f, 0.6f, 1}, kOne}, "");
    // The wait ends when the video is ready, has failed or takes too long, or when the player
    // gives up with the back key; no close button, so a tap cannot end it by mistake.
    popup.isBackable = false;
    loading.icon =
        Picture(popup.node, "spinner", "icon/spinner", {0.9f, 0.9f}, {0, 0.3f, 0}, Palette::accent);
    Label(popup.node, "message", "Loading video...", 0.26f, {0, -0.65f, 0}, Palette::ink);
    popup.onShowStart += [this] { loading.OnStart(); };
    popup.onHideComplete += [this] { loading.OnHide(); };
}

void UiLayout::BuildRate() {
    // Drops in from above the screen.
    Popup& popup = AddPopup(PopupId::Rate, "rate", {4.4f, 3.8f},
                            {{0, 9.5f, 0}, {0, 0.3f, 0}, kOne, kOne}, "ENJOYING IT?");
    Node* root = popup.node;
    for (int k = 0; k < 5; ++k) {
        Picture(root, "star" + std::to_string(k), "star", {0.55f, 0.55f},
                {-1.2f + 0.6f * static_cast<float>(k), 0.8f, 0});
    }
    Label(root, "message", "Rate Letter Wheel on the store!", 0.2f, {0, 0, 0}, Palette::ink);
    rate.close = AddButton(root, "close", "button/pill/light", kPill, {-1.0f, -1.0f, 0}, "LATER",
                           Palette::ink);
    rate.rate = AddButton(root, "rate", "button/pill/green", kPill, {1.0f, -1.0f, 0}, "RATE");
    rate.close->onClick += [this] { ui.showPopup(PopupId::Rate); };
    registry.Add("rate/rate", rate.rate->node);
    registry.Add("rate/close", rate.close->node);
}

void UiLayout::BuildJar() {
    // Rises out of the jar's corner of the board as it grows.
    Popup& popup = AddPopup(PopupId::BonusJar, "jar", {4.6f, 5.2f},
                            {{1.6f, -1.6f, 0}, {0, 0.3f, 0}, {0.2f, 0.2f, 1}, kOne}, "BONUS WORDS");
    Node* root = popup.node;
    jar.close = AddClose(root, {1.95f, 2.2f, 0}, PopupId::BonusJar);
    // The jar on a teal badge beside it, so its glass shows on the white card.
    Picture(root, "badge", "circle", {0.78f, 0.78f}, {-1.3f, 1.62f, 0}, Palette::teal);
    Picture(root, "jar", "jar", {0.5f, 0.56f}, {-1.3f, 1.62f, 0});
    jar.summary = Label(root, "summary", "", 0.26f, {0.3f, 1.62f, 0}, Palette::inkSoft);
    // The list between the summary and the card's foot; it clips what lies beyond.
    constexpr Vec2 kListSize{4.0f, 3.4f};
    Node* viewport = Picture(root, "list", "clip", kListSize, {0, -0.55f, 0});
    Node* content = viewport->AddChild("content");
    jarList = std::make_unique<ScrollView>(controls, viewport, content, kListSize, 0);
    jar.list = jarList.get();
    registry.Add("jar/close", jar.close->node);
}

void UiLayout::BuildStats() {
    // Grows out of its button in the map's top bar.
    Popup& popup = AddPopup(PopupId::Stats, "stats", {4.6f, 5.2f},
                            {{1.8f, 3.9f, 0}, {0, 0.1f, 0}, {0.2f, 0.2f, 1}, kOne}, "MY RECORD");
    Node* root = popup.node;
    stats.close = AddClose(root, {1.95f, 2.2f, 0}, PopupId::Stats);
    // A row per figure under the title, the daily's two on the gold of rewards.
    constexpr float kTop = 1.52f;
    constexpr float kStep = 0.56f;
    constexpr Vec2 kRow{4.0f, 0.48f};
    for (int k = 0; k < StatsPopup::FigureCount; ++k) {
        const bool daily = k == StatsPopup::Streak || k == StatsPopup::BestStreak;
        // The daily's rows stand a little apart from the rest.
        const float y = kTop - kStep * static_cast<float>(k) - (daily ? 0.1f : 0.0f);
        const std::string name = "row" + std::to_string(k);
        Picture(root, name, "roundrect", kRow, {0, y, 0},
                daily ? Color::Hex(0xFFF1C9) : Color{0.15f, 0.19f, 0.29f, 0.07f});
        Node* label = Label(root, name + "/name", StatsPopup::kNames[static_cast<std::size_t>(k)],
                            0.24f, {-1.8f, y, 0}, Palette::ink);
        label->text->align = TextAlign::Left;
        label->text->boxWidth = 2.6f;
        Node* value = Label(root, name + "/value", "0", 0.28f, {1.8f, y, 0},
                            daily ? Palette::goldDeep : Palette::teal);
        value->text->align = TextAlign::Right;
        value->text->boxWidth = 1.0f;
        stats.values[static_cast<std::size_t>(k)] = value;
    }
    registry.Add("stats/close", stats.close->node);
}
