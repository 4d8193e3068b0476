// The shell's popups drawn by the real renderer on SDL's dummy driver; the frames are saved
// under the build folder's screenshots/ for a look.
#include "app/Game.h"
#include "app/ScriptRunner.h"
#include "app/UiLayout.h"
#include "platform/Dropdown.h"
#include "platform/MemoryKeyValueStore.h"
#include "support/Offscreen.h"
#include "ui/UI.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {
// The three weights add up to 1000, so a grey keeps its own value: r = g = b = 200 gives 200. The
// thresholds below can therefore be read as channel values.
int Luma(Rgba p) {
    return (p.r * 299 + p.g * 587 + p.b * 114) / 1000;
}
} // namespace

TEST(PopupLooks, EachPopupShowsItsCardOverTheDimmedScreen) {
    Game::Setup setup;
    setup.store = std::make_unique<MemoryKeyValueStore>();
    Game game(std::move(setup));
    std::ostringstream out;
    ScriptRunner runner(game, out);
    auto run = [&](const std::string& script) {
        std::istringstream in(script);
        runner.Run(in, "looks");
    };
    Offscreen screen(540, 960);
    run("wait 0.6");
    screen.Draw(game.runtime().root);
    const Vec2 corner{-2.55f, -4.65f};
    // Measured before the loop shows its first popup, as the reference for all of them. The same
    // world point is read again under each popup, so a lower value there comes from what was laid
    // over it.
    const int open = Luma(screen.AtWorld(corner.x, corner.y));

    UiLayout& layout = game.ui();
    for (int k = 0; k < PopupCount; ++k) {
        SCOPED_TRACE("popup " + std::to_string(k));
        UI::ShowPopup(k);
        run("wait 0.5");
        screen.Draw(game.runtime().root);
        screen.Save("popup-" + std::to_string(k));
        EXPECT_LT(Luma(screen.AtWorld(corner.x, corner.y)), open) << "the shield dims the screen";
        // A point of the card clear of its contents, just above its bottom edge.
        const Node* card = layout.popups[static_cast<std::size_t>(k)]->node->FindChild("panel");
        // Half the sprite's height down from the card's centre, then 0.08 back up: for a card 4
        // units high, 1.92 below the centre. The sum takes the panel to be drawn unscaled, with
        // its position at its middle.
        const Vec2 at = card->WorldPosition() + Vec2{0, -card->sprite->size.y / 2 + 0.08f};
        EXPECT_GT(Luma(screen.AtWorld(at.x, at.y)), 200) << "the white card";
        layout.popups[static_cast<std::size_t>(k)]->isBackable = true;
        UI::ShowPopup(k);
        run("wait 0.5");
    }

    UI::ShowPopup(PopupId::Guide);
    run("wait 0.5");
    for (int page = 0; page < 4; ++page) {
        screen.Draw(game.runtime().root);
        // Saved before the click, so guide-page-0 is the page the guide opens on. The click after
        // the fourth picture leads to nothing that is saved.
        screen.Save("guide-page-" + std::to_string(page));
        run("click guide/next");
    }

    run("click guide/close\nwait 0.5");
    UI::ShowPopup(PopupId::Settings);
    run("wait 0.5");
    const Vec2 caption = layout.settings.language->node->WorldPosition();
    // The script takes the press in world units, so the caption's position goes in unconverted.
    // Without the release the press would not be a whole tap.
    run("down " + std::to_string(caption.x) + " " + std::to_string(caption.y) + "\nup");
    ASSERT_TRUE(layout.settings.language->IsExpanded());
    screen.Draw(game.runtime().root);
    screen.Save("settings-languages");
}

TEST(PopupLooks, TheSettingsTogglesShowTheirSwitchAndTheCaptionItsLanguage) {
    Game::Setup setup;
    setup.store = std::make_unique<MemoryKeyValueStore>();
    setup.store->SetInt("fop", 1); // no guide over the board
    setup.openLevel = 1;
    Game game(std::move(setup));
    std::ostringstream out;
    ScriptRunner runner(game, out);
    auto run = [&](const std::string& script) {
        std::istringstream in(script);
        runner.Run(in, "looks");
    };
    Offscreen screen(540, 960);
    UiLayout& layout = game.ui();
    // The pixels of a square around a node's centre, as drawn.
    auto patch = [&](const Node* node) {
        const Vec2 at = screen.camera.WorldToScreen(node->WorldPosition());
        std::vector<int> lumas;
        // 51 by 51 pixels, 2601 values row by row. Two patches are equal only when each pixel has
        // the same brightness, so the comparisons below need the node to stay in place between the
        // two draws.
        for (int y = -25; y <= 25; ++y) {
            for (int x = -25; x <= 25; ++x) {
                lumas.push_back(
                    Luma(screen.At(static_cast<int>(at.x) + x, static_cast<int>(at.y) + y)));
            }
        }
        return lumas;
    };

    run("wait 1.1\nclick settings\nwait 0.5");
    screen.Draw(game.runtime().root);
    screen.Save("settings-on");
    // The patches read the last drawn frame, so all three are taken after this draw and before the
    // clicks change anything.
    const auto soundOn = patch(layout.settings.sound->node);
    const auto musicOn = patch(layout.settings.music->node);
    const auto english = patch(layout.settings.language->node);

    run("click settings/sound\nclick settings/music\nclick settings/language/4");
    screen.Draw(game.runtime().root);
    screen.Save("settings-off");
    // These only prove that the picture changed; which language was chosen is settled by the text
    // compared last.
    EXPECT_NE(patch(layout.settings.sound->node), soundOn);
    EXPECT_NE(patch(layout.settings.music->node), musicOn);
    EXPECT_NE(patch(layout.settings.language->node), english);
    EXPECT_EQ(layout.settings.language->node->text->text, "日本語");
}
