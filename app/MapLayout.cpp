#include "app/MapLayout.h"

#include "app/ControlRegistry.h"
#include "app/UiLayout.h"
#include "art/Palette.h"
#include "levelmap/ChapterController.h"
#include "levelmap/DailyEntry.h"
#include "platform/Button.h"
#include "platform/Runtime.h"
#include "platform/ScrollView.h"
#include "progress/DailyProgress.h"
#include "settings/SoundManger.h"

namespace {
// The list's view in world units: the width of the design view, from under the title to
// above the banner.
constexpr Vec2 kViewSize{5.4f, 8.0f};
constexpr float kViewY = -0.25f;

// A row is 120 units tall; its card stands in the upper part, so the space between cards
// lies below each one: a row recycled at the top edge is out of sight before it goes, and one
// about to come in at the top is still a little above the view.
constexpr Vec2 kRowSize{500, 120};
constexpr Vec2 kCardSize{500, 96};
constexpr float kCardY = 12;
constexpr Vec2 kLevelSize{440, 69};
constexpr Vec2 kPillSize{440, 60};

Node* Picture(Node* parent, const std::string& name, const std::string& image, Vec2 size, Vec2 at) {
    Node* node = parent->AddChild(name);
    node->position = {at.x, at.y, 0};
    node->sprite = Sprite{image, size, false, true};
    return node;
}

Node* Label(Node* parent, const std::string& name, float fontSize, Vec2 at, TextAlign align,
            Color color) {
    Node* node = parent->AddChild(name);
    node->position = {at.x, at.y, 0};
    node->text = Text{"", fontSize, align, color, true};
    return node;
}

// A chapter row: the card carries the tap (and its pressed look), so the level buttons
// below, children of the row, stay as they are while the card is held.
std::unique_ptr<ChapterItem> MakeRow(UIControls& controls, Node* parent) {
    Node* row = parent->AddChild("chapter");
    Node* card = Picture(row, "render", "map/chapter", kCardSize, {0, kCardY});
    card->hitArea = HitArea{kCardSize, {0, 0}, true, "chapter"};
    Node* title = Label(card, "chaptext", 36, {-205, 0}, TextAlign::Left, Palette::ink);
    Node* count = Label(card, "comCount", 32, {215, 0}, TextAlign::Right, Palette::teal);
    auto item = std::make_unique<ChapterItem>(row, title, count, card);
    item->button = std::make_unique<Button>(controls, card);
    ChapterItem* tapped = item.get();
    item->button->onClick += [tapped] { tapped->ShowChapterContent(); };
    return item;
}

std::unique_ptr<ChapterContentItem> MakeLevel(UIControls& controls, Node* parent) {
    Node* button = parent->AddChild("level");
    Node* pill = Picture(button, "render", "map/level/row", kPillSize, {});
    pill->hitArea = HitArea{kPillSize, {0, 0}, true, "level"};
    Node* text = Label(pill, "textLevel", 28, {-190, 0}, TextAlign::Left, Palette::ink);
    Node* passed = Picture(pill, "Fm", "star", {38, 38}, {128, 0});
    Node* play = Picture(pill, "ButtonImage", "map/play", {50, 50}, {186, 0});
    auto item = std::make_unique<ChapterContentItem>(button, text, passed, play, pill);
    item->button = std::make_unique<Button>(controls, pill);
    ChapterContentItem* tapped = item.get();
    item->button->onClick += [tapped] { tapped->Play(); };
    return item;
}
} // namespace

MapLayout::MapLayout(Runtime& rt, UiLayout& shell, UIControls& controls, ControlRegistry& registry,
                     DatabaseManager& progress, SoundManger& sounds, DailyPool& dailyPool)
    : ui(shell.ui), panel(shell.mapPanel) {
    // The map covers what lies under it; the gradient matches the screen's height.
    background = Picture(panel, "background", "background", {20, 9.6f}, {});
    header = Picture(panel, "header", "map/header", {20, 1.1f}, {0, 4.25f});
    title = Picture(panel, "title", "popup/header", {2.8f, 0.7f}, {0, 4.25f});
    title->text = Text{"CHAPTERS", 0.34f, TextAlign::Center, Color::White(), true};
    Node* record = Picture(panel, "stats", "button/stats", {0.7f, 0.7f}, {kStatsX, 4.25f});
    stats = std::make_unique<Button>(controls, record);
    stats->onClick += [&sounds] { sounds.ButtonClick(); };
    stats->onClick += [this] { ui.showPopup(PopupId::Stats); };
    registry.Add("stats", record);

    viewport = Picture(panel, "list", "clip", kViewSize, {0, kViewY});
    Node* scrolled = viewport->AddChild("content");
    Node* rows = scrolled->AddChild("rows");
    rows->scale = {kUnit, kUnit, 1};
    scroll = std::make_unique<ScrollView>(controls, viewport, scrolled, kViewSize, 0);
    // Half a row: however fast the list flies, the window keeps up a row a report.
    scroll->reportStep = 0.5f;

    // Recycling limits fixed in the view, in content units: the top edge, and a little
    // below the bottom edge so the window always reaches past it.
    Node* limits = viewport->AddChild("limits");
    limits->scale = {kUnit, kUnit, 1};
    limitTop = limits->AddChild("limitTop");
    limitTop->position = {0, kViewSize.y / kUnit / 2, 0};
    limitBot = limits->AddChild("limitBot");
    limitBot->position = {0, -kViewSize.y / kUnit / 2 - 20, 0};

    chapters = std::make_unique<ChapterController>(rt.tweener, *rt.store, progress, sounds);
    ChapterController& c = *chapters;
    c.scrollRect = scroll.get();
    c.content = rows;
    c.limitTop = limitTop;
    c.limitBot = limitBot;
    c.ChaptItemCount = 8; // the stored progress, the win popup and the rewards count eight
    c.ChapterSprites = {"map/chapter/locked", "map/chapter", "map/chapter/complete"};
    c.ChapterContentSprites = {"map/level/row/locked", "map/level/row"};
    c.PlayButtonSprite = {"map/play", "map/play/passed"};
    c.itemTemplate = {kRowSize, [&controls](Node* parent) { return MakeRow(controls, parent); }};
    c.subitemTemplate = {kLevelSize,
                         [&controls](Node* parent) { return MakeLevel(controls, parent); }};

    scroll->onValueChanged += [&c](float) { c.OnScroll(); };
    shell.map.onStart += [&c] { c.Onstart(); };
    BuildDaily(rt, controls, registry, sounds, dailyPool);
    shell.map.onStart += [this] { daily->Refresh(); };

    // For scripts: chapter/N is the shown row of chapter N, level/N the shown button of level N.
    registry.AddFamily("chapter", [&c] {
        ControlRegistry::Members rows;
        for (const ChapterItem* row : c.ChapterList) {
            if (row->rectTransform->ActiveInHierarchy()) {
                rows.emplace_back(row->levelid, row->render);
            }
        }
        return rows;
    });
    registry.AddFamily("level", [&c] {
        ControlRegistry::Members buttons;
        for (const auto* list : {&c.ChapterList, &c.CacheList}) {
            for (const ChapterItem* row : *list) {
                for (const ChapterContentItem* button : row->contents) {
                    if (button->rectTransform->ActiveInHierarchy()) {
                        buttons.emplace_back(button->LevelId, button->render);
                    }
                }
            }
        }
        return buttons;
    });

    for (Node* part : {header, title, viewport, record, dailyRoot}) {
        places.UIItems.emplace_back(part);
    }
    ui.scalers.push_back(&places);
    ui.OnOrientationChange += [this] { Relayout(ui.layoutOrientation); };
    Relayout(ui.layoutOrientation);
    ui.PlaceUIItems(ui.layoutOrientation);
}

void MapLayout::BuildDaily(Runtime& rt, UIControls& controls, ControlRegistry& registry,
                           SoundManger& sounds, DailyPool& pool) {
    // World units, like the panel: a card as wide as a chapter's, a little shorter.
    dailyRoot = panel->AddChild("daily");
    DailyEntry::Nodes nodes;
    nodes.card = Picture(dailyRoot, "card", "map/daily", {5.0f, 0.68f}, {});
    nodes.card->hitArea = HitArea{{5.0f, 0.68f}, {0, 0}, true, "daily"};
    nodes.badge = Picture(nodes.card, "badge", "map/daily/calendar", {0.54f, 0.54f}, {-2.1f, 0});
    nodes.day = Label(nodes.badge, "day", 0.24f, {0, -0.05f}, TextAlign::Center, Palette::ink);
    nodes.title = Label(nodes.card, "title", 0.25f, {-1.66f, 0.12f}, TextAlign::Left, Palette::ink);
    nodes.status =
        Label(nodes.card, "status", 0.18f, {-1.66f, -0.16f}, TextAlign::Left, Palette::inkSoft);
    nodes.status->text->boxWidth = 3.3f;
    nodes.play = Picture(nodes.card, "play", "map/play", {0.46f, 0.46f}, {2.12f, 0});
    nodes.done = Picture(nodes.card, "done", "map/daily/check", {0.46f, 0.46f}, {2.12f, 0});
    dailyButton = std::make_unique<Button>(controls, nodes.card);
    dailyProgress = std::make_unique<DailyProgress>(*rt.store);
    daily = std::make_unique<DailyEntry>(nodes, *dailyButton, rt.calendar, *dailyProgress, pool,
                                         rt.tweener, sounds);
    dailyButton->onClick += [this] { daily->Tap(); };
    daily->Refresh();
    registry.Add("daily", nodes.card);
}

MapLayout::~MapLayout() {
    // The rows' and buttons' controls go with the controller, before the scroll view.
    stats.reset();
    daily.reset();
    dailyButton.reset();
    chapters.reset();
    scroll.reset();
}
