// The game killed outright in the middle of a level, then started again on the same data.
#include "support/Dumps.h"
#include "support/TempDir.h"

#include <array>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {
std::string Binary() {
    return (std::filesystem::path(LW_BINARY_DIR) / "app" / "letterwheel").string();
}

// A headless run reading its script from a pipe, so the test decides when it ends.
class HeadlessProcess {
public:
    explicit HeadlessProcess(const std::filesystem::path& dataDir) {
        int in[2];
        int out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) {
            throw std::runtime_error("no pipe");
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string binary = Binary();
        const std::string dir = dataDir.string();
        std::array<const char*, 10> argv{binary.c_str(), "--headless", "--script",   "-",
                                         "--level",      "1",          "--data-dir", dir.c_str(),
                                         nullptr};
        const int spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr,
                                        const_cast<char* const*>(argv.data()), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        toGame = in[1];
        fromGame = out[0];
        if (spawned != 0) {
            throw std::runtime_error("cannot start " + binary);
        }
    }
    ~HeadlessProcess() {
        ::close(toGame);
        ::close(fromGame);
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
    HeadlessProcess(const HeadlessProcess&) = delete;
    HeadlessProcess& operator=(const HeadlessProcess&) = delete;

    // Sends the lines and a dump, and returns the dump once the game has printed it: by then
    // every line before it has been played.
    nlohmann::json Play(const std::string& lines) {
        const std::string script = lines + "dump\n";
        if (::write(toGame, script.data(), script.size()) != static_cast<ssize_t>(script.size())) {
            throw std::runtime_error("the game stopped reading");
        }
        std::string line;
        char c = 0;
        while (::read(fromGame, &c, 1) == 1 && c != '\n') {
            line.push_back(c);
        }
        return nlohmann::json::parse(line);
    }
    void Kill() {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        pid = -1;
    }

private:
    pid_t pid = -1;
    int toGame = -1;
    int fromGame = -1;
};
} // namespace

TEST(KilledGame, KeepsEveryFindWrittenBeforeTheKill) {
    const TempDir data{"lw-killed"};
    nlohmann::json before;
    {
        HeadlessProcess game(data.path);
        game.Play("wait 1\nclick guide/close\nwait 0.5\n");
        game.Play("spell NOW\nspell OWN\nwait 0.5\n");
        before = game.Play("");
        game.Kill();
    }
    HeadlessProcess again(data.path);
    const nlohmann::json after = again.Play("wait 1\n");
    EXPECT_EQ(after["store"]["found1"], "NOW,OWN,");
    EXPECT_EQ(after["slots"][0]["shown"], "NOW");
    EXPECT_EQ(after["slots"][1]["shown"], "OWN");
    EXPECT_EQ(after["slots"][2]["shown"], "___");
    EXPECT_EQ(after["store"], before["store"]);
}
