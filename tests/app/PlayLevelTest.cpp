#include "app/Game.h"
#include "app/ScriptRunner.h"
#include "board/BlockWord.h"
#include "board/BoardController.h"
#include "content/LevelFile.h"
#include "platform/MemoryKeyValueStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {
nlohmann::json LastDump(const std::string& output) {
    std::string line, last;
    std::istringstream lines(output);
    while (std::getline(lines, line)) {
        last = line;
    }
    return nlohmann::json::parse(last);
}
} // namespace

// Plays real levels of the shipped pack through the runner, as a player would.
TEST(PlayLevel, SpellingEveryAnswerOfAShippedLevelFindsEverySlot) {
    for (int level : {1, 12, 160}) {
        SCOPED_TRACE(level);
        Game::Setup setup;
        setup.store = std::make_unique<MemoryKeyValueStore>();
        setup.levels = LevelFile::Load(std::string(LW_SOURCE_DIR) + "/assets/levels.json");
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

        const nlohmann::json dump = LastDump(out.str());
        EXPECT_EQ(dump["level"], level);
        ASSERT_EQ(dump["slots"].size(), answers.size());
        for (std::size_t k = 0; k < answers.size(); ++k) {
            EXPECT_EQ(dump["slots"][k]["word"], answers[k]);
            EXPECT_EQ(dump["slots"][k]["found"], true);
            EXPECT_EQ(dump["slots"][k]["shown"], answers[k]);
        }
        EXPECT_EQ(dump["combo"], static_cast<int>(answers.size()));
        EXPECT_EQ(dump["preview"], "");
        EXPECT_EQ(dump["receiver"], true);
    }
}

TEST(PlayLevel, AWordTheWheelCannotSpellStopsTheRun) {
    Game::Setup setup;
    setup.store = std::make_unique<MemoryKeyValueStore>();
    setup.levels.data.push_back(WordLevel{{"CAT", "ACT"}, {}, {}});
    setup.openLevel = 1;
    Game game(std::move(setup));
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
