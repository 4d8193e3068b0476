// Two chapters played on the real store while the power may go at any moment: whatever the
// game reported as won, bought or paid comes back after the cut.
#include "app/Game.h"
#include "app/ScriptRunner.h"
#include "platform/SqliteKeyValueStore.h"
#include "progress/DatabaseManager.h"
#include "progress/PlayerRecord.h"
#include "support/Dumps.h"
#include "support/FixturePack.h"
#include "support/PowerCutVfs.h"
#include "support/TempDir.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The kind decides what a cut is checked for. A Move promises nothing, while the other three also
// set the point from which the coin balance must hold.
enum class Kind { Move, Win, Purchase, Reward };

// The defaults let the opening step be written as a script alone: it is then a Move of level 0,
// which belongs to no level.
struct Step {
    std::string script;
    Kind kind = Kind::Move;
    int level = 0;
};

// Levels 1 to 16: bonus words, a video's coins on levels 2 and 10, a bought hint on levels
// 3, 6, 11 and 14, the coin words of levels 5, 10 and 15, the chapter rewards of 8 and 16.
std::vector<Step> ChapterSteps() {
    std::vector<Step> steps{{"wait 1\nclick guide/close\nwait 0.5\n"}};
    for (int level = 1; level <= 16; ++level) {
        const WordLevel& words = FixturePack().data.at(static_cast<std::size_t>(level - 1));
        for (const std::string& bonus : words.stringBonus) {
            // Bonus words, the video and the hint all come before the answers, because the last
            // answer wins the level and ends the play on its board.
            steps.push_back({"spell " + bonus + "\n", Kind::Move, level});
        }
        if (level == 2 || level == 10) {
            steps.push_back(
                {"click freecoins\nwait 0.6\nclick free/watch\nwait 2.85\n", Kind::Reward, level});
        }
        if (level == 3 || level == 6 || level == 11 || level == 14) {
            steps.push_back({"click hint\n", Kind::Purchase, level});
        }
        for (std::size_t k = 0; k < words.stringData.size(); ++k) {
            // With three answers, the first two are Moves and the third is the Win.
            const bool last = k + 1 == words.stringData.size();
            steps.push_back(
                {"spell " + words.stringData[k] + "\n", last ? Kind::Win : Kind::Move, level});
        }
        steps.push_back({"wait 2\nclick win/next\nwait 1.5\n", Kind::Move, level});
    }
    return steps;
}

// The letters a level shows as found or hinted, as stored.
int ShownLetters(const nlohmann::json& store, int level) {
    // Counts each '1' between a colon and the next comma, so "a:101,b:01" gives 3. A level with
    // neither key gives 0.
    int letters = 0;
    const std::string cells = store.value("cells" + std::to_string(level), "");
    for (std::size_t at = cells.find(':'); at != std::string::npos; at = cells.find(':', at + 1)) {
        for (std::size_t k = at + 1; k < cells.size() && cells[k] != ','; ++k) {
            letters += cells[k] == '1' ? 1 : 0;
        }
    }
    // Whatever is not a comma is a letter: "CAT,DOG," adds 6.
    const std::string found = store.value("found" + std::to_string(level), "");
    letters += static_cast<int>(
        std::count_if(found.begin(), found.end(), [](char c) { return c != ','; }));
    return letters;
}

nlohmann::json EntriesOf(const IKeyValueStore& store) {
    // Starts as an object rather than null, because value() with a default throws on null and an
    // empty store has to be readable too.
    nlohmann::json entries = nlohmann::json::object();
    for (const auto& entry : store.Entries()) {
        // Visiting keeps numbers as numbers and strings as strings, so the helpers above read a
        // reopened store just as they read a dump.
        std::visit([&](const auto& value) { entries[entry.key] = value; }, entry.value);
    }
    return entries;
}

// The answers the marks stand for: those of each level passed, and those kept found in an
// unfinished one.
int AnswersOfMarks(const nlohmann::json& store) {
    int answers = 0;
    for (int level = 1; level <= 16; ++level) {
        const std::string n = std::to_string(level);
        const std::string found = store.value("found" + n, "");
        // A passed level counts all the answers of its pack entry, whatever is left in its found
        // list. Otherwise the commas are counted, one after each answer: "CAT,DOG," gives 2.
        answers +=
            store.value("lv" + n, -1) == 1
                ? static_cast<int>(
                      FixturePack().data.at(static_cast<std::size_t>(level - 1)).stringData.size())
                : static_cast<int>(std::count(found.begin(), found.end(), ','));
    }
    return answers;
}

// What the game said after one step. The pointer leads into the test's list of steps, which must
// not grow or go away while reports are in use.
struct Reported {
    std::size_t moment; // the power-cut moments before the dump
    nlohmann::json dump;
    const Step* step;
};

// The chapters are played once, with a dump after each step and a note of how many power-cut
// moments had gone by. Then the disk as it stood at each moment is written out, opened as a store
// and compared with the reports made up to that moment.
TEST(PowerCut, NothingReportedAsWonBoughtOrPaidIsLostAtAnyMoment) {
    const TempDir dir{"lw-power-cut"};
    const fs::path file = dir.path / "progress.db";
    const std::vector<Step> steps = ChapterSteps();
    std::vector<Reported> reported;
    PowerCutVfs::Disk lastDisk;
    std::vector<PowerCutVfs::Disk> disks;
    std::size_t moments = 0;
    {
        // Stands before the store is opened and outlives it. The game goes at the end of the inner
        // block, so the moments of closing the store are counted as well.
        PowerCutVfs vfs;
        {
            auto opened = SqliteKeyValueStore::Open(file);
            ASSERT_TRUE(opened.store) << opened.error;
            opened.store->SetInt("rate", 1); // no rating prompt over the eighth level
            Game::Setup setup;
            setup.store = std::move(opened.store);
            setup.levels = FixturePack();
            setup.openLevel = 1;
            Game game(std::move(setup));
            std::ostringstream out;
            ScriptRunner runner(game, out);
            for (const Step& step : steps) {
                std::istringstream in(step.script + "dump\n");
                runner.Run(in, "power cut");
                // The moment is read after the step has run, so a cut at that moment or later has
                // to keep what the step reported. The output only grows, hence the last dump in
                // it.
                reported.push_back({vfs.Moments(), LastDumpIn(out.str()), &step});
            }
            // Proves that the script played through to the end; a run stuck on an early level
            // would leave few promises to break.
            ASSERT_EQ(reported.back().dump["store"]["lv16"], 1);
            ASSERT_EQ(reported.back().dump["store"]["rw16"], 1);
        }
        moments = vfs.Moments();
        // Both ends are tried, from a cut before the first moment to one after the last, so there
        // is one disk more than there are moments.
        for (std::size_t k = 0; k <= moments; ++k) {
            disks.push_back(vfs.AfterCutAt(k));
        }
    }

    // Sums over all cuts, not over the game: with 100 moments, a win reported at moment 10 is
    // counted by the cuts 10 to 100, 91 times.
    struct {
        int cuts = 0, wins = 0, purchases = 0, rewards = 0;
        int lostWins = 0, lostPurchases = 0, lostRewards = 0, otherBalance = 0, notOpened = 0;
        int recordApart = 0;
        int cutsWithALoss = 0;
    } table;
    for (std::size_t k = 0; k <= moments; ++k) {
        SCOPED_TRACE("cut at moment " + std::to_string(k));
        ++table.cuts;
        // The losses so far. However many this cut adds, it counts once as a cut with a loss, so
        // the lambda below has to run once on each way out of the round.
        const int lostBefore = table.lostWins + table.lostPurchases + table.lostRewards +
                               table.otherBalance + table.notOpened;
        const auto counted = [&] {
            table.cutsWithALoss += table.lostWins + table.lostPurchases + table.lostRewards +
                                               table.otherBalance + table.notOpened >
                                           lostBefore
                                       ? 1
                                       : 0;
        };
        const TempDir after{"lw-after-cut"};
        for (const auto& [path, bytes] : disks[k]) {
            // Only the file name is kept, which puts the database and any journal side by side in
            // a fresh folder. SQLite finds a journal by its name next to the database.
            std::ofstream(after.path / fs::path(path).filename(), std::ios::binary) << bytes;
        }
        testing::internal::CaptureStderr();
        auto opened = SqliteKeyValueStore::Open(after.path / "progress.db");
        testing::internal::GetCapturedStderr();
        // A store that opened only after a file was moved aside counts as not opened, for its
        // progress did not come from the disk that was left.
        if (!opened.store || !opened.movedAside.empty()) {
            ++table.notOpened;
            ADD_FAILURE() << "the store did not open as it was: " << opened.error;
            counted();
            continue;
        }
        const nlohmann::json store = EntriesOf(*opened.store);
        int purchasesReported = 0;
        // Reported before the cut; the balance must be one of the last durable report or later.
        std::size_t lastDurable = 0;
        bool anyDurable = false;
        // Reports stand in the order of play, so the first one later than the cut ends the loop.
        for (std::size_t r = 0; r < reported.size() && reported[r].moment <= k; ++r) {
            const Step& step = *reported[r].step;
            const nlohmann::json& then = reported[r].dump["store"];
            const std::string level = std::to_string(step.level);
            switch (step.kind) {
            case Kind::Move:
                // Goes on with the next report and so skips the two lines after the switch; the
                // other kinds break and reach them. A Move therefore never becomes the last
                // durable report.
                continue;
            case Kind::Win:
                ++table.wins;
                // The default of -1 makes a missing mark a lost win. Levels 8 and 16 close a
                // chapter and need their reward mark as well.
                if (store.value("lv" + level, -1) != 1 ||
                    (step.level % 8 == 0 && store.value("rw" + level, 0) != 1)) {
                    ++table.lostWins;
                    ADD_FAILURE() << "the win of level " << level << " is lost: " << store;
                }
                break;
            case Kind::Purchase:
                ++table.purchases;
                ++purchasesReported;
                // Letters are compared only while the level is unfinished, since a passed level no
                // longer needs them. More letters than reported are fine: later steps may have
                // reached the disk too.
                if (store.value("lv" + level, -1) != 1 &&
                    ShownLetters(store, step.level) < ShownLetters(then, step.level)) {
                    ++table.lostPurchases;
                    ADD_FAILURE() << "the hint bought on level " << level << " is lost: " << store;
                }
                break;
            case Kind::Reward:
                // Nothing is looked up here; the balance below shows whether the coins were kept.
                ++table.rewards;
                break;
            }
            lastDurable = r;
            anyDurable = true;
        }
        if (anyDurable) {
            std::set<int> balances;
            // A cut may fall after later steps were stored, so their balances are right as well.
            // With 120 coins at the last durable report and 110 and 135 after it, a stored 110
            // passes, while an earlier 95 fails.
            for (std::size_t r = lastDurable; r < reported.size(); ++r) {
                balances.insert(reported[r].dump["coins"].get<int>());
            }
            if (!balances.contains(store.value("kk", 0))) {
                // A wrong balance is booked under the kind of the last durable step, as a lost
                // reward or as another loss.
                const bool reward = reported[lastDurable].step->kind == Kind::Reward;
                ++(reward ? table.lostRewards : table.otherBalance);
                ADD_FAILURE() << "a balance of " << store.value("kk", 0)
                              << " was never reported after moment "
                              << reported[lastDurable].moment;
            }
        }
        // The record is counted in the commits of what it counts: it agrees with the marks,
        // and keeps every hint bought that was reported.
        const DatabaseManager progress(*opened.store, FixturePack());
        const Calendar calendar;
        const PlayerRecord record(progress, *opened.store, calendar);
        int passed = 0;
        for (int level = 1; level <= 16; ++level) {
            passed += store.value("lv" + std::to_string(level), -1) == 1 ? 1 : 0;
        }
        // Levels and words must match the marks exactly. Hints may exceed the reported purchases,
        // because one can be stored before its step has reported it.
        if (record.LevelsWon() != passed || record.WordsFound() != AnswersOfMarks(store) ||
            record.HintsUsed() < purchasesReported) {
            ++table.recordApart;
            ADD_FAILURE() << "the record (levels " << record.LevelsWon() << ", words "
                          << record.WordsFound() << ", hints " << record.HintsUsed()
                          << ") is apart from its marks (" << passed << ", "
                          << AnswersOfMarks(store) << ", " << purchasesReported << " bought)";
        }
        counted();
    }
    std::cout << "power-cut moments tried: " << table.cuts << " (" << table.cutsWithALoss
              << " with a loss)"
              << "; acknowledged then (summed over the cuts): wins " << table.wins << ", purchases "
              << table.purchases << ", rewards " << table.rewards << "; lost: wins "
              << table.lostWins << ", purchases " << table.lostPurchases << ", rewards "
              << table.lostRewards << ", balances from before the last of them "
              << table.otherBalance << ", stores that did not open " << table.notOpened
              << ", records apart from their marks " << table.recordApart << '\n';
    // Keeps the test from passing on nothing if the recorded moments should dwindle.
    EXPECT_GT(table.cuts, 200);
}

} // namespace
