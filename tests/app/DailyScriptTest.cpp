// The daily puzzle through the runner: the map's entry, the board it opens, its win, and the
// days around it.
#include "app/MapLayout.h"
#include "board/BoardController.h"
#include "content/DailyPool.h"
#include "support/PlayedGame.h"
#include "support/TempDir.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <sys/wait.h>

namespace {
const std::string kPool = LW_SOURCE_DIR "/tests/fixtures/daily.json";

// Gives the expected puzzle straight from the fixture pool, without a game. Each date is looked up
// once, and the reference returned stays good because a std::map does not move its elements as it
// grows. The date must be valid and the pool must have a puzzle for it, since both results are
// dereferenced unchecked.
const WordLevel& PuzzleOf(const std::string& date) {
    static DailyPool pool(kPool);
    static std::map<std::string, WordLevel> seen;
    auto [at, fresh] = seen.try_emplace(date);
    if (fresh) {
        at->second = *pool.PuzzleFor(CalendarDate::Parse(date)->DayNumber());
    }
    return at->second;
}

// Runner lines spelling the answers of a date's puzzle, all or all but the last.
std::string SpellDaily(const std::string& date, bool allButLast = false) {
    const auto& answers = PuzzleOf(date).stringData;
    std::string script;
    // One is added to k, not taken from the unsigned size, which would wrap round on an empty
    // list. With eight answers and allButLast set, k runs from 0 to 6 and the eighth is left for
    // the test to spell.
    for (std::size_t k = 0; k + (allButLast ? 1 : 0) < answers.size(); ++k) {
        script += "spell " + answers[k] + "\n";
    }
    return script;
}

std::vector<std::string> SlotWords(const nlohmann::json& dump) {
    std::vector<std::string> words;
    for (const auto& slot : dump["slots"]) {
        words.push_back(slot["word"]);
    }
    return words;
}

// The whole "daily" object a dump should hold. Tests compare it in one piece, so a missing or
// extra field fails as well as a wrong value.
nlohmann::json Daily(const std::string& date, bool done, int streak) {
    return {{"date", date}, {"done", done}, {"streak", streak}};
}

class DailyScriptTest : public PlayedGame {
protected:
    // Launches the game on a fixed date with the given store and pool. Called again with
    // StoreLeft(), it stands for a restart, on the same day or another, that keeps what the last
    // game saved; the argument is evaluated before the new launch begins.
    void On(const std::string& date, std::unique_ptr<MemoryKeyValueStore> store = {},
            const std::string& pool = kPool) {
        Launch(0, std::move(store), false, [&](Game::Setup& setup) {
            setup.date = CalendarDate::Parse(date);
            setup.dailyPool = pool;
        });
    }
};
} // namespace

TEST_F(DailyScriptTest, TheSameDateGivesTheSamePuzzleOnLevelNoughtWithTheDateAsItsCaption) {
    const struct {
        const char* date;
        std::vector<std::string> answers;
        std::string letters;
        const char* caption;
    } cases[] = {
        {"2026-12-25",
         {"BUG", "BUM", "GUM", "HUB", "HUG", "HUM", "MUG", "HUMBUG"},
         "BGHMUU",
         "Daily \u00b7 Dec 25"},
        // Before 1970 and in the last year the calendar takes: just that day's puzzle.
        {"1969-12-31",
         {"EGG", "PEE", "DEEP", "EDGE", "PEED", "PEGGED"},
         "DEEGGP",
         "Daily \u00b7 Dec 31"},
        {"9999-12-31",
         {"DUN", "INN", "NUN", "WIN", "WIND", "UNWIND"},
         "DINNUW",
         "Daily \u00b7 Dec 31"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        // Each pass is a fresh launch, so the second shows that the puzzle depends on the date and
        // not on anything the first left behind.
        for (int run = 0; run < 2; ++run) {
            On(c.date);
            nlohmann::json d = Run("dump");
            EXPECT_EQ(d["daily"], Daily(c.date, false, 0));
            d = Run("click daily\nwait 1");
            EXPECT_EQ(d["panel"], 1);
            EXPECT_EQ(d["level"], 0);
            EXPECT_EQ(SlotWords(d), c.answers);
            std::string letters;
            for (const auto& tile : d["wheel"]) {
                letters += tile["letter"].get<std::string>();
            }
            // Sorted because only the set of letters is being checked, not where each one sits on
            // the wheel.
            std::sort(letters.begin(), letters.end());
            EXPECT_EQ(letters, c.letters);
            EXPECT_EQ(game->board().txtlevel->text->text, c.caption);
            EXPECT_EQ(d["daily"], Daily(c.date, false, 0)) << "on every panel";
        }
    }
}

TEST_F(DailyScriptTest, ADailyPlayedByKeyboardPaysOnceLeavesThePackAloneAndLeadsBackToTheMap) {
    auto store = std::make_unique<MemoryKeyValueStore>();
    store->SetInt("lastlevel", 5); // a coin-word level: the daily pays none of it
    store->SetInt("lv5", 0);
    On("2026-12-25", std::move(store));
    nlohmann::json d = Run("key down\nkey up");
    EXPECT_EQ(d["focused"], "daily");
    d = Run("key enter\nwait 1");
    EXPECT_EQ(d["panel"], 1);
    nlohmann::json events = nlohmann::json::array();
    for (const std::string& word : PuzzleOf("2026-12-25").stringData) {
        std::string lower = word;
        std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
        d = Run(Type(lower) + "wait 0.3");
        // Events are gathered over all the words and must come to just the one Daily event, so
        // anything else reported while spelling fails the test too.
        events.insert(events.end(), d["events"].begin(), d["events"].end());
    }
    d = Run("wait 1.5");
    EXPECT_EQ(d["popups"], nlohmann::json::array({2}));
    EXPECT_EQ(d["level"], 0);
    // The pay for a streak of one. The sums in this file fit 50 for the first day and 10 more for
    // each further day of the streak: 60 on the second, 80 on the fourth.
    EXPECT_EQ(d["coins"], 50);
    // The event carries the date as the digits of year, month and day, unlike the store's keys,
    // which use the day number.
    EXPECT_EQ(events, nlohmann::json::parse(R"([{"event":"Daily","params":{"Date":20261225}}])"));
    const nlohmann::json& kept = d["store"];
    EXPECT_EQ(kept["lastlevel"], 5);
    // 20812 is 2026-12-25 counted in days from 1970-01-01, so the 26th is 20813 and the 24th is
    // 20811.
    EXPECT_EQ(kept["dailydone20812"], 1);
    EXPECT_EQ(kept["dailylast"], 20812);
    EXPECT_EQ(kept["dailystreak"], 1);
    EXPECT_EQ(kept["dailybest"], 1);
    // The day's found words and cells are dropped once it is won. The last three names end in the
    // daily's level number, 0, and must not appear, so that the daily leaves no per-level records
    // among the pack's.
    for (const char* gone : {"dailyfound20812", "dailycells20812", "lv0", "rw0", "bnw0"}) {
        EXPECT_FALSE(kept.contains(gone)) << gone;
    }
    EXPECT_EQ(d["daily"], Daily("2026-12-25", true, 1));
    // The record counts it as any level won, its answers as words found.
    const auto answers = static_cast<int>(PuzzleOf("2026-12-25").stringData.size());
    EXPECT_EQ(d["stats"], nlohmann::json({{"levels", 1},
                                          {"words", answers},
                                          {"bonus", 0},
                                          {"hints", 0},
                                          {"streak", 1},
                                          {"bestStreak", 1},
                                          {"days", 1}}));
    EXPECT_EQ(game->board().txtlevel->text->text, "Daily \u00b7 Dec 25");
    // Copied now, because the same caption node shows "Level 5" further down and the two sizes are
    // compared there.
    const float dailyCaptionSize = game->board().txtlevel->text->fontSize;

    // The popup's way on is the map, where the entry stays shut for the rest of the day. The
    // won puzzle's interstitial keeps the keys until it closes.
    EXPECT_EQ(Run("wait 1.5")["ad"], "");
    d = Run("key enter\nwait 1");
    EXPECT_EQ(d["panel"], 0);
    d = Run("click daily\nwait 1");
    EXPECT_EQ(d["panel"], 0);
    EXPECT_EQ(d["coins"], 50);
    EXPECT_EQ(d["sounds"], nlohmann::json::array({13}));
    // The pack plays on where it was.
    d = Run("click chapter/1\nwait 0.7\nclick level/5\nwait 1");
    EXPECT_EQ(d["level"], 5);
    EXPECT_EQ(game->board().txtlevel->text->text, "Level 5");
    EXPECT_GT(game->board().txtlevel->text->fontSize, dailyCaptionSize)
        << "the longer caption is drawn smaller, a level's at its own size again";
}

TEST_F(DailyScriptTest, FoundWordsHintsAndBonusWordsComeBackAfterARestartUnderTheDaysOwnKeys) {
    auto store = std::make_unique<MemoryKeyValueStore>();
    store->SetInt("kk", 500);
    On("2026-12-25", std::move(store));
    // Two answers, a bonus word and a hint make the three kinds of progress that must be saved;
    // UGH is not among the day's eight answers.
    Run("click daily\nwait 1\nspell BUG\nspell HUB\nspell UGH\nclick hint\nwait 1.2");
    nlohmann::json d = Run("dump");
    EXPECT_EQ(d["store"]["dailyfound20812"], "BUG,HUB,");
    EXPECT_EQ(d["store"]["dailystringbn20812"], "UGH,");
    EXPECT_TRUE(d["store"].contains("dailycells20812"));
    // The slots are kept whole, so the comparison after the restart covers everything the dump
    // says of them and not just which words were found.
    const nlohmann::json before = d["slots"];

    On("2026-12-25", StoreLeft());
    d = Run("click daily\nwait 1");
    EXPECT_EQ(d["slots"], before);
    EXPECT_EQ(d["bonus"], nlohmann::json::array({"UGH"}));
    // Another day's puzzle starts fresh.
    On("2026-12-26", StoreLeft());
    d = Run("click daily\nwait 1");
    // The earlier day's progress is still in the store here, but under keys ending in 20812, so
    // the 26th must not pick it up.
    for (const auto& slot : d["slots"]) {
        EXPECT_FALSE(slot["found"].get<bool>());
    }
    EXPECT_EQ(d["bonus"], nlohmann::json::array());
}

TEST_F(DailyScriptTest, APuzzleOpenedBeforeMidnightAndWonAfterCountsForItsOwnDate) {
    On("2026-12-25");
    Run("click daily\nwait 1\n" + SpellDaily("2026-12-25", true));
    // Moves the date on while the board stays open, with one answer left to find. The daily state
    // in the dump turns to the 26th at once, while the puzzle in play stays the 25th's.
    game->runtime().calendar.Fix(*CalendarDate::Parse("2026-12-26"));
    nlohmann::json d = Run("dump");
    EXPECT_EQ(d["daily"], Daily("2026-12-26", false, 0));
    // The one answer SpellDaily() left out, so this word completes the puzzle.
    d = Run("spell " + PuzzleOf("2026-12-25").stringData.back() + "\nwait 1.5");
    EXPECT_EQ(d["popups"], nlohmann::json::array({2}));
    EXPECT_EQ(d["store"]["dailydone20812"], 1);
    EXPECT_FALSE(d["store"].contains("dailydone20813"));
    EXPECT_EQ(d["events"][0]["params"]["Date"], 20261225);
    // Yesterday's win keeps today's streak going; only today's puzzle opens now.
    EXPECT_EQ(d["daily"], Daily("2026-12-26", false, 1));
    d = Run("click win/next\nwait 1");
    // The map left open past the next midnight turns to that day by itself.
    const Node* status = game->map().dailyRoot->FindChild("card")->FindChild("status");
    EXPECT_EQ(status->text->text.rfind("Sat, Dec 26", 0), 0u) << status->text->text;
    game->runtime().calendar.Fix(*CalendarDate::Parse("2026-12-27"));
    Run("frames 1");
    EXPECT_EQ(status->text->text.rfind("Sun, Dec 27", 0), 0u) << status->text->text;
    // Set back again, so the entry must follow the calendar backwards too and open the 26th's
    // puzzle, not the 27th's shown a moment ago.
    game->runtime().calendar.Fix(*CalendarDate::Parse("2026-12-26"));
    d = Run("click daily\nwait 1");
    EXPECT_EQ(SlotWords(d), PuzzleOf("2026-12-26").stringData);
}

TEST_F(DailyScriptTest, AClockSetBackShowsTheStreakKeptAndPaysNoDayTwice) {
    auto store = std::make_unique<MemoryKeyValueStore>();
    // The 25th, 26th and 27th are already won, with the last win on the 27th, so a launch on the
    // 26th or the 24th is a clock set back.
    for (const int day : {20812, 20813, 20814}) {
        store->SetInt("dailydone" + std::to_string(day), 1);
    }
    store->SetInt("dailylast", 20814);
    store->SetInt("dailystreak", 3);
    store->SetInt("dailybest", 3);
    On("2026-12-26", std::move(store));
    nlohmann::json d = Run("click daily\nwait 1");
    EXPECT_EQ(d["panel"], 0) << "a day done stays shut";
    EXPECT_EQ(d["daily"], Daily("2026-12-26", true, 3));

    // The 24th was never won, so it opens and pays, but only the 50 of a first day. A win earlier
    // than the last one kept must leave both that date and the streak of 3 as they are.
    On("2026-12-24", StoreLeft());
    d = Run("click daily\nwait 1\n" + SpellDaily("2026-12-24") + "wait 1.5");
    EXPECT_EQ(d["coins"], 50);
    EXPECT_EQ(d["store"]["dailylast"], 20814);
    EXPECT_EQ(d["store"]["dailystreak"], 3);

    // The clock put right: the streak pays on.
    On("2026-12-28", StoreLeft());
    d = Run("click daily\nwait 1\n" + SpellDaily("2026-12-28") + "wait 1.5");
    EXPECT_EQ(d["coins"], 50 + 80);
    EXPECT_EQ(d["daily"], Daily("2026-12-28", true, 4));
}

TEST_F(DailyScriptTest, AMissingOrBrokenPoolIsSaidOnTheEntryAndNothingOpens) {
    // One path does not exist and the other is a readable file that is not JSON, so both ways of
    // failing to load must end in the same message.
    for (const std::string pool : {"/nonexistent/daily.json", LW_SOURCE_DIR "/README.md"}) {
        SCOPED_TRACE(pool);
        On("2026-12-25", {}, pool);
        nlohmann::json d = Run("click daily\nwait 1");
        EXPECT_EQ(d["panel"], 0);
        EXPECT_FALSE(d["controls"].contains("daily")) << "the entry takes no more taps";
        const Node* status = game->map().dailyRoot->FindChild("card")->FindChild("status");
        EXPECT_NE(status->text->text.find("no puzzles"), std::string::npos);
        EXPECT_EQ(d["daily"], Daily("2026-12-25", false, 0));
    }
}

// One run of the game binary on `dataDir`, told its date, playing `script`; its last dump.
nlohmann::json RunDated(const std::filesystem::path& dataDir, const std::string& date,
                        const std::string& script, const std::string& options) {
    // The script goes beside the data folder, whose parent must already exist, and is written anew
    // for each run. The stream is a temporary, so the file is closed and complete before the game
    // starts. The script must be empty or end in a newline, or the added dump would join its last
    // line.
    const auto scriptFile = dataDir.parent_path() / "script";
    std::ofstream(scriptFile) << script << "dump\n";
    const std::string command = std::string(LW_BINARY_DIR) + "/app/letterwheel --headless " +
                                "--data-dir " + dataDir.string() + " " + options + " --date " +
                                date + " --script " + scriptFile.string() + " 2>&1";
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    // A dump line longer than the buffer arrives in pieces, which the appending joins up again.
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        output += buffer.data();
    }
    // The status is 0 only if the game exited normally with status 0. The output holds standard
    // error too, so a failure shows the game's own message.
    EXPECT_EQ(::pclose(pipe), 0) << output;
    return LastDumpIn(output);
}

// The shipped pool, found beside the shipped pack as a player's game finds it: the same
// date is the same puzzle on every machine.
TEST(DailyRunsTest, TheShippedPoolGivesChristmas2026ItsOwnPuzzle) {
    const TempDir dir{"lw-daily"};
    // With no options the game must find its pack and pool by itself, where the next test names
    // the fixtures.
    const nlohmann::json d =
        RunDated(dir.path / "data", "2026-12-25", "wait 0.6\nclick daily\nwait 1\n", "");
    EXPECT_EQ(d["level"], 0);
    EXPECT_EQ(SlotWords(d), (std::vector<std::string>{"AGO", "COG", "CON", "NAG", "NOG", "COCA",
                                                      "CONGA", "COGNAC"}));
    std::string letters;
    for (const auto& tile : d["wheel"]) {
        letters += tile["letter"].get<std::string>();
    }
    std::sort(letters.begin(), letters.end());
    EXPECT_EQ(letters, "ACCGNO");
}

// Days as a player has them: separate runs of the game on one data folder, each told its
// date, a streak kept and then broken by a day missed.
TEST(DailyRunsTest, AStreakOverSeveralDatedRunsOnOneDataFolderIsBrokenByAMissedDay) {
    // One folder serves every run below. Each run is its own process, so only what the game saved
    // there can carry the streak and the coins from one day to the next.
    const TempDir dir{"lw-daily"};
    // The pool is named so that the game plays the puzzles PuzzleOf() reads; SpellDaily() would
    // otherwise spell another pool's answers.
    auto run = [&](const std::string& date, const std::string& script) {
        return RunDated(dir.path / "data", date, script,
                        "--levels " + FixturePackPath().string() + " --daily " + kPool);
    };
    // `first` is played after the board opens and before the first word, which leaves room to
    // close the guide that only the first run needs.
    auto win = [&](const std::string& date, const std::string& first = {}) {
        return run(date,
                   "wait 0.6\nclick daily\nwait 1\n" + first + SpellDaily(date) + "wait 1.5\n");
    };
    // The first run's board greets the player first.
    nlohmann::json d = win("2026-12-25", "click guide/close\nwait 0.6\n");
    EXPECT_EQ(d["daily"], Daily("2026-12-25", true, 1));
    d = win("2026-12-26");
    EXPECT_EQ(d["daily"], Daily("2026-12-26", true, 2));
    EXPECT_EQ(d["coins"], 50 + 60);
    // Looks without playing: the last win was on the 26th, so the streak already reads 0 before
    // the 28th is won.
    d = run("2026-12-28", "wait 0.6\n");
    EXPECT_EQ(d["daily"], Daily("2026-12-28", false, 0)) << "the 27th was missed";
    d = win("2026-12-28");
    EXPECT_EQ(d["daily"], Daily("2026-12-28", true, 1));
    // The pay falls back with the streak: 50, then 60 for the second day in a row, then 50 again
    // after the gap, 160 in all. The best streak stays at 2.
    EXPECT_EQ(d["coins"], 50 + 60 + 50);
    EXPECT_EQ(d["store"]["dailybest"], 2);
}
