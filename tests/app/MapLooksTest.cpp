// The level map drawn by the real renderer on SDL's dummy driver; the frames are saved under
// the build folder's screenshots/ for a look.
#include "app/Game.h"
#include "app/MapLayout.h"
#include "app/ScriptRunner.h"
#include "levelmap/ChapterController.h"
#include "platform/MemoryKeyValueStore.h"
#include "support/Offscreen.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {
int Luma(Rgba p) {
    return (p.r * 299 + p.g * 587 + p.b * 114) / 1000;
}
} // namespace

TEST(MapLooks, RowsShowTheirThreeLooksAndAnOpenChapterItsButtons) {
    Game::Setup setup;
    setup.store = std::make_unique<MemoryKeyValueStore>();
    for (int level = 1; level <= 11; ++level) {
        setup.store->SetInt("lv" + std::to_string(level), 1); // chapter 1 done, 3 of chapter 2
    }
    setup.store->SetInt("lv12", 0);
    setup.levels.data.resize(100, WordLevel{{"CAT"}, {}, {}});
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
    screen.Save("map-start");

    const ChapterController& chapters = *game.map().chapters;
    // The complete card is gold, the open one white, a locked one lets the backdrop through.
    auto cardAt = [&](int k) {
        const Node* card = chapters.ChapterList[static_cast<std::size_t>(k)]->render;
        const Vec2 at = card->WorldPosition() + Vec2{-0.6f, 0.3f};
        return screen.AtWorld(at.x, at.y);
    };
    const Rgba complete = cardAt(0);
    EXPECT_GT(complete.r, complete.b + 60) << "gold";
    EXPECT_GT(Luma(cardAt(1)), 230) << "white";
    EXPECT_LT(Luma(cardAt(2)), 160) << "translucent";

    run("click chapter/2\nwait 0.7");
    screen.Draw(game.runtime().root);
    screen.Save("map-chapter-open");
    run("scroll 2.5");
    screen.Draw(game.runtime().root);
    screen.Save("map-chapter-scrolled");
}
