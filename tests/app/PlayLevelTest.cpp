#include "app/Game.h"
#include "app/ScriptRunner.h"
#include "board/BlockWord.h"
#include "board/BoardController.h"
#include "board/CharObject.h"
#include "platform/MemoryKeyValueStore.h"
#include "support/Dumps.h"
#include "support/FixturePack.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {
nlohmann::json LastDump(const std::string& output) {
    return LastDumpIn(output);
}

// One level of CAT and ACT, opened on the board, not the first run.
Game::Setup CatAndAct() {
    Game::Setup setup;
    setup.store = std::make_unique<MemoryKeyValueStore>();
    setup.store->SetInt("fop", 1);
    setup.levels.data.push_back(WordLevel{{"CAT", "ACT"}, {}, {}});
    setup.openLevel = 1;
    return setup;
}
} // namespace

// Plays levels of the fixture pack through the runner, as a player would: the first, a
// middling one and one of ten answers.
TEST(PlayLevel, SpellingEveryAnswerOfALevelFindsEverySlot) {
    for (int level : {1, 12, 46}) {
        SCOPED_TRACE(level);
        Game::Setup setup;
        setup.store = std::make_unique<MemoryKeyValueStore>();
        setup.store->SetInt("fop", 1); // not the first run: no guide over the board
        setup.levels = FixturePack();
        const std::vector<std::string> answers =
            setup.levels.data.at(static_cast<std::size_t>(level - 1)).stringData;
        Game game(std::move(setup));
        game.OpenBoard(level);
        std::ostringstream out;
        ScriptRunner runner(game, out);

        std::string script = "wait 1\ndump\n"; // the board panel fades in
        for (const std::string& word : answers) {
            script += "spell " + word + "\n";
        }
        script += "wait 1.5\ndump\n";
        std::istringstream in(script);
        runner.Run(in, "play");

        // Every answer found wins: the board hands the pointer back and moves on a level.
        const nlohmann::json dump = LastDump(out.str());
        EXPECT_EQ(dump["level"], level + 1);
        EXPECT_EQ(dump["store"]["lv" + std::to_string(level)], 1);
        EXPECT_EQ(dump["popups"], nlohmann::json::array({2}));
        ASSERT_EQ(dump["slots"].size(), answers.size());
        for (std::size_t k = 0; k < answers.size(); ++k) {
            EXPECT_EQ(dump["slots"][k]["word"], answers[k]);
            EXPECT_EQ(dump["slots"][k]["found"], true);
            EXPECT_EQ(dump["slots"][k]["shown"], answers[k]);
        }
        EXPECT_EQ(dump["combo"], static_cast<int>(answers.size()));
        EXPECT_EQ(dump["preview"], "");
        EXPECT_EQ(dump["receiver"], false);
    }
}

TEST(PlayLevel, AWordTheWheelCannotSpellStopsTheRun) {
    Game game(CatAndAct());
    std::ostringstream out;
    ScriptRunner runner(game, out);
    std::istringstream in("wait 1\nspell CAT\nspell CATT\n");
    try {
        runner.Run(in, "play");
        FAIL() << "CATT was spelled";
    } catch (const ScriptError& error) {
        EXPECT_STREQ(error.what(), "play:3: cannot spell 'CATT' with the wheel");
    }
    EXPECT_TRUE(game.board().blockWords[0]->isMatch);
}

// Level 5 of the fixture pack: answers PUS, SUP, UPS and the coin word PUSS, bonus word SUPS.
TEST(PlayLevel, BonusWordsTheCoinWordAndHintsThroughTheRunner) {
    Game::Setup setup;
    setup.store = std::make_unique<MemoryKeyValueStore>();
    setup.store->SetInt("fop", 1);
    setup.store->SetInt("kk", 200);
    setup.recordSounds = true;
    setup.levels = FixturePack();
    ASSERT_EQ(setup.levels.data.at(4).stringData,
              (std::vector<std::string>{"PUS", "SUP", "UPS", "PUSS"}));
    setup.openLevel = 5;
    Game game(std::move(setup));
    std::ostringstream out;
    ScriptRunner runner(game, out);
    auto run = [&](const std::string& script) {
        std::istringstream in(script);
        runner.Run(in, "play");
        return LastDump(out.str());
    };

    nlohmann::json dump = run("wait 1\ndump\n"); // the board panel fades in
    EXPECT_EQ(dump["coins"], 200);
    EXPECT_EQ(dump["bonus"], nlohmann::json::array());
    EXPECT_EQ(game.board().txtcoins->text->text, "200");

    dump = run("spell SUPS\nspell PUSS\nspell SUPS\nwait 0.5\ndump\n");
    EXPECT_EQ(dump["coins"], 240);
    EXPECT_EQ(dump["bonus"], (nlohmann::json{"SUPS"}));
    EXPECT_EQ(dump["slots"][3]["found"], true);
    EXPECT_EQ(game.board().txtcoins->text->text, "240");

    dump = run("click hint\nclick hint\nclick hint\nwait 0.5\ndump\n");
    EXPECT_EQ(dump["coins"], 40); // the third hint finds too few coins
    EXPECT_EQ(dump["slots"][0]["shown"], "P__");
    EXPECT_EQ(dump["slots"][1]["shown"], "S__");
    EXPECT_EQ(dump["slots"][2]["shown"], "___");
    const auto sounds = dump["sounds"].get<std::vector<int>>();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 1), 3); // every press sounds
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 11), 2);
    // The third hint, short of coins, offers a free one for a video instead.
    EXPECT_EQ(dump["popups"], nlohmann::json::array({3}));
    run("click free/close\nwait 0.5\n");

    const nlohmann::json before = dump["wheel"];
    dump = run("click shuffle\nwait 0.3\ndump\n");
    ASSERT_EQ(dump["wheel"].size(), before.size());
    EXPECT_NE(dump["wheel"], before);
    // Pairs swap places: every tile ends on a place a tile held before.
    for (const auto& tile : dump["wheel"]) {
        const bool onAPlace =
            std::any_of(before.begin(), before.end(), [&](const nlohmann::json& place) {
                return std::abs(place["x"].get<double>() - tile["x"].get<double>()) < 1e-4 &&
                       std::abs(place["y"].get<double>() - tile["y"].get<double>()) < 1e-4;
            });
        EXPECT_TRUE(onAPlace);
    }

    // Played again: the bonus word is remembered and the paid coin word is plain.
    game.OpenBoard(5);
    dump = run("wait 1\nspell SUPS\ndump\n");
    EXPECT_EQ(dump["bonus"], (nlohmann::json{"SUPS"}));
    EXPECT_EQ(dump["coins"], 40);
    EXPECT_EQ(dump["tip"], "You've already discovered this bonus word!");
    for (const CharObject* cell : game.board().blockWords.back()->charObjects) {
        EXPECT_FALSE(cell->IsBonusCoins());
    }
}

// The press decides who owns the drag: begun on a button beside the wheel, it stays the
// button's even across the letters; begun on a letter, it spells.
TEST(PlayLevel, ADragBegunOnAButtonCollectsNoLetters) {
    Game game(CatAndAct());
    std::ostringstream out;
    ScriptRunner runner(game, out);
    auto run = [&](const std::string& script) {
        std::istringstream in(script);
        runner.Run(in, "play");
        return LastDump(out.str());
    };
    run("wait 1\ndump");

    auto at = [](Vec2 world) { return std::to_string(world.x) + " " + std::to_string(world.y); };
    const Node* shuffle = game.controls().Find("shuffle")->node;
    std::string drag = "down " + at(shuffle->WorldPosition()) + "\n";
    for (char16_t letter : {u'C', u'A', u'T'}) {
        for (const CharObject* tile : game.board().selectableChars) {
            if (tile->data == letter) {
                drag += "move " + at(tile->node->WorldPosition()) + "\nframes 2\n";
                break;
            }
        }
    }
    nlohmann::json dump = run(drag + "dump");
    EXPECT_EQ(dump["preview"], "");
    EXPECT_EQ(dump["receiver"], true);
    dump = run("up\nwait 0.5\ndump");
    EXPECT_EQ(dump["slots"][0]["found"], false);
    EXPECT_EQ(dump["slots"][1]["found"], false);

    dump = run("spell CAT\ndump");
    EXPECT_EQ(dump["slots"][0]["found"], true);
}
