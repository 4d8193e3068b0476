// The headless runner for Node.js: the native runner's scripts and dumps, over the page's
// store and with no threads, so the browser build's game can be checked against the
// desktop's. The host's files are reached through Node (runner-pre.js mounts them).
//   node --no-experimental-fetch letterwheel-runner.js --headless --script FILE
//        [--levels FILE] [--level N] [--seed N] [--data-dir DIR] [--config FILE]
#include "app/DataDirectory.h"
#include "app/Game.h"
#include "app/GameConfig.h"
#include "app/Options.h"
#include "app/ScriptRunner.h"
#include "content/LevelFile.h"
#include "platform/web/IdbfsKeyValueStore.h"

#include <fstream>
#include <iostream>

// Exit codes tell the caller what went wrong: 2 for a bad command line, script, config or level
// number, 1 when the game's data or the progress store can't be opened, 0 when the script played
// to its end. Errors go to standard error and the runner's output to standard output, so dumps can
// be compared as they are.
int main(int argc, char** argv) {
    Options options;
    try {
        options = Options::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& error) {
        std::cerr << "letterwheel: " << error.what() << '\n';
        return 2;
    }
    if (!options.headless || options.script.empty() || options.script == "-") {
        std::cerr << "letterwheel: this build plays scripts only: --headless --script FILE\n";
        return 2;
    }
    std::ifstream script(options.script);
    if (!script) {
        std::cerr << "letterwheel: cannot read script '" << options.script << "'\n";
        return 2;
    }
    Game::Setup setup;
    std::filesystem::path dataDir;
    try {
        dataDir = ResolveDataDirectory(options.dataDir);
        const std::string levels = options.levels.empty() ? "assets/levels.json" : options.levels;
        setup.levels = LevelFile::Load(levels);
        setup.definitions = options.DefinitionsBeside(levels);
        setup.dailyPool = options.daily.empty() ? "assets/daily.json" : options.daily;
    } catch (const std::exception& error) {
        std::cerr << "letterwheel: " << error.what() << '\n';
        return 1;
    }
    try {
        // Needs dataDir from the block above. It has its own try so that a ConfigError ends with
        // 2, where a failure in the data files ends with 1.
        setup.config = GameConfig::Load(options.config, dataDir);
    } catch (const ConfigError& error) {
        std::cerr << "letterwheel: " << error.what() << '\n';
        return 2;
    }
    // Levels count from 1 here: with 40 loaded, 40 passes and 41 is refused. A negative number
    // would become huge in the cast and be refused too.
    if (options.level && static_cast<std::size_t>(*options.level) > setup.levels.data.size()) {
        std::cerr << "letterwheel: --level " << *options.level << " is past the last level ("
                  << setup.levels.data.size() << ")\n";
        return 2;
    }
    IdbfsKeyValueStore::Opened opened = IdbfsKeyValueStore::Open(dataDir / "progress.json");
    if (!opened.store) {
        std::cerr << "letterwheel: " << opened.error << '\n';
        return 1;
    }
    setup.store = std::move(opened.store);
    if (options.seed) {
        setup.seed = *options.seed;
    }
    setup.date = options.date;
    setup.debugKeys = options.debugKeys;
    setup.screenSize = {static_cast<float>(options.width), static_cast<float>(options.height)};
    setup.recordSounds = true;
    // Without --level this is 0, a value outside the levels counted from 1.
    setup.openLevel = options.level.value_or(0);
    // setup is moved away here, so its fields have to be filled in above. The game is declared
    // before the runner that plays it and so outlives it.
    Game game(std::move(setup));
    ScriptRunner runner(game, std::cout);
    try {
        runner.Run(script, options.script);
    } catch (const ScriptError& error) {
        std::cerr << "letterwheel: " << error.what() << '\n';
        return 2;
    }
    std::cout.flush();
    return 0;
}
