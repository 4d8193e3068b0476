/*
 * Starts the program: parses the command line, then plays a script without a window or hands over
 * to the desktop app. Both routes call Prepare, which turns the options into a Game::Setup or an
 * exit status, and both must check that status first, because a failed Start is only partly
 * filled. Status 1 stands for a data directory, level pack or progress store that cannot be used,
 * 2 for a bad command line, configuration, level number or script.
 */
#include "BuildInfo.h"
#include "app/DataDirectory.h"
#include "app/DesktopApp.h"
#include "app/Game.h"
#include "app/GameConfig.h"
#include "app/Options.h"
#include "app/ScriptRunner.h"
#include "content/LevelFile.h"
#include "platform/DesktopAppServices.h"
#include "platform/InstallLayout.h"
#include "platform/JsonlAnalytics.h"
#include "platform/Log.h"
#include "platform/SqliteKeyValueStore.h"
#include "platform/sdl/HeapBlocks.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iostream>

namespace {
// The shipped pack: beside the program as installed (or in the build tree, which copies that
// shape), else where the build installs it.
std::string ShippedLevels() {
    return InstallLayout::Find(InstallLayout::Executable(), BuildInfo::binToPack,
                               BuildInfo::installedPack, "levels.json")
        .string();
}

// The daily puzzles' pool, beside the shipped pack.
std::string ShippedDaily() {
    return InstallLayout::Find(InstallLayout::Executable(), BuildInfo::binToPack,
                               BuildInfo::installedPack, "daily.json")
        .string();
}

// The configuration, the progress store and the level pack, or a clear line and the exit
// status.
struct Start {
    Game::Setup setup;
    std::filesystem::path dataDir;
    // Zero means the setup is complete; anything else becomes the process's exit status.
    int failure = 0;
};

Start Prepare(const Options& options) {
    Start start;
    std::filesystem::path& dataDir = start.dataDir;
    try {
        // The directory comes first: the log, the configuration and the progress store below all
        // need it.
        dataDir = ResolveDataDirectory(options.dataDir);
        Log::ToFile((dataDir / "letterwheel.log").string());
        const std::string levels = options.levels.empty() ? ShippedLevels() : options.levels;
        start.setup.levels = LevelFile::Load(levels);
        // Given the path chosen above, so the definitions go with a pack named in the options and
        // not with the shipped one.
        start.setup.definitions = options.DefinitionsBeside(levels);
    } catch (const std::exception& error) {
        std::cerr << "letterwheel: " << error.what() << '\n';
        start.failure = 1;
        return start;
    }
    // A try block of its own, because a bad configuration exits with 2 where the failures above
    // exit with 1.
    try {
        start.setup.config = GameConfig::Load(options.config, dataDir);
    } catch (const ConfigError& error) {
        std::cerr << "letterwheel: " << error.what() << '\n';
        start.failure = 2;
        return start;
    }
    auto opened = SqliteKeyValueStore::Open(dataDir / "progress.db");
    if (!opened.store) {
        std::cerr << "letterwheel: " << opened.error << '\n';
        start.failure = 1;
        return start;
    }
    // Checked only now, as the limit is the size of the loaded pack. Levels count from 1: with 60
    // in the pack, 60 passes and 61 is refused.
    if (options.level &&
        static_cast<std::size_t>(*options.level) > start.setup.levels.data.size()) {
        std::cerr << "letterwheel: --level " << *options.level << " is past the last level ("
                  << start.setup.levels.data.size() << ")\n";
        start.failure = 2;
        return start;
    }
    start.setup.store = std::move(opened.store);
    if (options.seed) {
        start.setup.seed = *options.seed;
    }
    start.setup.date = options.date;
    // Only named here: it is read when the daily is first opened.
    start.setup.dailyPool = options.daily.empty() ? ShippedDaily() : options.daily;
    start.setup.debugKeys = options.debugKeys;
    start.setup.screenSize = {static_cast<float>(options.width),
                              static_cast<float>(options.height)};
    return start;
}

int RunHeadless(const Options& options) {
    // Declared outside the branch because `script` may point to it until the run ends.
    std::ifstream file;
    std::istream* script = &std::cin;
    std::string name = "standard input";
    if (options.script != "-") {
        file.open(options.script);
        if (!file) {
            std::cerr << "letterwheel: cannot read script '" << options.script
                      << "': " << std::strerror(errno) << '\n';
            return 2;
        }
        script = &file;
        name = options.script;
    }
    // Comes after the script is opened, so a wrong script path ends the run before a log or store
    // is touched.
    Start start = Prepare(options);
    if (start.failure != 0) {
        return start.failure;
    }
    start.setup.recordSounds = true;
    // 0 stands for no level chosen.
    start.setup.openLevel = options.level.value_or(0);
    Game game(std::move(start.setup));
    ScriptRunner runner(game, std::cout);
    try {
        runner.Run(*script, name);
    } catch (const ScriptError& error) {
        std::cerr << "letterwheel: " << error.what() << '\n';
        return 2;
    }
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    Options options;
    try {
        options = Options::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& error) {
        std::cerr << "letterwheel: " << error.what() << '\n';
        return 2;
    }
    // Help and version answer before Prepare, so they work even where no level pack or data
    // directory can be found.
    if (options.help) {
        std::cout << Options::HelpText();
        return 0;
    }
    if (options.version) {
        std::cout << "letterwheel " << BuildInfo::version << '\n';
        return 0;
    }
    if (options.headless) {
        return RunHeadless(options);
    }
    ShareHeapsAmongThreads();
    // Captures the options by reference, which holds because they live in main until Run returns.
    return DesktopApp::Run(options, [&options] {
        Start start = Prepare(options);
        if (start.failure != 0) {
            return DesktopApp::Prepared{{}, start.failure};
        }
        // The desktop's house adverts, analytics file and system services.
        start.setup.adBackend = Game::Setup::AdBackend::House;
        start.setup.analytics = std::make_unique<JsonlAnalytics>(start.dataDir / "analytics.jsonl");
        start.setup.services =
            std::make_unique<DesktopAppServices>(start.setup.config.applicationId);
        start.setup.adClock = std::chrono::steady_clock::now;
        start.setup.webBackend = Game::Setup::WebBackend::Curl;
        start.setup.musicAside = true;
        // The window opens on the level map, or on the board for a level chosen with --level.
        start.setup.openLevel = options.level.value_or(0);
        // The setup is moved last, since the steps above still read its configuration and fill its
        // fields.
        return DesktopApp::Prepared{std::move(start.setup), 0};
    });
}
