#include "app/DataDirectory.h"
#include "app/Game.h"
#include "app/GameConfig.h"
#include "app/Options.h"
#include "app/ScriptRunner.h"
#include "platform/Log.h"
#include "platform/MemoryKeyValueStore.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>

namespace {
constexpr const char* kVersion = "0.1.0";

int RunHeadless(const Options& options, GameConfig config) {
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

    Game::Setup setup;
    setup.store = std::make_unique<MemoryKeyValueStore>();
    setup.recordSounds = true;
    setup.config = std::move(config);
    if (options.seed) {
        setup.seed = *options.seed;
    }
    Game game(std::move(setup));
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
    if (options.help) {
        std::cout << Options::HelpText();
        return 0;
    }
    if (options.version) {
        std::cout << "letterwheel " << kVersion << '\n';
        return 0;
    }
    std::filesystem::path dataDir;
    try {
        dataDir = ResolveDataDirectory(options.dataDir);
        Log::ToFile((dataDir / "letterwheel.log").string());
    } catch (const std::exception& error) {
        std::cerr << "letterwheel: " << error.what() << '\n';
        return 1;
    }
    GameConfig config;
    try {
        config = GameConfig::Load(options.config, dataDir);
    } catch (const ConfigError& error) {
        std::cerr << "letterwheel: " << error.what() << '\n';
        return 2;
    }
    if (options.headless) {
        return RunHeadless(options, std::move(config));
    }
    std::cerr << "letterwheel: this build has no desktop window yet; run it with --headless "
                 "--script FILE\n";
    return 1;
}
