// The game killed outright in the middle of a level, then started again on the same data.
#include "support/ChildProcess.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

namespace {
// A headless run reading its script from a pipe, so the test decides when it ends.
class HeadlessGame {
public:
    explicit HeadlessGame(const std::filesystem::path& dataDir)
        : process({(std::filesystem::path(LW_BINARY_DIR) / "app" / "letterwheel").string(),
                   "--headless", "--script", "-", "--level", "1", "--data-dir", dataDir.string()}) {
    }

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

private:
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
    EXPECT_EQ(after["store"], before["store"]);
}
