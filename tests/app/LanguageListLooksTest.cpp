// The language list drawn by the real renderers at its first opening: every option shows
// its name in its own script, none a blank pill.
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
// Pixels of ink (dark on the light pill) in the middle of an option's pill.
int InkIn(const Offscreen& screen, const Node* option) {
    const Vec2 at = screen.camera.WorldToScreen(option->WorldPosition());
    int ink = 0;
    for (int y = -8; y <= 8; ++y) {
        for (int x = -40; x <= 40; ++x) {
            const Rgba p = screen.At(static_cast<int>(at.x) + x, static_cast<int>(at.y) + y);
            ink += (p.r * 299 + p.g * 587 + p.b * 114) / 1000 < 120 ? 1 : 0;
        }
    }
    return ink;
}

void ExpectEveryNameDrawn(bool openGl) {
    Game::Setup setup;
    setup.store = std::make_unique<MemoryKeyValueStore>();
    setup.store->SetInt("fop", 1);
    Game game(std::move(setup));
    std::ostringstream out;
    ScriptRunner runner(game, out);
    auto run = [&](const std::string& script) {
        std::istringstream in(script);
        runner.Run(in, "languages");
    };
    Offscreen screen(540, 960, openGl);
    if (openGl && !screen.OpenGl()) {
        GTEST_SKIP() << "no OpenGL renderer on this display";
    }
    run("wait 1");
    screen.Draw(game.runtime().root);
    UI::ShowPopup(PopupId::Settings);
    run("wait 0.5\nclick settings/language");
    const Dropdown& list = *game.ui().settings.language;
    ASSERT_TRUE(list.IsExpanded());
    screen.Draw(game.runtime().root);
    screen.Save(openGl ? "languages-first-gl" : "languages-first");
    for (int k = 0; k < static_cast<int>(list.Options().size()); ++k) {
        EXPECT_GT(InkIn(screen, list.OptionNode(k)), 20) << list.Options()[k] << " is blank";
    }
}
} // namespace

TEST(LanguageListLooks, TheFirstOpeningDrawsEveryNameOnTheSoftwareRenderer) {
    ExpectEveryNameDrawn(false);
}

TEST(LanguageListLooks, TheFirstOpeningDrawsEveryNameOnOpenGl) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "no display";
    }
    ExpectEveryNameDrawn(true);
}
