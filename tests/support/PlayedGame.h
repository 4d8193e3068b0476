#pragma once

#include "app/Game.h"
#include "app/ScriptRunner.h"
#include "platform/MemoryKeyValueStore.h"
#include "support/Dumps.h"
#include "support/FixturePack.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

// A game on the fixture pack driven by runner lines: past its first run unless asked, on
// the board of a level or on the map, with what an earlier run left in its store.
class PlayedGame : public ::testing::Test {
protected:
    // `level` 0 leaves the game on the map it opens on.
    void Launch(int level, std::unique_ptr<MemoryKeyValueStore> store = {}, bool firstRun = false,
                std::function<void(Game::Setup&)> prepare = {}) {
        runner.reset();
        game.reset(); // one game at a time: each sets the controllers' static instances
        Game::Setup setup;
        setup.store = store ? std::move(store) : std::make_unique<MemoryKeyValueStore>();
        if (!firstRun) {
            setup.store->SetInt("fop", 1);
        }
        setup.levels = FixturePack();
        setup.recordSounds = true;
        if (prepare) {
            prepare(setup);
        }
        game = std::make_unique<Game>(std::move(setup));
        out.str({});
        runner = std::make_unique<ScriptRunner>(*game, out);
        if (level > 0) {
            game->OpenBoard(level);
        }
        Run("wait 1");
    }
    // Runs the lines and dumps once more: the dump after them.
    nlohmann::json Run(const std::string& script) {
        std::istringstream in(script + "\ndump\n");
        runner->Run(in, "play");
        return LastDumpIn(out.str());
    }
    // One dump after each of `frames` frames.
    std::vector<nlohmann::json> EveryFrame(int frames) {
        std::vector<nlohmann::json> dumps;
        for (int k = 0; k < frames; ++k) {
            dumps.push_back(Run("frames 1"));
        }
        return dumps;
    }
    std::unique_ptr<MemoryKeyValueStore> StoreLeft() {
        return std::make_unique<MemoryKeyValueStore>(
            dynamic_cast<const MemoryKeyValueStore&>(*game->runtime().store));
    }
    // Runner lines typing `word` a key at a time, then Enter.
    static std::string Type(const std::string& word) {
        std::string script;
        for (const char letter : word) {
            script += std::string("key ") + letter + "\n";
        }
        return script + "key enter\n";
    }

    std::ostringstream out;
    std::unique_ptr<Game> game;
    std::unique_ptr<ScriptRunner> runner;
};
