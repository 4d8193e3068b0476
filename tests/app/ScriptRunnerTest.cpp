/*
 * Plays short text scripts through a ScriptRunner into a real Game on an in-memory store, and
 * checks what comes back. Results are read in three ways: from the game's own state, from the JSON
 * that a dump command writes to the output stream, and from the text of a thrown ScriptError. A
 * runner and its game keep their state from one script to the next, so later steps of a test build
 * on earlier ones. The first tests share a fixture, while those that need debug keys or a known
 * level build their own game.
 */
#include "app/ScriptRunner.h"

#include "app/Game.h"
#include "board/InputModule.h"
#include "platform/MemoryKeyValueStore.h"
#include "settings/SoundManger.h"
#include "support/Dumps.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {
// Members are built in the order they are declared, so the stream and the game both exist before
// the runner is handed them, and the runner is destroyed first. Keep that order when adding
// members.
class ScriptRunnerTest : public ::testing::Test {
protected:
    ScriptRunnerTest() : game(MakeSetup()), runner(game, out) {}

    // Static because it runs in the constructor's initializer list, before there is a game.
    // Recording is switched on so that a dump can list the effects played.
    static Game::Setup MakeSetup() {
        Game::Setup setup;
        setup.store = std::make_unique<MemoryKeyValueStore>();
        setup.recordSounds = true;
        return setup;
    }

    // Each call wraps its text in a new stream, so line numbers in errors start again at 1, while
    // the clock and the rest of the game carry on from the call before.
    void Run(const std::string& script) {
        std::istringstream in(script);
        runner.Run(in, "test.script");
    }
    // The stream is not emptied between runs, so it may hold several dumps; the last one is the
    // state after the latest script.
    nlohmann::json LastDump() { return LastDumpIn(out.str()); }

    std::ostringstream out;
    Game game;
    ScriptRunner runner;
};
} // namespace

TEST_F(ScriptRunnerTest, FramesAndWaitRunWholeFramesAtSixtyPerSecond) {
    // Three frames, then 0.1 s at 60 frames a second, which is 6 more: 9 in all. The comment lines
    // and the blank one add none.
    Run("frames 3\n# a comment\n\nwait 0.1 # trailing comment\n");
    EXPECT_EQ(game.runtime().clock.frameCount, 9u);
    // 0.01 s is only 0.6 of a frame, yet it still runs one whole frame, taking the count from 9 to
    // 10.
    Run("wait 0.01");
    EXPECT_EQ(game.runtime().clock.frameCount, 10u);
}

TEST_F(ScriptRunnerTest, DumpShowsTheStoreAndTheAudibleEffectsSinceTheLastDump) {
    // Written straight to the store, past the runner, to show that the dump reads the live store
    // and keeps integers and strings apart.
    game.runtime().store->SetInt("kk", 250);
    game.runtime().store->SetString("stringbn3", "CAT,");
    // The first call is listed as effect 2 and combo(7) as effect 10, in the order they were
    // played.
    SoundManger::PlaySound(2, 1);
    SoundManger::combo(7);
    Run("dump");
    nlohmann::json dump = LastDump();
    EXPECT_EQ(dump["store"]["kk"], 250);
    EXPECT_EQ(dump["store"]["stringbn3"], "CAT,");
    EXPECT_EQ(dump["sounds"], nlohmann::json::array({2, 10}));

    // The empty list proves two things: an effect played while the sound is off is not recorded,
    // and the 2 and 10 already dumped do not come back.
    SoundManger::SoundOff();
    SoundManger::PlaySound(12, 1);
    Run("dump");
    EXPECT_EQ(LastDump()["sounds"], nlohmann::json::array());
}

TEST_F(ScriptRunnerTest, PointerCommandsReachTheInputModuleInWorldUnits) {
    // On the map's header, where no control takes the press from the board's layer.
    Run("down 1 4.5\nmove 1.5 4.5");
    // The state is MOVE because the second command moved the pointer while it was still held down;
    // the position is a float, so it is compared with a tolerance.
    const Vec2 at = game.input().pointerPosition;
    EXPECT_NEAR(at.x, 1.5f, 1e-4);
    EXPECT_NEAR(at.y, 4.5f, 1e-4);
    EXPECT_EQ(game.input().mousestate, MouseState::MOVE);
    Run("up");
    EXPECT_FALSE(game.runtime().input.pointerHeld);
}

TEST_F(ScriptRunnerTest, BadLinesStopTheRunWithTheLineNamed) {
    const std::pair<std::string, std::string> cases[] = {
        {"frames 1\njump 3", "test.script:2: unknown command 'jump'"},
        {"frames x", "test.script:1: 'frames' needs a number, not 'x'"},
        {"frames -1", "test.script:1: 'frames' needs a count of 0 or more"},
        {"wait", "test.script:1: 'wait' takes 1 argument"},
        {"down 1", "test.script:1: 'down' takes 2 arguments"},
        {"key f13", "test.script:1: unknown key 'f13' (a letter a-z, back, escape, backspace, "
                    "enter, space, tab, f1, up, down, left, right, pageup, pagedown, home or "
                    "end)"},
        {"focus maybe", "test.script:1: 'focus' takes lost or gained, not 'maybe'"},
        {"spell CAT", "test.script:1: cannot spell 'CAT': the board is not on screen"},
        {"web maybe", "test.script:1: 'web' takes ok TEXT, fail TEXT or off, not 'maybe'"},
        {"web ok  ", "test.script:1: 'web ok' needs a text: the rest of the line"},
        {"web off now", "test.script:1: 'web off' takes no more arguments"},
    };
    for (const auto& [script, message] : cases) {
        std::istringstream in(script);
        try {
            runner.Run(in, "test.script");
            // A failure that does not return, so the remaining cases are still tried.
            ADD_FAILURE() << "no error for: " << script;
        } catch (const ScriptError& error) {
            EXPECT_EQ(error.what(), message);
        }
    }
}

// Numbers that would overflow the conversion to whole frames, or put the pointer nowhere, stop
// the run before any frame; a day of game time is the longest wait.
TEST_F(ScriptRunnerTest, NumbersOutOfRangeStopTheRunBeforeAnyFrame) {
    // The limits are the same day counted twice: 86400 s at 60 frames a second is 5184000 frames,
    // so 86401 and 5184001 are each just one too many. For wait, a nan is reported as not being 0
    // or more rather than as too long. Messages quote the argument as the script wrote it, such as
    // '1e10'.
    const std::pair<std::string, std::string> cases[] = {
        {"wait inf", "'wait' takes at most 86400 seconds (a day of game time), not 'inf'"},
        {"wait nan", "'wait' needs 0 seconds or more"},
        {"wait -nan", "'wait' needs 0 seconds or more"},
        {"wait 1e10", "'wait' takes at most 86400 seconds (a day of game time), not '1e10'"},
        {"wait 86401", "'wait' takes at most 86400 seconds (a day of game time), not '86401'"},
        {"frames 5184001", "'frames' takes at most 5184000 (a day of game time), not '5184001'"},
        {"scroll 1e30", "'scroll' needs a distance from -1000 to 1000, not '1e30'"},
        {"scroll -inf", "'scroll' needs a distance from -1000 to 1000, not '-inf'"},
        {"scroll nan", "'scroll' needs a distance from -1000 to 1000, not 'nan'"},
        {"move 0 nan", "'move' needs coordinates from -1000 to 1000, not 'nan'"},
        {"down inf 0", "'down' needs coordinates from -1000 to 1000, not 'inf'"},
        {"down 0 -3e38", "'down' needs coordinates from -1000 to 1000, not '-3e38'"},
    };
    for (const auto& [script, message] : cases) {
        std::istringstream in(script);
        try {
            runner.Run(in, "test.script");
            ADD_FAILURE() << "no error for: " << script;
        } catch (const ScriptError& error) {
            EXPECT_EQ(error.what(), "test.script:1: " + message);
        }
        // The cases share one game, so a single frame run by any of them would show here and in
        // every case after it.
        EXPECT_EQ(game.runtime().clock.frameCount, 0u) << script;
    }
}

TEST_F(ScriptRunnerTest, AFrameLimitStopsTheRunAtIt) {
    runner.LimitFrames(5);
    std::istringstream in("frames 3\nwait 1\n");
    try {
        runner.Run(in, "test.script");
        ADD_FAILURE() << "ran past the limit";
    } catch (const ScriptError& error) {
        EXPECT_STREQ(error.what(), "test.script:2: the run passed its limit of 5 frames");
    }
    EXPECT_EQ(game.runtime().clock.frameCount, 5u);
}

// a, b and p are the shell's test keys only in a game made with debug keys; otherwise they
// are letters, and a player typing one opens no popup and turns no layout.
TEST(ScriptRunnerKeys, TestKeysOnlyWithDebugKeys) {
    // The choice is part of the setup, so each pass builds a new game instead of switching an old
    // one.
    for (const bool debugKeys : {false, true}) {
        SCOPED_TRACE(debugKeys ? "with debug keys" : "without debug keys");
        Game::Setup setup;
        setup.store = std::make_unique<MemoryKeyValueStore>();
        setup.debugKeys = debugKeys;
        Game game(std::move(setup));
        std::ostringstream out;
        ScriptRunner runner(game, out);
        // The landscape test layout on the portrait screen shows more of the world's height.
        const float portrait = game.runtime().camera.orthographicSize;
        // The two frames after the key let a changed layout reach the camera before its size is
        // read.
        std::istringstream script("wait 1\nkey b\nframes 2\n");
        runner.Run(script, "test.script");
        if (debugKeys) {
            EXPECT_GT(game.runtime().camera.orthographicSize, portrait * 1.5f);
        } else {
            // Compared exactly, without a tolerance, because nothing should have touched the size.
            EXPECT_EQ(game.runtime().camera.orthographicSize, portrait);
        }

        // With debug keys, these two keys between them bring back the portrait size and open popup
        // 0; without them, neither changes anything. The wait gives the popup time to come in
        // before the dump.
        std::istringstream more("key a\nkey p\nwait 0.6\ndump\n");
        runner.Run(more, "test.script");
        EXPECT_EQ(game.runtime().camera.orthographicSize, portrait);
        EXPECT_EQ(LastDumpIn(out.str())["popups"],
                  debugKeys ? nlohmann::json::array({0}) : nlohmann::json::array());
        // Typed letters must not stay down once their key commands are over, in either mode.
        EXPECT_TRUE(game.runtime().input.lettersDown.empty());
    }
}

namespace {
// A game opened on a one-level pack, past its first-run guide, with a runner on it.
struct OneLevelRun {
    explicit OneLevelRun(std::vector<std::string> answers) : game(Setup(std::move(answers))) {}

    static Game::Setup Setup(std::vector<std::string> answers) {
        Game::Setup setup;
        setup.store = std::make_unique<MemoryKeyValueStore>();
        setup.store->SetInt("fop", 1);
        setup.levels.data.push_back(WordLevel{std::move(answers), {}, {}});
        // Levels are numbered from 1, so this opens the entry just pushed at index 0.
        setup.openLevel = 1;
        return setup;
    }
    // The added newline ends the script's last line before the dump. If a line of the script
    // throws, the dump is not reached and the error goes to the caller.
    nlohmann::json Run(const std::string& script) {
        std::istringstream in(script + "\ndump\n");
        runner.Run(in, "test.script");
        return LastDumpIn(out.str());
    }

    Game game;
    std::ostringstream out;
    ScriptRunner runner{game, out};
};
} // namespace

TEST(ScriptRunnerSpell, SpellsInEitherCase) {
    // Both answers of a level use the same letters, so a wrong match would mark the other slot or
    // none. The answers are in capitals and the spelled words are not: both small forms of sigma
    // have to match the one capital Σ.
    const struct {
        std::vector<std::string> answers;
        std::string spelled;
    } cases[] = {
        {{"CAT", "ACT"}, "cat"},    {{"CAT", "ACT"}, "aCt"}, {{"ГАТА", "АГАТ"}, "агат"}, // Cyrillic
        {{"ΓΑΤΑ", "ΑΓΑΤ"}, "αγατ"},                                                      // Greek
        {{"ÉTÉ", "TÉÉ"}, "été"},                                                         // Latin-1
        {{"ΣΟΣ", "ΟΣΣ"}, "σος"}, // a sigma, medial
        {{"ΣΟΣ", "ΟΣΣ"}, "οσς"}, // and final
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spelled);
        OneLevelRun play(c.answers);
        const nlohmann::json dump = play.Run("wait 1\nspell " + c.spelled);
        int found = 0;
        for (const auto& slot : dump["slots"]) {
            found += slot["found"].get<bool>() ? 1 : 0;
        }
        EXPECT_EQ(found, 1);
    }
}

// On the board the list holds its buttons and one slot/K per answer slot, and nothing of the
// map, which is not on screen.
TEST(ScriptRunnerClick, AnUnknownControlListsTheNamesOfNow) {
    // Two answers give slots 0 and 1, so slot/2 is the first name that does not exist.
    OneLevelRun play({"CAT", "ACT"});
    play.Run("wait 1");
    std::istringstream in("click slot/2");
    try {
        play.runner.Run(in, "test.script");
        ADD_FAILURE() << "no error";
    } catch (const ScriptError& error) {
        const std::string what = error.what();
        // Only the sorted tail of the list is matched, so controls that sort before settings/sound
        // can change freely. The closing bracket pins win/next as the last name.
        EXPECT_NE(
            what.find(
                ", settings/sound, shuffle, slot/0, slot/1, stats, stats/close, translate/close, "
                "translate/retry, win/next)"),
            std::string::npos)
            << what;
        EXPECT_EQ(what.find("level/"), std::string::npos) << what;
        EXPECT_EQ(what.find("chapter/"), std::string::npos) << what;
    }
}

// The tweener's count: small and steady on an idle board, up while a popup comes in, back
// down once it stands.
TEST(ScriptRunnerDump, TweensCountsWhatTheTweenerRuns) {
    OneLevelRun play({"CAT", "ACT"});
    // Taken after a second of play, when the board has settled; the later counts are compared with
    // this one, not with a fixed number.
    const int idle = play.Run("wait 1")["tweens"].get<int>();
    EXPECT_LE(idle, 2);
    EXPECT_EQ(play.Run("wait 1")["tweens"], idle);
    // No wait follows the click, so the dump catches the popup while it is still coming in.
    EXPECT_GT(play.Run("click settings")["tweens"].get<int>(), idle);
    const nlohmann::json shown = play.Run("wait 1");
    EXPECT_EQ(shown["popups"], nlohmann::json::array({1}));
    EXPECT_EQ(shown["tweens"], idle);
}
