#include "UiFixture.h"
#include "ui/GuidePopup.h"
#include "ui/Home.h"
#include "ui/LoadingPopup.h"

namespace {
// A guide of `pages` pictures with three dots, wired as the layout wires it.
struct Guide {
    explicit Guide(Node& root, int pages) {
        for (int k = 0; k < pages; ++k) {
            guide.tuts.push_back(Sprite{"page" + std::to_string(k), {3, 2.0f + k}});
            guide.captions.push_back("line " + std::to_string(k));
        }
        guide.nodeSprites = {Sprite{"dot", {0.2f, 0.2f}}, Sprite{"dot-current", {0.3f, 0.3f}}};
        for (int k = 0; k < 3; ++k) {
            guide.nodes.push_back(root.AddChild("dot" + std::to_string(k)));
        }
        guide.icon = root.AddChild("icon");
        guide.caption = root.AddChild("caption");
        guide.caption->text = Text{};
        guide.previous = root.AddChild("previous");
        guide.next = root.AddChild("next");
    }
    // "P N" for the two controls (P previous on, N next on, - off), then the current dots.
    std::string Shown() const {
        std::string s;
        s += guide.previous->active ? 'P' : '-';
        s += guide.next->active ? 'N' : '-';
        s += ' ';
        for (const Node* dot : guide.nodes) {
            s += dot->sprite->image == "dot-current" ? '*' : '.';
        }
        return s;
    }
    GuidePopup guide;
};
} // namespace

TEST_F(UiFixture, TheGuideShowsOnlyTheControlsThatLeadSomewhere) {
    struct Case {
        int pages;
        int start;
        std::vector<int> clicks;
        std::vector<std::string> shown; // after the opening, then after each click
    };
    const Case cases[] = {
        {3, 0, {+1, +1, +1, -1}, {"-N *..", "PN .*.", "P- ..*", "P- ..*", "PN .*."}},
        {2, 0, {+1, -1, -1}, {"-N *..", "P- .*.", "-N *..", "-N *.."}},
        {3, 7, {}, {"P- ..*"}},
        {1, 0, {+1}, {"-- *..", "-- *.."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pages) + " pages from " + std::to_string(c.start));
        Node holder;
        Guide g(holder, c.pages);
        g.guide.index = c.start;
        g.guide.OnStart();
        std::vector<std::string> shown{g.Shown()};
        for (int click : c.clicks) {
            g.guide.Click(click);
            shown.push_back(g.Shown());
        }
        EXPECT_EQ(shown, c.shown);
        // The page and its line follow the index; pictures bring their own size.
        const auto page = static_cast<std::size_t>(g.guide.index);
        EXPECT_EQ(g.guide.icon->sprite->image, g.guide.tuts[page].image);
        EXPECT_EQ(g.guide.icon->sprite->size, g.guide.tuts[page].size);
        EXPECT_EQ(g.guide.caption->text->text, g.guide.captions[page]);
        EXPECT_EQ(g.guide.nodes[page]->sprite->size, (Vec2{0.3f, 0.3f}));
    }
}

TEST_F(UiFixture, TheSpinnerTurnsClockwiseFromEachShowToTheNextHideAndNeverTwice) {
    LoadingPopup loading(tweener);
    Node* icon = root.AddChild("spinner");
    loading.icon = icon;
    P(6).onShowStart += [&] { loading.OnStart(); };
    P(6).onHideComplete += [&] { loading.OnHide(); };

    UI::ShowPopup(6);
    Frames(80); // 1.25 s
    EXPECT_NEAR(icon->rotation, -90, 0.5f);
    UI::ShowPopup(6);
    Settle();
    const float stopped = icon->rotation;
    Frames(64);
    EXPECT_FLOAT_EQ(icon->rotation, stopped); // keeps the angle it had reached
    EXPECT_FALSE(tweener.IsActive(loading.spinHandle));

    UI::ShowPopup(6);
    Frames(80);
    EXPECT_NEAR(icon->rotation, stopped - 90, 0.5f);
    const std::size_t running = tweener.ActiveCount();
    // Reset with no hide, then shown again: still one spin at one turn per 5 s.
    UI::SetDefaulPopups();
    UI::ShowPopup(6);
    Settle();
    EXPECT_EQ(tweener.ActiveCount(), running); // the spin alone, once the move is over
    const float before = icon->rotation;
    Frames(80);
    EXPECT_NEAR(icon->rotation, before - 90, 0.5f);
}

TEST_F(UiFixture, TheBackKeyOpensThePanelsBackPopupOrClosesTheTopOne) {
    Home home;
    home.backPress = [] { UI::Back(); };
    auto press = [&] {
        ++frame;
        input.BeginFrame();
        input.keysDown.push_back(KeyCode::Back);
        home.BackKey();
        ui.Update();
        tweener.Update(kFrame);
    };
    ui.scenceloadedId = 1;
    press();
    Settle();
    EXPECT_EQ(Stack(), std::vector<int>{1});
    press();
    Settle();
    EXPECT_TRUE(Stack().empty());

    ui.scenceloadedId = 0;
    press();
    Settle();
    EXPECT_EQ(Stack(), std::vector<int>{0});
    Frames(5); // a key held down is not pressed again
    EXPECT_EQ(Stack(), std::vector<int>{0});
}
