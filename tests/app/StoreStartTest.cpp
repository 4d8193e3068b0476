// The game started on a store it cannot open.
#include "support/TempDir.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

struct Exit {
    int status = -1;
    std::string errors;
};

// A headless run with an empty script; only standard error is kept.
Exit RunOn(const fs::path& dataDir) {
    const std::string command = (fs::path(LW_BINARY_DIR) / "app" / "letterwheel").string() +
                                " --headless --script - --data-dir " + dataDir.string() +
                                " </dev/null 2>&1 >/dev/null";
    Exit result;
    FILE* pipe = ::popen(command.c_str(), "r");
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        result.errors += buffer.data();
    }
    const int raw = ::pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
}

// A folder where SQLite keeps the store's log: the game stops with one line and status 1,
// and the store is there, untouched, once the folder is gone.
TEST(StoreStart, AStoreThatCannotBeOpenedStopsTheGameAndStaysWhereItIs) {
    const TempDir data{"lw-store-start"};
    ASSERT_EQ(RunOn(data.path).status, 0);
    const fs::path store = data.path / "progress.db";
    ASSERT_TRUE(fs::exists(store));
    const auto size = fs::file_size(store);
    fs::create_directory(store.string() + "-wal");

    const Exit refused = RunOn(data.path);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(std::count(refused.errors.begin(), refused.errors.end(), '\n'), 1) << refused.errors;
    EXPECT_TRUE(refused.errors.starts_with("letterwheel: progress store " + store.string()))
        << refused.errors;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(data.path)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"letterwheel.log", "progress.db", "progress.db-wal",
                                               "progress.db.lock"}));
    EXPECT_EQ(fs::file_size(store), size);

    fs::remove(store.string() + "-wal");
    EXPECT_EQ(RunOn(data.path).status, 0);
}

} // namespace
