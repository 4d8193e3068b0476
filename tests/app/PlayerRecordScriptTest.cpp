// The player's record through the script runner: its popup from the map, its dump key on
// every panel, its counts over a restart, and the days played over runs on given dates.
#include "app/UiLayout.h"
#include "levelmap/StatsPopup.h"
#include "platform/Node.h"
#include "settings/SoundEffect.h"
#include "support/ChildProcess.h"
#include "support/PlayedGame.h"
#include "support/TempDir.h"

#include <filesystem>
#include <optional>

namespace {
using PlayerRecordScript = PlayedGame;

// Checks the player's counts in the dump's stats and on the popup, against words taken from the
// fixture pack, whose levels are numbered from 1 but stored from 0. The fixture tests run the game
// in this process: Launch starts it over a store, and StoreLeft passes one run's store to the
// next. The last test instead starts the built program once for each date through RunOn, and there
// the shared data directory is what carries the record from run to run.
const WordLevel& Level(int level) {
    return FixturePack().data.at(static_cast<std::size_t>(level - 1));
}

// The streaks are fixed at 0 because the tests using this set no daily keys. The whole object is
// compared, so a missing or extra key in the dump fails too.
nlohmann::json Stats(int levels, int words, int bonus, int hints, int days) {
    return {{"levels", levels}, {"words", words},  {"bonus", bonus}, {"hints", hints},
            {"streak", 0},      {"bestStreak", 0}, {"days", days}};
}

// What a run plays on level 7: two bonus words, a bought hint and every answer.
std::string PlayLevelSeven() {
    // The bonus words and the hint come before the answers, because the last answer wins the level
    // and ends play on it.
    std::string script = "spell " + Level(7).stringBonus.at(0) + "\nspell " +
                         Level(7).stringBonus.at(1) + "\nclick hint\nwait 0.5\n";
    for (const std::string& answer : Level(7).stringData) {
        script += "spell " + answer + "\n";
    }
    return script + "wait 2\n";
}
} // namespace

TEST_F(PlayerRecordScript, TheMapsButtonOpensTheRecordAndEachWayClosesIt) {
    Launch(0);
    nlohmann::json d = Run("wait 0.5");
    ASSERT_EQ(d["panel"], 0);
    EXPECT_TRUE(d["controls"].contains("stats"));
    EXPECT_EQ(d["stats"], Stats(0, 0, 0, 0, 0));
    const struct {
        const char* close;
    } ways[] = {{"click stats/close"}, {"key back"}, {"key escape"}, {"key enter"}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.close);
        d = Run("click stats\nwait 0.6");
        EXPECT_EQ(d["popups"], nlohmann::json::array({ToIndex(PopupId::Stats)}));
        // A dump lists the sounds since the one before it, so the press that closed the popup in
        // the previous round is not counted again.
        EXPECT_EQ(d["sounds"], nlohmann::json::array({static_cast<int>(SoundEffect::Button)}));
        EXPECT_TRUE(d["controls"].contains("stats/close"));
        EXPECT_FALSE(d["controls"].contains("stats")) << "the map is pressable under it";
        EXPECT_EQ(d["clipped"], nlohmann::json::array());
        // On the bare map the back key opens a popup of its own, so the empty list also shows that
        // the key went to the record alone.
        d = Run(std::string(way.close) + "\nwait 0.6");
        EXPECT_EQ(d["popups"], nlohmann::json::array());
        EXPECT_EQ(d["panel"], 0);
    }
}

TEST_F(PlayerRecordScript, CountsALevelsPlayShowsItOnThePopupAndKeepsItOverARestart) {
    // The coins pay for the hint that PlayLevelSeven buys.
    Launch(7, {}, false, [](Game::Setup& setup) { setup.store->SetInt("kk", 300); });
    nlohmann::json d = Run(PlayLevelSeven());
    ASSERT_EQ(d["store"]["lv7"], 1);
    const int answers = static_cast<int>(Level(7).stringData.size());
    // Bonus words have their own count and are not added to the answers found.
    const nlohmann::json played = Stats(1, answers, 2, 1, 1);
    EXPECT_EQ(d["stats"], played) << "on the board's panel too";

    // The new game opens on the map and plays nothing, so the figures it shows can only come from
    // the store.
    Launch(0, StoreLeft());
    d = Run("click stats\nwait 0.6");
    EXPECT_EQ(d["stats"], played);
    const auto& values = game->ui().stats.values;
    // In the popup's order, where the days come before the two streaks. The blank is the answer
    // count, filled in from the pack below; the loop runs to FigureCount, so a new figure needs an
    // entry here.
    const char* shown[] = {"1", "", "2", "1", "1", "0", "0"};
    for (int k = 0; k < StatsPopup::FigureCount; ++k) {
        SCOPED_TRACE(StatsPopup::kNames[static_cast<std::size_t>(k)]);
        const std::string expected = k == StatsPopup::Words ? std::to_string(answers) : shown[k];
        EXPECT_EQ(values[static_cast<std::size_t>(k)]->text->text, expected);
    }
}

TEST_F(PlayerRecordScript, TheDailysKeysGiveTheStreaksOnTheRunsDate) {
    const auto withDaily = [](Game::Setup& setup) {
        setup.store->SetInt("dailylast", CalendarDate::Parse("2026-12-24")->DayNumber());
        setup.store->SetInt("dailystreak", 5);
        setup.store->SetInt("dailybest", 9);
    };
    // The last daily was on the 24th. The streak of 5 still stands on the 25th, when that day's
    // daily can yet be played, and is 0 on the 26th, after a missed day. A clock set back to the
    // 1st leaves it at 5.
    const struct {
        const char* date;
        int streak;
    } days[] = {{"2026-12-24", 5}, {"2026-12-25", 5}, {"2026-12-26", 0}, {"2026-12-01", 5}};
    for (const auto& day : days) {
        SCOPED_TRACE(day.date);
        Launch(0, {}, false, [&](Game::Setup& setup) {
            withDaily(setup);
            setup.date = CalendarDate::Parse(day.date);
        });
        const nlohmann::json d = Run("click stats\nwait 0.6");
        EXPECT_EQ(d["stats"]["streak"], day.streak);
        EXPECT_EQ(d["stats"]["bestStreak"], 9);
        EXPECT_EQ(game->ui().stats.values[StatsPopup::Streak]->text->text,
                  std::to_string(day.streak));
    }
}

namespace {
// One run of the game on `date` over the data left in `dataDir`: the lines, then a dump.
nlohmann::json RunOn(const std::filesystem::path& dataDir, const std::string& date,
                     const std::string& lines) {
    ChildProcess game({(std::filesystem::path(LW_BINARY_DIR) / "app" / "letterwheel").string(),
                       "--headless", "--script", "-", "--data-dir", dataDir.string(), "--levels",
                       FixturePackPath().string(), "--level", "38", "--date", date});
    game.Write("wait 1\n" + lines + "dump\n");
    const std::optional<std::string> line = game.Line();
    // Fatal test assertions need a function returning void, so a run that ends without a dump is
    // reported by throwing.
    if (!line) {
        throw std::runtime_error("the game stopped");
    }
    return nlohmann::json::parse(*line);
}
} // namespace

// Each run finds one more answer of a long level, unless it only looks; the clock goes back
// for one run and comes forward again.
TEST(PlayerRecordDays, CountEachDayPlayedOnceOverRunsOnGivenDates) {
    const TempDir data{"lw-record-days"};
    const std::vector<std::string>& answers = Level(38).stringData;
    // A day counts when an answer is found on a date later than the last one counted: the 20th
    // makes 1, the 22nd 2, the 24th 3 and the next June 4, however long the gap.
    const struct {
        const char* date;
        bool finds;
        int days;
    } runs[] = {
        {"2026-12-20", true, 1}, {"2026-12-20", true, 1},  {"2026-12-22", true, 2},
        {"2026-12-21", true, 2}, // set back: that day was never counted, nor is it now
        {"2026-12-22", true, 2}, {"2026-12-23", false, 2}, // opened, nothing found
        {"2026-12-24", true, 3}, {"2027-06-30", true, 4},
    };
    std::size_t next = 0;
    for (std::size_t k = 0; k < std::size(runs); ++k) {
        SCOPED_TRACE(runs[k].date);
        // The guide shows only in the first run, over the empty directory; in later runs there
        // would be no such button to click.
        std::string lines = k == 0 ? "click guide/close\nwait 0.5\n" : "";
        if (runs[k].finds) {
            // The index moves only when a run finds a word, so it is also the number of answers
            // found so far, which the words count must match even on runs that add no day.
            lines += "spell " + answers.at(next++) + "\n";
        }
        const nlohmann::json d = RunOn(data.path, runs[k].date, lines);
        EXPECT_EQ(d["stats"]["days"], runs[k].days);
        EXPECT_EQ(d["stats"]["words"], static_cast<int>(next));
    }
}
