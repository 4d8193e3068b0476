#include "platform/SqliteKeyValueStore.h"
#include "progress/DatabaseManager.h"
#include "support/TempDir.h"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// The first bonus word the writer stores for a level.
std::string WordOf(int level) {
    std::string word = "W";
    word += std::to_string(level);
    return word;
}

// The writer process with its standard output on a pipe, read line by line.
class Writer {
public:
    Writer(const fs::path& store, const std::string& mode) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) {
            throw std::runtime_error("pipe failed");
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        std::string program = LW_STORE_WRITER;
        std::string storeArg = store.string();
        std::string modeArg = mode;
        char* argv[] = {program.data(), storeArg.data(), modeArg.data(), nullptr};
        const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        out = fds[0];
        if (rc != 0) {
            ::close(out);
            throw std::runtime_error("cannot start " + program);
        }
    }
    ~Writer() {
        if (pid > 0) {
            Kill();
        }
        ::close(out);
    }

    // The next line, or nothing once the writer has gone.
    std::optional<std::string> Line() {
        for (;;) {
            if (const auto end = buffer.find('\n'); end != std::string::npos) {
                std::string line = buffer.substr(0, end);
                buffer.erase(0, end + 1);
                return line;
            }
            char chunk[4096];
            const ssize_t n = ::read(out, chunk, sizeof chunk);
            if (n <= 0) {
                return std::nullopt;
            }
            buffer.append(chunk, static_cast<std::size_t>(n));
        }
    }

    // SIGKILL; gives the signal that ended it.
    int Kill() {
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        pid = -1;
        return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }

private:
    pid_t pid = -1;
    int out = -1;
    std::string buffer;
};

TEST(StoreProcess, EveryReportedWriteSurvivesSigkill) {
    TempDir dir{"lw-progress"};
    const fs::path store = dir.path / "progress.db";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    int reported = 0;
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Writer writer(store, std::to_string(reported + 1));
        const int wanted = std::uniform_int_distribution<int>(1, 300)(random);
        for (int n = 0; n < wanted; ++n) {
            const auto line = writer.Line();
            ASSERT_TRUE(line) << "the writer stopped early";
            reported = std::stoi(*line);
        }
        // Somewhere inside the next writes, not just between them.
        ::usleep(std::uniform_int_distribution<unsigned>(0, 3000)(random));
        // Lines already in the pipe were reported before the kill.
        const int signal = writer.Kill();
        while (auto line = writer.Line()) {
            reported = std::stoi(*line);
        }
        ASSERT_EQ(signal, SIGKILL);

        auto opened = SqliteKeyValueStore::Open(store);
        ASSERT_TRUE(opened.store) << opened.error;
        EXPECT_TRUE(opened.movedAside.empty());
        const LevelDataBase noLevels;
        DatabaseManager progress(*opened.store, noLevels);
        for (int level = 1; level <= reported; ++level) {
            ASSERT_EQ(progress.isLevelComplete(level), 1) << "level " << level;
            ASSERT_EQ(progress.GetBonusStringCollected(level),
                      (std::vector<std::string>{WordOf(level), "X", ""}))
                << "level " << level;
        }
        // The coins of the level after the last report may have landed too.
        EXPECT_GE(progress.GetPlayerCoins(), reported);
        EXPECT_LE(progress.GetPlayerCoins(), reported + 1);
    }
}

TEST(StoreProcess, AStoreHeldByAnotherCopyIsRefusedUntilItDies) {
    TempDir dir{"lw-progress"};
    const fs::path store = dir.path / "progress.db";
    Writer holder(store, "hold");
    ASSERT_EQ(holder.Line(), std::optional<std::string>("ready"));

    auto refused = SqliteKeyValueStore::Open(store);
    EXPECT_FALSE(refused.store);
    EXPECT_EQ(refused.error, "progress store " + store.string() +
                                 " is in use by another running copy of the game");

    // A killed copy leaves no lock behind.
    EXPECT_EQ(holder.Kill(), SIGKILL);
    auto opened = SqliteKeyValueStore::Open(store);
    EXPECT_TRUE(opened.store) << opened.error;
}

} // namespace
