/*
 * Plays a whole game from launch without a window and checks what the player would see and what
 * the store keeps. Each test starts with Launch, which builds a Game on an in-memory store and the
 * fixture pack, plus a ScriptRunner bound to that game; Run and Play use both pointers, so they
 * need a Launch before them. A script goes in through Run, the runner prints into one shared
 * stream, and the last dump in it comes back as JSON. Where the dump does not tell enough, tests
 * reach into the game's board and UI directly.
 */
#include "app/Game.h"
#include "app/ScriptRunner.h"
#include "app/UiLayout.h"
#include "board/BoardController.h"
#include "platform/HeadlessAppServices.h"
#include "platform/MemoryKeyValueStore.h"
#include "support/Dumps.h"
#include "support/FixturePack.h"
#include "ui/UI.h"

#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {
// A whole game on the fixture pack, played through the runner from launch.
class GameLoop : public ::testing::Test {
protected:
    // `prepare` writes to the store before the Game takes it over, so the game starts on those
    // values as if an earlier run had left them. A test may launch again, which gives it a fresh
    // store and game.
    void Launch(std::function<void(IKeyValueStore&)> prepare = {}) {
        // The runner refers to the game, so it goes first.
        runner.reset();
        game.reset(); // one game at a time: each sets the controllers' static instances
        Game::Setup setup;
        setup.store = std::make_unique<MemoryKeyValueStore>();
        if (prepare) {
            prepare(*setup.store);
        }
        setup.levels = FixturePack();
        setup.recordSounds = true;
        game = std::make_unique<Game>(std::move(setup));
        runner = std::make_unique<ScriptRunner>(*game, out);
    }

    // The added newline ends a script's last line, so callers may leave it off, and an empty
    // script is simply a dump. The stream is not cleared between runs, hence the last dump is the
    // one wanted.
    nlohmann::json Run(const std::string& script) {
        std::istringstream in(script + "\ndump\n");
        runner->Run(in, "game");
        return LastDumpIn(out.str());
    }

    // Levels count from 1 and the pack from 0: level 1 reads data[0]. A level outside the pack
    // throws from at().
    std::string LastAnswer(int level) {
        return FixturePack().data.at(static_cast<std::size_t>(level - 1)).stringData.back();
    }
    // The second's wait lets the board panel come in before a test acts on it.
    void Play(int level) {
        game->OpenBoard(level);
        Run("wait 1");
    }
    // The mark a first start leaves behind; with it set, the guide does not open over the board
    // and the popup lists start empty.
    static void NotFirstRun(IKeyValueStore& store) { store.SetInt("fop", 1); }

    std::ostringstream out;
    std::unique_ptr<Game> game;
    // Declared after the stream and the game it refers to, so it is destroyed before them.
    std::unique_ptr<ScriptRunner> runner;
};
} // namespace

TEST_F(GameLoop, AFreshInstallPlaysLevelOneToTheWinAndGoesOnToLevelTwo) {
    Launch();
    nlohmann::json dump = Run("wait 0.6");
    EXPECT_EQ(dump["panel"], 0);

    Play(1);
    dump = Run("");
    EXPECT_EQ(dump["panel"], 1);
    EXPECT_EQ(dump["popups"], nlohmann::json::array({4})); // the guide on the first start
    EXPECT_EQ(dump["store"]["fop"], 1);
    // The guide has to go before the board is played. The `true` holds back the last answer, so
    // the board still takes input and the next step can time the win.
    dump = Run("click guide/close\nwait 0.5\n" + SpellAnswers(1, true));
    EXPECT_EQ(dump["receiver"], true);

    // The last find wins at once; the popup follows 0.75 s later.
    dump = Run("spell " + LastAnswer(1) + "\nwait 0.3"); // 0.2 s of the spell, then 0.3
    EXPECT_EQ(dump["receiver"], false);
    EXPECT_EQ(dump["store"]["lv1"], 1);
    // 0 stands for a level opened but not yet passed. The win itself writes this and lastlevel,
    // before the player presses next.
    EXPECT_EQ(dump["store"]["lv2"], 0);
    EXPECT_EQ(dump["store"]["lastlevel"], 2);
    EXPECT_EQ(dump["level"], 2);
    EXPECT_EQ(dump["popups"], nlohmann::json::array());
    EXPECT_EQ(dump["events"],
              nlohmann::json::array({{{"event", "Play"}, {"params", {{"Level", 2}}}}}));
    EXPECT_NE(std::find(dump["sounds"].begin(), dump["sounds"].end(), 12), dump["sounds"].end());
    Node* winNode = game->ui().popups[2]->node;
    // 0.5 s after the find, short of the popup's 0.75 s; the next wait brings it to 0.8 s.
    EXPECT_FALSE(winNode->active);
    Run("wait 0.3");
    EXPECT_TRUE(winNode->active); // on its way in from 0.75 s
    dump = Run("wait 0.5");
    EXPECT_EQ(dump["popups"], nlohmann::json::array({2}));
    const auto& markers = game->ui().win.markers;
    EXPECT_EQ(markers[0]->sprite->image, game->ui().win.markerSprites[1]); // level 1 passed
    EXPECT_EQ(markers[1]->sprite->image, game->ui().win.markerSprites[0]);

    dump = Run("click win/next\nwait 1.2");
    EXPECT_EQ(dump["panel"], 1);
    EXPECT_EQ(dump["popups"], nlohmann::json::array());
    EXPECT_EQ(dump["level"], 2);
    EXPECT_EQ(dump["receiver"], true);
    // One slot per answer of level 2 shows that the board was rebuilt, not just renumbered.
    EXPECT_EQ(dump["slots"].size(), FixturePack().data[1].stringData.size());
    EXPECT_EQ(dump["slots"][0]["found"], false);
}

TEST_F(GameLoop, TheChapterRewardIsPaidOnceAndTheLastLevelReplays) {
    Launch(NotFirstRun);
    Play(16);
    nlohmann::json dump = Run(SpellAnswers(16) + "wait 1");
    const int afterFirst = dump["coins"];
    EXPECT_EQ(afterFirst, 500); // answers alone pay nothing else on level 16
    EXPECT_EQ(dump["store"]["rw16"], 1);

    Play(16);
    dump = Run(SpellAnswers(16) + "wait 1");
    EXPECT_EQ(dump["coins"], afterFirst); // no second reward

    // Level 12 lies inside a chapter, unlike 16, so its win neither pays nor leaves a reward mark.
    Play(12);
    dump = Run(SpellAnswers(12) + "wait 1");
    EXPECT_EQ(dump["coins"], afterFirst);
    EXPECT_FALSE(dump["store"].contains("rw12"));

    const int last = static_cast<int>(FixturePack().data.size());
    Play(last);
    dump = Run(SpellAnswers(last) + "wait 1");
    EXPECT_EQ(dump["store"]["lv" + std::to_string(last)], 1);
    // No level follows the last one, so lastlevel stays on it and next opens the same level again
    // with empty slots.
    EXPECT_EQ(dump["store"]["lastlevel"], last);
    EXPECT_EQ(dump["level"], last);
    dump = Run("wait 0.5\nclick win/next\nwait 1.2");
    EXPECT_EQ(dump["level"], last);
    EXPECT_EQ(dump["slots"][0]["found"], false);
}

TEST_F(GameLoop, FreeCoinsForAVideoThatLoadsAndNothingForOneThatFails) {
    Launch(NotFirstRun);
    Play(3);
    // The video answers 0.2 s after the request, while the waiting popup still slides in.
    // The offer slides out, then the waiting popup in (0.8 s in all); the video answers after
    // 0.2 s, in the middle of that, and the waiting popup still goes once it is in.
    nlohmann::json dump = Run("click freecoins\nwait 0.6\nclick free/watch\nwait 0.85");
    EXPECT_EQ(dump["popups"], nlohmann::json::array({6}));
    dump = Run("wait 0.5");
    EXPECT_EQ(dump["popups"], nlohmann::json::array());
    EXPECT_EQ(dump["coins"], 0);
    // The video plays for a second and rewards at its end; the coins come 0.5 s later.
    dump = Run("wait 1.5");
    EXPECT_EQ(dump["coins"], 140);
    EXPECT_EQ(dump["tip"], "+140 Coins!");

    // The same game goes on, so the 140 coins already earned must be unchanged after the failure.
    dump = Run("wait 2\nads video fail\nclick freecoins\nwait 0.6\nclick free/watch\nwait 0.85");
    EXPECT_EQ(dump["popups"], nlohmann::json::array({6}));
    dump = Run("wait 0.5");
    EXPECT_EQ(dump["popups"], nlohmann::json::array());
    EXPECT_EQ(dump["tip"], "Unable to load video!");
    EXPECT_EQ(dump["coins"], 140);
}

TEST_F(GameLoop, AHintShortOfCoinsOffersAFreeHintForAVideo) {
    Launch([](IKeyValueStore& store) {
        store.SetInt("fop", 1);
        // One coin short of a hint, which costs 100.
        store.SetInt("kk", 99);
    });
    Play(3);
    nlohmann::json dump = Run("click hint\nwait 0.6");
    EXPECT_EQ(dump["popups"], nlohmann::json::array({3}));
    EXPECT_EQ(dump["coins"], 99);
    EXPECT_EQ(game->ui().freeOffer.des->text->text, "Watch a video to get a free hint!");
    EXPECT_EQ(game->ui().freeOffer.icon->sprite->image, game->ui().freeOffer.iconSprites[1]);
    dump = Run("click free/watch\nwait 3");
    EXPECT_EQ(dump["coins"], 99);
    EXPECT_EQ(dump["tip"], "Hint actived!");
    // Hidden letters are dumped as underscores, so this counts the letters revealed over all
    // slots: one hint shows exactly one.
    int shown = 0;
    for (const auto& slot : dump["slots"]) {
        for (char c : slot["shown"].get<std::string>()) {
            shown += c != '_' ? 1 : 0;
        }
    }
    EXPECT_EQ(shown, 1);
}

TEST_F(GameLoop, SettingsAndFreeCoinsWaitForTheNextLevelAfterAWin) {
    Launch(NotFirstRun);
    Play(2);
    nlohmann::json dump = Run(SpellAnswers(2) + "wait 0.1");
    // Called in the gap between the win and its popup, when nothing is on screen yet to cover the
    // board. The two seconds that follow would bring up either popup had it been let through.
    game->board().SettingClick();
    game->board().GetFreeCoins();
    dump = Run("wait 2");
    EXPECT_EQ(dump["popups"], nlohmann::json::array({2})); // only the win popup
    dump = Run("click win/next\nwait 1.2");
    game->board().SettingClick();
    dump = Run("wait 0.6");
    EXPECT_EQ(dump["popups"], nlohmann::json::array({1}));
}

TEST_F(GameLoop, TheRatingRequestComesAfterSevenWinsWithABannerLoaded) {
    const struct {
        int wins;
        bool banner;
        bool asked;
    } cases[] = {{7, true, true}, {6, true, false}, {7, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.wins << " wins, banner " << c.banner);
        Launch(NotFirstRun);
        // The failure has to be set before the wait below, during which the start-up banner
        // answers.
        if (!c.banner) {
            Run("ads banner fail");
        }
        Run("wait 0.5"); // the start-up banner answers
        for (int level = 1; level <= c.wins; ++level) {
            Play(level);
            Run(SpellAnswers(level) + "wait 1.5");
        }
        // Levels were opened directly until now, so this is the one step to a next level, where
        // the rating is asked for.
        game->board().NextLevel();
        nlohmann::json dump = Run("wait 1.6");
        EXPECT_EQ(dump["popups"] == nlohmann::json::array({7}), c.asked) << dump["popups"];
        // Asking starts the count again from 0; otherwise the wins are kept, so 7 without a banner
        // stays 7.
        EXPECT_EQ(game->board().wincount, c.asked ? 0 : c.wins);
    }
}

TEST_F(GameLoop, TheFirstStartNeverAsksForARating) {
    Launch();
    // More than the seven wins needed, and the banner has loaded, so the first start alone holds
    // the request back.
    game->board().wincount = 9;
    Run("wait 0.5");
    Play(1);
    EXPECT_EQ(Run("wait 0.6")["popups"], nlohmann::json::array({4}));
}

TEST_F(GameLoop, TheBackKeyClosesTheTopPopupOrOpensThePanelsOwn) {
    Launch(NotFirstRun);
    nlohmann::json dump = Run("wait 0.6\nkey back\nwait 0.6");
    EXPECT_EQ(dump["popups"], nlohmann::json::array({0})); // the map's quit popup
    dump = Run("key back\nwait 0.6");
    EXPECT_EQ(dump["popups"], nlohmann::json::array());

    Play(3);
    dump = Run("key back\nwait 0.6");
    EXPECT_EQ(dump["popups"], nlohmann::json::array({1})); // the board's settings
    dump = Run("key back\nwait 0.6");
    EXPECT_EQ(dump["popups"], nlohmann::json::array());
}

TEST_F(GameLoop, RatingOpensTheStorePageOfTheGameAndIsRemembered) {
    Launch(NotFirstRun);
    Play(3);
    // Opened directly to spare seven wins; the static call acts on the game launched last.
    UI::ShowPopup(PopupId::Rate);
    nlohmann::json dump = Run("wait 0.6\nclick rate/rate\nwait 0.6");
    EXPECT_EQ(dump["store"]["rate"], 1);
    EXPECT_EQ(dump["popups"], nlohmann::json::array());
    const auto& links = dynamic_cast<HeadlessAppServices&>(game->appServices()).openedLinks;
    // Stops the test here if no link was opened, as links[0] would then read past the end.
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0], "market://details?id=" + game->appServices().ApplicationIdentifier());
    EXPECT_TRUE(game->board().isRate());
}
