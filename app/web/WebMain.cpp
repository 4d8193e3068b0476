// The browser's entry: the page hands over its query's options as a command line, its
// config.json (when there is one) as a file, and a folder kept in IndexedDB for progress;
// then the browser calls one frame at a time.
#include "app/GameConfig.h"
#include "app/Options.h"
#include "app/web/WebApp.h"
#include "content/LevelFile.h"
#include "platform/Log.h"
#include "platform/sdl/FontLocator.h"
#include "platform/web/FetchWebRequests.h"
#include "platform/web/IdbfsKeyValueStore.h"
#include "platform/web/WebAppServices.h"

#include <emscripten.h>
#include <iostream>

namespace {
// Where the page's files lie in its file system (the page's script puts them there).
constexpr const char* kLevels = "/data/levels.json";
constexpr const char* kDaily = "/data/daily.json";
constexpr const char* kSaved = "/persist";

WebApp* running = nullptr;

EM_JS(void, lw_failed, (const char* line), {
    if (Module.lwFailed) {
        Module.lwFailed(UTF8ToString(line));
    }
});

int Fail(const std::string& line) {
    std::cerr << "letterwheel: " << line << '\n';
    lw_failed(line.c_str());
    return 1;
}

void Frame(void* app) {
    static_cast<WebApp*>(app)->Frame(emscripten_get_now());
}
} // namespace

extern "C" {
// The runner's dump as JSON text, for the page's window.letterwheel.dump().
EMSCRIPTEN_KEEPALIVE const char* lw_dump() {
    static std::string text;
    text = running != nullptr ? running->Dump() : "null";
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE void lw_gesture() {
    if (running != nullptr) {
        running->Gestured();
    }
}
}

int main(int argc, char** argv) {
    Log::ToStandardError(true);
    Options options;
    Game::Setup setup;
    try {
        options = Options::Parse(std::vector<std::string>(argv + 1, argv + argc));
        setup.levels = LevelFile::Load(kLevels);
        setup.dailyPool = kDaily;
        setup.definitions = options.DefinitionsBeside(kLevels);
        setup.config = GameConfig::Load(options.config, kSaved);
    } catch (const std::exception& error) {
        return Fail(error.what());
    }
    if (options.level && static_cast<std::size_t>(*options.level) > setup.levels.data.size()) {
        return Fail("level " + std::to_string(*options.level) + " is past the last level (" +
                    std::to_string(setup.levels.data.size()) + ")");
    }
    IdbfsKeyValueStore::Opened opened =
        IdbfsKeyValueStore::Open(std::filesystem::path(kSaved) / "progress.json");
    if (!opened.store) {
        return Fail(opened.error);
    }
    setup.store = std::move(opened.store);
    if (options.seed) {
        setup.seed = *options.seed;
    }
    setup.date = options.date;
    setup.openLevel = options.level.value_or(0);
    setup.adBackend = Game::Setup::AdBackend::House;
    setup.services = std::make_unique<WebAppServices>(setup.config.applicationId);
    setup.webRequests = std::make_unique<FetchWebRequests>();

    const std::string font = options.font.empty() ? FontLocator::Find() : options.font;
    if (font.empty()) {
        return Fail("no font shipped with the page");
    }
    static WebApp app;
    std::string error;
    if (!app.Init(std::move(setup), font, error)) {
        return Fail(error);
    }
    running = &app;
    emscripten_set_main_loop_arg(Frame, &app, 0, false);
    return 0;
}
