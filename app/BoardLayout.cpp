#include "app/BoardLayout.h"

#include "app/ControlRegistry.h"
#include "board/BoardController.h"
#include "board/BoardServices.h"
#include "board/GrowPopup.h"
#include "board/PoolObjects.h"
#include "platform/Button.h"
#include "platform/ParticleEmitter.h"
#include "platform/Runtime.h"
#include "settings/SoundManger.h"
#include "ui/UI.h"

#include <functional>

namespace {
constexpr Color kInk = Color::Hex(0x2b2d42);
constexpr Color kGold = Color::Hex(0xffc845);

Node* SpriteNode(Node* parent, const std::string& name, const std::string& image, Vec2 size,
                 Vec2 at = {}) {
    Node* node = parent->AddChild(name);
    node->position = {at.x, at.y, 0};
    node->sprite = Sprite{image, size, false, true};
    return node;
}

Node* TextNode(Node* parent, const std::string& name, const std::string& text, float size, Vec2 at,
               Color color = Color::White(), TextAlign align = TextAlign::Center) {
    Node* node = parent->AddChild(name);
    node->position = {at.x, at.y, 0};
    node->text = Text{text, size, align, color, true};
    return node;
}

// A round control of the board (its picture carries the icon), with the area a finger needs.
Node* RoundButton(Node* parent, const std::string& name, const std::string& image, Vec2 at,
                  float diameter = 0.7f) {
    Node* button = SpriteNode(parent, name, image, {diameter, diameter}, at);
    button->hitArea = HitArea{{diameter + 0.1f, diameter + 0.1f}, {0, 0}, true, "button"};
    return button;
}

// A board button that sounds the press, then runs its command.
std::unique_ptr<Button> CommandButton(UIControls& controls, SoundManger& sounds, Node* node,
                                      std::function<void()> command) {
    auto button = std::make_unique<Button>(controls, node);
    button->onClick += [&sounds, command = std::move(command)] {
        sounds.ButtonClick();
        command();
    };
    return button;
}

// One letter tile: empty-cell background, the letter face and, on it, the glyph.
std::unique_ptr<Node> MakeTile() {
    auto tile = std::make_unique<Node>("tile");
    tile->hitArea = HitArea{{0.9f, 0.9f}, {0, 0}, true, "char"};
    SpriteNode(tile.get(), "background", "cell", {0.92f, 0.92f});
    Node* face = SpriteNode(tile.get(), "render", "tile/square", {0.92f, 0.92f});
    TextNode(face, "text", "", 0.62f, {0, -0.01f}, kInk);
    return tile;
}

// A link-line segment: a bar along x, 2 units long at scale 1, behind the tiles.
std::unique_ptr<Node> MakeLineSegment() {
    auto segment = std::make_unique<Node>("line");
    // The picture is orange already; a tint would darken it.
    segment->sprite = Sprite{"line", {2.0f, 0.15f}, false, true};
    return segment;
}
} // namespace

BoardLayout::BoardLayout(const BoardServices& services, Node* boardPanel, UIControls& controls,
                         ControlRegistry& registry)
    : panel(boardPanel), ui(services.ui) {
    Runtime& rt = services.runtime;
    SoundManger& sounds = services.sounds;
    Node* poolNode = rt.root.AddChild("pool");
    poolNode->active = false;
    pool = std::make_unique<PoolObjects>(poolNode, MakeTile, rt.tweener, sounds);
    board = std::make_unique<BoardController>(services, *pool);
    BoardController& b = *board;

    // Top bar: map, caption, coin counter with its free-coins button. The caption starts
    // after the map button and leaves room for a four-digit level before the counter.
    // The map button leads back to the level map.
    mapButton = CommandButton(controls, sounds,
                              RoundButton(panel, "map", "button/map", {-2.22f, 4.3f}, 0.64f),
                              [&ui = services.ui] { ui.LoadScenes(PanelId::Map); });
    registry.Add("map", mapButton->node);
    caption = b.txtlevel = TextNode(panel, "caption", "Level 1", 0.34f, {-1.78f, 4.3f},
                                    Color::White(), TextAlign::Left);
    coins = SpriteNode(panel, "coins", "coin/counter", {1.4f, 0.52f}, {1.2f, 4.3f});
    SpriteNode(coins, "icon", "coin", {0.44f, 0.44f}, {-0.45f, 0});
    b.txtcoins = TextNode(coins, "amount", "0", 0.3f, {0.18f, 0}, Color::White());
    freeCoinsButton = CommandButton(
        controls, sounds, RoundButton(panel, "freecoins", "button/coins", {2.22f, 4.3f}, 0.62f),
        [&b] { b.GetFreeCoins(); });
    registry.Add("freecoins", freeCoinsButton->node);

    // The answer grid above, centred in its area.
    b.drawArea = panel->AddChild("grid");
    // Between the top bar (its buttons end at 3.98) and the preview (from 0.71).
    b.drawArea->position = {0, 2.3f, 0};
    b.areaSize = {5.0f, 3.0f};
    b.LineSpaceRange = {0.08f, 0};
    b.charbgs = {"cell", "cell/coin"};

    // Tip banner over the grid's lower edge: it comes and goes, so it may cover a row.
    b.tips = SpriteNode(panel, "tips", "tip", {4.8f, 0.5f}, {0, 1.0f});
    b.tips->color = {0, 0, 0, 0};
    b.texttips = TextNode(panel, "tiptext", "", 0.22f, {0, 1.0f});
    b.texttips->color = {0, 0, 0, 0};
    b.texttips->text->boxWidth = 4.6f; // a long tip takes two lines on the banner

    // The preview of the forming word, between the grid and the wheel.
    b.showCharparent = panel->AddChild("preview");
    b.showCharparent->position = {0, 0.4f, 0};
    b.showCharparent->sprite = Sprite{"panel/preview/4", {0.33f, 0.62f}, true, true};
    b.showCharparent->active = false;
    b.showCharparentSprites = {"panel/preview/0", "panel/preview/1", "panel/preview/2",
                               "panel/preview/3", "panel/preview/4"};
    // The forming word's letters stand white on the coloured pill itself, whatever its verdict.
    b.tileLooks.preview = "tile/glass";
    b.tileLooks.previewInk = Color::White();

    // The wheel below: a disc with the tiles on a circle (seven tiles keep a gap between
    // them), shuffle and hint in the corners beside it, settings in the bottom corner, clear
    // of the banner advert's strip.
    wheelDisc = SpriteNode(panel, "wheel", "wheel/disc", {3.4f, 3.4f}, {0, -2.1f});
    b.selectArea = panel->AddChild("letters");
    b.selectArea->position = {0, -2.1f, 0};
    b.showRaius = 1.15f;
    b.showScale = 0.8f;
    b.LineTemplate = MakeLineSegment;
    shuffleButton = CommandButton(
        controls, sounds, RoundButton(panel, "shuffle", "button/shuffle", {-2.2f, -3.45f}, 0.72f),
        [&b, this] { b.suffer(shuffleButton.get()); });
    hintButton = CommandButton(controls, sounds,
                               RoundButton(panel, "hint", "button/hint", {2.2f, -3.45f}, 0.72f),
                               [&b] { b.Hint(); });
    // The bonus-word jar above the hint button, beside the wheel: its glass, the liquid
    // rising from its floor, and the count found out of the level's bonus words.
    jar = SpriteNode(panel, "jar", "jar", {0.72f, 0.81f}, {2.2f, -1.3f});
    jar->hitArea = HitArea{{0.82f, 0.91f}, {0, 0}, true, "button"};
    b.jar = jar;
    b.jarFillFloor = -0.27f;
    b.jarFillHeight = 0.5f;
    b.jarFill = SpriteNode(jar, "fill", "jar/fill", {0.52f, 0.01f}, {0, b.jarFillFloor});
    b.jarFill->active = false;
    // Drawn over the liquid, as its last child.
    b.jarCount = TextNode(jar, "count", "0/0", 0.2f, {0, -0.02f}, kInk);
    // A won board has only its win popup to show.
    jarButton = CommandButton(controls, sounds, jar, [&ui = services.ui] {
        if (!BoardController::isWin) {
            ui.showPopup(PopupId::BonusJar);
        }
    });
    registry.Add("jar", jar);

    // The bottom controls stand clear of the banner advert; without one they sit a little
    // lower, still a finger's width from the settings button in the corner.
    b.UIObjects = {shuffleButton->node, hintButton->node, jar};
    b.BannerOnPosition = {{-2.2f, -3.45f}, {2.2f, -3.45f}, {2.2f, -1.3f}};
    b.BannerOffPosition = {{-2.2f, -3.75f}, {2.2f, -3.75f}, {2.2f, -1.3f}};
    registry.Add("shuffle", shuffleButton->node);
    registry.Add("hint", hintButton->node);
    settingsButton = CommandButton(
        controls, sounds, RoundButton(panel, "settings", "button/settings", {-2.22f, -4.3f}, 0.56f),
        [&b] { b.SettingClick(); });
    registry.Add("settings", settingsButton->node);

    // The praise stands in the gap between the grid and the wheel, under the tip banner: never
    // over the letters of the word it praises, which are being revealed in the grid.
    praise = panel->AddChild("praise");
    praise->position = {0, 0.2f, 0};
    Node* praiseBg = SpriteNode(praise, "bg", "praise/bg/0", {3.5f, 0.8f});
    Node* praiseWord = SpriteNode(praise, "render", "praise/0", {3.2f, 0.8f});
    growPopup = std::make_unique<GrowPopup>(rt, praiseBg, praiseWord);
    // Each praise word at four fifths of its drawn size on its dark pill, growing a little
    // with the combo.
    for (int i = 0; i < 5; ++i) {
        const float grow = 0.8f + 0.03f * static_cast<float>(i);
        growPopup->bgSprites.push_back(
            {"praise/bg/" + std::to_string(i), {3.6f * grow, 0.95f * grow}});
        growPopup->renderSprites.push_back(
            {"praise/" + std::to_string(i), {4.0f * grow, 1.0f * grow}});
    }
    growPopup->Default();
    b.growPopup = growPopup.get();

    // Sparkles above everything else of the board.
    Node* sparkles = panel->AddChild("sparkles");
    sparkles->particles = std::make_unique<ParticleEmitter>(*sparkles, rt.particles, rt.random);
    sparkles->particles->startColor = kGold;
    sparkles->particles->image = "sparkle";
    b.whitestar = sparkles->particles.get();

    for (Node* part : {mapButton->node, caption, coins, freeCoinsButton->node, b.drawArea, b.tips,
                       b.texttips, b.showCharparent, wheelDisc, b.selectArea, shuffleButton->node,
                       hintButton->node, jar, settingsButton->node, praise}) {
        places.UIItems.emplace_back(part);
    }
    ui.scalers.push_back(&places);
    ui.OnOrientationChange += [this] { Relayout(ui.layoutOrientation); };
    Relayout(ui.layoutOrientation);
    ui.PlaceUIItems(ui.layoutOrientation);
}

BoardLayout::~BoardLayout() = default;
