// The game killed outright in the middle of a level, then started again on the same data.
#include "content/Letters.h"
#include "support/ChildProcess.h"
#include "support/FixturePack.h"
#include "support/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

namespace {
// A headless run reading its script from a pipe, so the test decides when it ends; on the
// board of level 1 unless told to open on the map.
class HeadlessGame {
public:
    explicit HeadlessGame(const std::filesystem::path& dataDir, bool onBoard = true,
                          std::vector<std::string> extraEnv = {})
        : process(Arguments(dataDir, onBoard), std::move(extraEnv)) {}

    // Sends the lines and a dump, and returns the dump once the game has printed it: by then
    // every line before it has been played.
    nlohmann::json Play(const std::string& lines) {
        process.Write(lines + "dump\n");
        const std::optional<std::string> line = process.Line();
        if (!line) {
            throw std::runtime_error("the game stopped");
        }
        return nlohmann::json::parse(*line);
    }
    void Kill() { process.Kill(); }
    ChildProcess& Process() { return process; }

private:
    static std::vector<std::string> Arguments(const std::filesystem::path& dataDir, bool onBoard) {
        std::vector<std::string> args{
            (std::filesystem::path(LW_BINARY_DIR) / "app" / "letterwheel").string(),
            "--headless",
            "--script",
            "-",
            "--data-dir",
            dataDir.string(),
            "--levels",
            FixturePackPath().string()};
        if (onBoard) {
            args.insert(args.end(), {"--level", "1"});
        }
        return args;
    }

    ChildProcess process;
};
} // namespace

TEST(KilledGame, KeepsEveryFindWrittenBeforeTheKill) {
    const TempDir data{"lw-killed"};
    nlohmann::json before;
    {
        HeadlessGame game(data.path);
        game.Play("wait 1\nclick guide/close\nwait 0.5\n");
        game.Play("spell NOW\nspell OWN\nwait 0.5\n");
        before = game.Play("");
        game.Kill();
    }
    HeadlessGame again(data.path);
    const nlohmann::json after = again.Play("wait 1\n");
    EXPECT_EQ(after["store"]["found1"], "NOW,OWN,");
    EXPECT_EQ(after["slots"][0]["shown"], "NOW");
    EXPECT_EQ(after["slots"][1]["shown"], "OWN");
    EXPECT_EQ(after["slots"][2]["shown"], "___");
    // The restart also notes the pack the kept progress belongs to.
    nlohmann::json kept = after["store"];
    EXPECT_TRUE(kept.contains("pack"));
    kept.erase("pack");
    kept.erase("packlevels");
    EXPECT_EQ(kept, before["store"]);
}

namespace {

// The first chapter played through: its bonus words, its answers and each win, a dump
// after every move. Level 5 pays its coin word and level 8 the chapter reward.
std::string ChapterScript() {
    std::string script = "wait 1\nclick guide/close\nwait 0.5\n";
    for (int level = 1; level <= 8; ++level) {
        const WordLevel& words = FixturePack().data.at(static_cast<std::size_t>(level - 1));
        if (level == 8) {
            script += "click rate/close\nwait 0.5\n"; // the seventh win asks for a rating
        }
        for (std::size_t k = 0; k < words.stringBonus.size() && k < 2; ++k) {
            script += "spell " + words.stringBonus[k] + "\ndump\n";
        }
        for (const std::string& answer : words.stringData) {
            script += "spell " + answer + "\ndump\n";
        }
        script += "wait 2\nclick win/next\nwait 1.5\ndump\n";
    }
    return script;
}

std::size_t Letters(const std::string& word) {
    return ToLetters(word).size();
}

std::vector<std::string> Words(const nlohmann::json& store, const std::string& key) {
    std::vector<std::string> words;
    if (store.contains(key)) {
        std::string list = store[key];
        for (std::size_t at; (at = list.find(',')) != std::string::npos; list.erase(0, at + 1)) {
            words.push_back(list.substr(0, at));
        }
    }
    return words;
}

// The coins the stored marks have paid for: every bonus word, the coin word, the reward.
long long PaidFor(const nlohmann::json& store) {
    long long coins = 0;
    for (int level = 1; level <= 8; ++level) {
        for (const std::string& word : Words(store, "stringbn" + std::to_string(level))) {
            coins += 5 * static_cast<long long>(Letters(word));
        }
    }
    if (store.value("bnw5", 0) == 1) {
        coins += 5 * static_cast<long long>(Letters(FixturePack().data[4].stringData.back()));
    }
    if (store.value("rw8", 0) == 1) {
        coins += 500;
    }
    return coins;
}

int HighestPassed(const nlohmann::json& store) {
    int passed = 0;
    for (int level = 1; level <= 8; ++level) {
        if (store.value("lv" + std::to_string(level), -1) == 1) {
            passed = level;
        }
    }
    return passed;
}

// The record as the stored marks give it: the levels passed, their answers and the
// answers an unfinished level keeps, the bonus words collected.
nlohmann::json RecordOfMarks(const nlohmann::json& store) {
    int levels = 0, words = 0, bonus = 0;
    for (int level = 1; level <= 8; ++level) {
        const std::string n = std::to_string(level);
        const WordLevel& content = FixturePack().data.at(static_cast<std::size_t>(level - 1));
        if (store.value("lv" + n, -1) == 1) {
            ++levels;
            words += static_cast<int>(content.stringData.size());
        } else {
            words += static_cast<int>(Words(store, "found" + n).size());
        }
        bonus += static_cast<int>(Words(store, "stringbn" + n).size());
    }
    return {{"levels", levels}, {"words", words}, {"bonus", bonus}};
}

nlohmann::json Counted(const nlohmann::json& stats) {
    return {{"levels", stats["levels"]}, {"words", stats["words"]}, {"bonus", stats["bonus"]}};
}

struct Losses {
    int points = 0, coinsBelowReported = 0, wordsLost = 0, winsLost = 0, unpaidMarks = 0,
        passedWithoutNext = 0, notOpened = 0, recordApart = 0;
};

// One kill point: the script played from a fresh store until the game kills itself at its
// `at`-th store write, then a start on what it left. False when the run had fewer writes.
bool KillAt(int at, const std::string& script, int dumpsInScript, Losses& lost) {
    SCOPED_TRACE("killed at store write " + std::to_string(at));
    const TempDir data{"lw-killed"};
    nlohmann::json reported;
    {
        HeadlessGame game(data.path, true, {"LW_KILL_AT_STORE_WRITE=" + std::to_string(at)});
        game.Process().Write(script);
        int dumps = 0;
        for (; dumps < dumpsInScript; ++dumps) {
            const auto line = game.Process().Line();
            if (!line) {
                break;
            }
            reported = nlohmann::json::parse(*line);
        }
        if (dumps == dumpsInScript) {
            return false;
        }
    }
    ++lost.points;
    HeadlessGame again(data.path, false);
    nlohmann::json after;
    try {
        after = again.Play("");
    } catch (const std::exception&) {
        ++lost.notOpened;
        ADD_FAILURE() << "the store did not open";
        return true;
    }
    for (const auto& entry : std::filesystem::directory_iterator(data.path)) {
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) {
            ++lost.notOpened;
            ADD_FAILURE() << "the store was set aside as " << entry.path();
        }
    }
    const nlohmann::json& store = after["store"];
    const int coins = after["coins"];
    if (!reported.is_null()) {
        const nlohmann::json& before = reported["store"];
        if (coins < reported["coins"].get<int>()) {
            ++lost.coinsBelowReported;
            ADD_FAILURE() << coins << " coins after " << reported["coins"] << " reported";
        }
        for (int level = 1; level <= 8; ++level) {
            const std::string key = "stringbn" + std::to_string(level);
            const auto now = Words(store, key);
            for (const std::string& word : Words(before, key)) {
                if (std::find(now.begin(), now.end(), word) == now.end()) {
                    ++lost.wordsLost;
                    ADD_FAILURE() << "bonus word " << word << " of level " << level << " lost";
                }
            }
        }
        if (HighestPassed(store) < HighestPassed(before)) {
            ++lost.winsLost;
            ADD_FAILURE() << "level " << HighestPassed(before) << " no longer passed";
        }
        for (const char* figure : {"levels", "words", "bonus", "days"}) {
            if (after["stats"][figure] < reported["stats"][figure]) {
                ++lost.recordApart;
                ADD_FAILURE() << "the record's " << figure << " fell from "
                              << reported["stats"][figure] << " to " << after["stats"][figure];
            }
        }
    }
    // The counts are written with the marks they count, so the two never part.
    if (Counted(after["stats"]) != RecordOfMarks(store)) {
        ++lost.recordApart;
        ADD_FAILURE() << "the record " << after["stats"] << " for marks of "
                      << RecordOfMarks(store);
    }
    if (coins != PaidFor(store)) {
        ++lost.unpaidMarks;
        ADD_FAILURE() << coins << " coins for marks worth " << PaidFor(store) << ": " << store;
    }
    const int passed = HighestPassed(store);
    if (passed > 0 && passed < 8 && store.value("lastlevel", 1) != passed + 1) {
        ++lost.passedWithoutNext;
        ADD_FAILURE() << "level " << passed << " passed, lastlevel " << store["lastlevel"];
    }
    return true;
}

} // namespace

// The game killed at each write to its store in turn, over a chapter's play, then started
// again: whatever it had reported is there, every word stored has its coins, every level
// passed has the next one to play, and the store opens. Two workers share the points.
TEST(KilledGame, NothingReportedIsLostAtAnyWriteOfAChapter) {
    const std::string script = ChapterScript();
    int dumpsInScript = 0;
    for (std::size_t at = 0; (at = script.find("dump\n", at)) != std::string::npos; ++at) {
        ++dumpsInScript;
    }
    constexpr int kWorkers = 2;
    std::vector<Losses> lost(kWorkers);
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&, w] {
            for (int at = w + 1; at < 1000 && KillAt(at, script, dumpsInScript, lost[w]);
                 at += kWorkers) {
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    Losses sum;
    for (const Losses& l : lost) {
        sum.points += l.points;
        sum.coinsBelowReported += l.coinsBelowReported;
        sum.wordsLost += l.wordsLost;
        sum.winsLost += l.winsLost;
        sum.unpaidMarks += l.unpaidMarks;
        sum.passedWithoutNext += l.passedWithoutNext;
        sum.notOpened += l.notOpened;
        sum.recordApart += l.recordApart;
    }
    std::cout << "kill points tried: " << sum.points
              << "; coins below reported: " << sum.coinsBelowReported
              << ", bonus words lost: " << sum.wordsLost << ", wins lost: " << sum.winsLost
              << ", marks without coins: " << sum.unpaidMarks
              << ", passed without next level: " << sum.passedWithoutNext
              << ", stores that did not open: " << sum.notOpened
              << ", records apart from their marks: " << sum.recordApart << '\n';
    EXPECT_GT(sum.points, 50);
    EXPECT_LT(sum.points, 999) << "the kill never came";
}
