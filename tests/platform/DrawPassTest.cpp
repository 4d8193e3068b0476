#include "platform/DrawPass.h"

#include "art/GameArt.h"
#include "platform/ArtRegistry.h"
#include "platform/ParticleEmitter.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

namespace {
// A registry whose pictures record where they were asked to draw: one plain rectangle each.
class DrawPassTest : public ::testing::Test {
protected:
    DrawPassTest() {
        art.Add("box", {1, 1},
                [](ArtCanvas& c) { c.RoundRect(c.center, c.size, 0, Color::White()); });
        camera.screenSize = {540, 960}; // 100 pixels a unit, origin in the middle
    }
    void Build() { pass.Build(root, camera, list); }

    ArtRegistry art;
    DrawPass pass{art};
    Camera camera;
    // Before the nodes, so an emitter a node owns goes before the system it is listed in.
    ParticleSystem system;
    Random random{7};
    Node root{"root"};
    DrawList list;
};
} // namespace

TEST_F(DrawPassTest, NodesDrawInOrderWithTheirWorldPlacementAndColour) {
    Node* group = root.AddChild("group");
    group->position = {1, 2, 0};
    group->scale = {2, 2, 1};
    group->rotation = 90;
    group->color = Color{1, 1, 1, 0.5f};
    Node* child = group->AddChild("child");
    child->position = {0.5f, 0, 0}; // along the group's x, which the turn points up
    child->sprite = Sprite{"box", {1, 0.5f}};
    child->text = Text{"A", 0.4f, TextAlign::Left, Color{1, 0, 0, 1}};
    child->color = Color{0, 1, 1, 1};
    Node* hidden = root.AddChild("hidden");
    hidden->active = false;
    hidden->AddChild("under")->sprite = Sprite{"box", {1, 1}};
    Node* last = root.AddChild("last");
    last->sprite = Sprite{"box", {1, 1}, false, false}; // sprite hidden, text still drawn
    last->text = Text{"B"};
    Build();

    ASSERT_EQ(list.Size(), 3u);
    const DrawCommand& box = list[0];
    EXPECT_EQ(box.kind, DrawKind::RoundRect);
    EXPECT_NEAR(box.center.x, 270 + 100, 1e-3);
    EXPECT_NEAR(box.center.y, 480 - 300, 1e-3);
    EXPECT_NEAR(box.size.x, 200, 1e-3);
    EXPECT_NEAR(box.size.y, 100, 1e-3);
    EXPECT_NEAR(box.rotation, -90, 1e-3); // anticlockwise in the world, so clockwise negative
    EXPECT_EQ(box.tint, (Color{0, 1, 1, 0.5f}));
    const DrawCommand& text = list[1];
    EXPECT_EQ(text.kind, DrawKind::Text);
    EXPECT_EQ(text.text, "A");
    EXPECT_NEAR(text.fontPixels, 80, 1e-3);
    EXPECT_EQ(text.align, TextAlign::Left);
    EXPECT_EQ(text.tint, (Color{0, 0, 0, 0.5f}));
    EXPECT_EQ(list[2].text, "B");
}

TEST_F(DrawPassTest, ClipsHoldForASubtreeAndInvisibleThingsAreSkipped) {
    Node* viewport = root.AddChild("viewport");
    viewport->sprite = Sprite{DrawPass::kClipImage, {2, 1}};
    Node* inner = viewport->AddChild("inner");
    inner->sprite = Sprite{"box", {1, 1}};
    Node* faded = viewport->AddChild("faded");
    faded->sprite = Sprite{"box", {1, 1}};
    faded->color = Color::Clear();
    Node* flat = viewport->AddChild("flat");
    flat->sprite = Sprite{"box", {1, 1}};
    flat->scale = {0, 1, 1}; // a hidden letter face: scale 0
    Node* far = root.AddChild("far");
    far->position = {40, 0, 0};
    far->sprite = Sprite{"box", {1, 1}};
    Node* after = root.AddChild("after");
    after->sprite = Sprite{"box", {1, 1}};
    Build();

    ASSERT_EQ(list.Size(), 2u);
    const ClipRect clip = list[0].clip;
    EXPECT_TRUE(clip.on);
    EXPECT_NEAR(clip.x, 170, 1e-3);
    EXPECT_NEAR(clip.y, 430, 1e-3);
    EXPECT_NEAR(clip.w, 200, 1e-3);
    EXPECT_NEAR(clip.h, 100, 1e-3);
    EXPECT_FALSE(list[1].clip.on) << "the clip ends with its subtree";
}

TEST(ArtRegistry, EveryNameOfTheGameDrawsAndAnUnknownOneShowsAGreyPanel) {
    ArtRegistry art;
    GameArt::AddTo(art);
    DrawList list;
    for (const std::string& name : art.Names()) {
        list.Clear();
        ArtCanvas canvas(list, {100, 100}, {80, 80}, 0, Color::White());
        art.Paint(name, canvas);
        EXPECT_GT(list.Size(), 0u) << name;
    }
    for (const char* name :
         {"tile", "cell", "cell/coin", "wheel/disc", "button/shuffle", "button/hint", "icon/coins",
          "button/settings", "button/map", "panel/preview/0", "panel/preview/4", "praise/0",
          "background", "popup/panel", "line"}) {
        EXPECT_TRUE(art.Has(name)) << name;
    }
    list.Clear();
    ArtCanvas canvas(list, {100, 100}, {80, 40}, 0, Color::White());
    art.Paint("no/such/picture", canvas);
    ASSERT_EQ(list.Size(), 1u);
    EXPECT_GT(list[0].outline, 0);
    EXPECT_NEAR(list[0].radius, 10, 1e-3) << "a quarter of the short side";
    EXPECT_EQ(art.NaturalSize("no/such/picture"), (Vec2{1, 1}));
    EXPECT_EQ(art.NaturalSize("praise/2"), (Vec2{4, 1}));
}

TEST_F(DrawPassTest, ParticlesDrawWhereTheyWereEmittedAndFadeWithAge) {
    Node* sparkles = root.AddChild("sparkles");
    sparkles->position = {1, 1, 0};
    sparkles->particles = std::make_unique<ParticleEmitter>(*sparkles, system, random);
    ParticleEmitter& emitter = *sparkles->particles;
    emitter.shapeRadius = 0;
    emitter.startSpeed = 0;
    emitter.gravity = 0;
    emitter.startSizeMin = emitter.startSizeMax = 0.2f;
    emitter.startColor = Color{1, 0.8f, 0.2f, 1};
    emitter.Emit(3);
    sparkles->position = {-2, 0, 0}; // moving the emitter leaves its particles behind
    system.Update(emitter.Particles()[0].lifetime / 2);
    Build();

    ASSERT_EQ(list.Size(), 3u);
    for (const DrawCommand& c : list.Commands()) {
        EXPECT_EQ(c.kind, DrawKind::Particle);
        EXPECT_NEAR(c.center.x, 370, 1e-3);
        EXPECT_NEAR(c.center.y, 380, 1e-3);
        EXPECT_NEAR(c.size.x, 20, 1e-3);
        EXPECT_LT(c.color.a, 1);
        EXPECT_GT(c.color.a, 0);
    }
    system.Update(10);
    Build();
    EXPECT_EQ(list.Size(), 0u);
}

namespace {
// Every letter half its font size wide; counts the lines it is asked about.
class CountingMeasure final : public ITextMeasure {
public:
    float LineWidth(std::string_view line, float fontPixels) override {
        ++calls;
        return static_cast<float>(line.size()) * fontPixels / 2;
    }
    bool Missing(std::string_view) override { return false; }
    int calls = 0;
};
} // namespace

// A text with a box is drawn fitted to it; a text that stands still is measured once, and
// one that changes is fitted again.
TEST_F(DrawPassTest, BoxedTextsAreFittedOnceUntilTheyChange) {
    CountingMeasure measure;
    pass.measure = &measure;
    Node* tip = root.AddChild("tip");
    tip->text = Text{"FIND THE WORDS", 0.2f}; // 20 px letters, 10 px wide
    tip->text->boxWidth = 1.0f;               // 100 px: two lines of FIND THE / WORDS
    Build();
    ASSERT_EQ(list.Size(), 1u);
    EXPECT_EQ(list[0].text, "FIND THE\nWORDS");
    EXPECT_FLOAT_EQ(list[0].fontPixels, 20);
    const int measured = measure.calls;
    EXPECT_GT(measured, 0);

    Build();
    EXPECT_EQ(list[0].text, "FIND THE\nWORDS");
    EXPECT_EQ(measure.calls, measured);

    tip->text->text = "FIT";
    Build();
    EXPECT_EQ(list[0].text, "FIT");
    EXPECT_GT(measure.calls, measured);

    const int refitted = measure.calls;
    pass.ForgetFits();
    Build();
    EXPECT_EQ(list[0].text, "FIT");
    EXPECT_GT(measure.calls, refitted);
}

// A label given more lines wraps onto them at its own size; with the usual two it shrinks
// instead, and a change of its lines is fitted again.
TEST_F(DrawPassTest, ABoxedTextWrapsOntoTheLinesItIsGivenBeforeItShrinks) {
    CountingMeasure measure;
    pass.measure = &measure;
    Node* label = root.AddChild("definition");
    label->text = Text{"ONE TWO SIX TEN", 0.2f}; // 20 px letters, 10 px wide
    label->text->boxWidth = 0.4f;                // 40 px: one word a line at 20 px
    label->text->maxLines = 4;
    Build();
    ASSERT_EQ(list.Size(), 1u);
    EXPECT_EQ(list[0].text, "ONE\nTWO\nSIX\nTEN");
    EXPECT_FLOAT_EQ(list[0].fontPixels, 20);

    label->text->maxLines = 2;
    Build();
    EXPECT_EQ(list[0].text, "ONE TWO\nSIX TEN");
    EXPECT_LT(list[0].fontPixels, 20);
}
