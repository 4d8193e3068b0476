// The desktop game's three steps on SDL's dummy drivers: a real window, renderer and audio
// device, no display needed.
#include "app/DesktopApp.h"

#include "app/Options.h"
#include "platform/HeadlessAppServices.h"
#include "platform/MemoryKeyValueStore.h"
#include "support/ScopedEnv.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <string>

namespace {
// A small game in memory; `services`, when given, is set to the game's app services.
DesktopApp::Prepared SmallGame(HeadlessAppServices** services = nullptr) {
    DesktopApp::Prepared prepared;
    prepared.setup.store = std::make_unique<MemoryKeyValueStore>();
    // The list ends up with three copies of one level: CAT on the wheel's side and ACT beside it
    // need no asset files.
    prepared.setup.levels.data.resize(3, WordLevel{{"CAT", "ACT"}, {}, {}});
    auto own = std::make_unique<HeadlessAppServices>();
    // The raw pointer is taken before the move below empties `own`. It doesn't own the services,
    // so it is good only while the game that receives them keeps them.
    if (services != nullptr) {
        *services = own.get();
    }
    prepared.setup.services = std::move(own);
    return prepared;
}

// gtest builds a new fixture before each test body and destroys it after, so both drivers are
// chosen before any `Init` call starts SDL.
class DesktopAppTest : public testing::Test {
protected:
    ScopedEnv video{"SDL_VIDEODRIVER", "dummy"};
    ScopedEnv audio{"SDL_AUDIODRIVER", "dummy"};
};
} // namespace

TEST_F(DesktopAppTest, InitEndsWithTheFirstFailureAndLeavesNoWindowOpen) {
    struct Case {
        const char* what;
        int preparationFailure;
        const char* videoDriver;
        const char* font;
        int status;
        const char* message; // on standard error; empty: the preparation reported its own
    };
    // The third case sets up both failures at once: status 2 rather than 1, and no display
    // message, show that the preparation's result wins.
    const Case cases[] = {
        {"the preparation fails", 2, "dummy", "", 2, ""},
        {"no display", 0, "none", "", 1, "letterwheel: cannot open a display"},
        {"the preparation fails before the display", 2, "none", "", 2, ""},
        {"no such font", 0, "dummy", "/nonexistent/font.ttf", 1,
         "letterwheel: cannot read the font '/nonexistent/font.ttf'"},
        {"a folder as the font", 0, "dummy", "/", 1, "letterwheel: cannot read the font '/'"},
    };
    for (const Case& c : cases) {
        // Replaces the fixture's driver for one case. Declared before `app`, it also outlives it.
        const ScopedEnv driver("SDL_VIDEODRIVER", c.videoDriver);
        Options options;
        options.font = c.font;
        DesktopApp app(options);
        testing::internal::CaptureStderr();
        const int status = app.Init([&c] {
            if (c.preparationFailure != 0) {
                // The type is spelled out because both returns of the lambda must deduce the same
                // one.
                return DesktopApp::Prepared{{}, c.preparationFailure};
            }
            return SmallGame();
        });
        // Ends the capture within the pass, since gtest allows only one stderr capture at a time.
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, c.status) << c.what;
        if (*c.message == '\0') {
            EXPECT_EQ(said.find("letterwheel: "), std::string::npos) << c.what << ": " << said;
        } else {
            EXPECT_NE(said.find(c.message), std::string::npos) << c.what << ": " << said;
        }
        // `app` is still alive here, so a zero mask means `Init` itself shut video down, not the
        // destructor.
        EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << c.what << ": the window stayed open";
    }
}

TEST_F(DesktopAppTest, IterateShowsTheFramesAskedForThenQuitClosesTheWindow) {
    Options options;
    options.frames = 3;
    DesktopApp app(options);
    ASSERT_EQ(app.Init([] { return SmallGame(); }), 0);
    EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    testing::internal::CaptureStdout();
    // Counting starts at 1 because the call that returns false shows a frame too: for 3 frames,
    // two true results raise the count to 3 and the third call ends the loop. The bound of 100
    // turns an endless run into a failed expectation.
    int frames = 1;
    while (app.Iterate() && frames < 100) {
        ++frames;
    }
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(frames, 3);
    // Once, for the start bench.
    const auto first = out.find("first frame at ");
    ASSERT_NE(first, std::string::npos) << out;
    EXPECT_EQ(out.find("first frame at ", first + 1), std::string::npos) << out;
    EXPECT_EQ(app.Quit(), 0);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST_F(DesktopAppTest, IterateStopsAfterTheFrameInWhichTheGameOrTheWindowAsksToEnd) {
    struct Case {
        const char* what;
        void (*ask)(HeadlessAppServices&);
    };
    const Case cases[] = {
        {"the game quits", [](HeadlessAppServices& services) { services.Quit(); }},
        {"the window closes",
         [](HeadlessAppServices&) {
             // SDL copies the event into its queue, so a local one is enough.
             SDL_Event quit{};
             quit.type = SDL_QUIT;
             SDL_PushEvent(&quit);
         }},
    };
    for (const Case& c : cases) {
        DesktopApp app(Options{});
        HeadlessAppServices* services = nullptr;
        ASSERT_EQ(app.Init([&services] { return SmallGame(&services); }), 0) << c.what;
        ASSERT_NE(services, nullptr);
        // Two frames pass first, so the false below comes from the request and not from a frame
        // limit.
        EXPECT_TRUE(app.Iterate()) << c.what;
        EXPECT_TRUE(app.Iterate()) << c.what;
        c.ask(*services);
        EXPECT_FALSE(app.Iterate()) << c.what;
        EXPECT_EQ(app.Quit(), 0) << c.what;
    }
}
