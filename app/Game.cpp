#include "app/Game.h"

#include "app/BoardLayout.h"
#include "app/UiLayout.h"
#include "board/BoardController.h"
#include "board/InputModule.h"
#include "platform/UIControls.h"
#include "progress/DatabaseManager.h"
#include "settings/SoundManger.h"

Game::Game(Setup setup)
    : rt(std::move(setup.store)), audioDevice(setup.audioDevice), levelData(std::move(setup.levels)),
      clips(rt.mixer.SampleRate()) {
    databaseManager = std::make_unique<DatabaseManager>(*rt.store, levelData);
    rt.random.Seed(setup.seed);
    rt.mixer.SetRecording(setup.recordSounds);
    soundManger = std::make_unique<SoundManger>(rt.mixer, clips.Music(), clips.Effects());
    inputModule = std::make_unique<InputModule>(rt.input, rt.camera);
    boardParts = std::make_unique<BoardLayout>(rt, rt.root.AddChild("board"));
    uiControls = std::make_unique<UIControls>(rt.root, rt.camera);
    uiLayout = std::make_unique<UiLayout>(rt, *uiControls, controlRegistry);

    // Start steps, once every object of the screen exists.
    uiLayout->Start();
    if (setup.openLevel > 0) {
        OpenBoard(setup.openLevel);
    }
}

BoardController& Game::board() { return *boardParts->board; }

void Game::OpenBoard(int level) {
    BoardController& b = board();
    const auto chosen = databaseManager->GetLevel(level);
    if (!chosen) {
        return;
    }
    rt.store->SetInt(b.KEY_LASTLEVEL, level);
    b.LevelToLoad = level;
    b.txtlevel->text->text = "Level " + std::to_string(level);
    b.Reset();
    b.SetupBoard(*chosen);
    InputModule::SetInputReceiver(&b);
}

Game::~Game() {
    // Controllers go before the run time they point into; their destructors clear their
    // static instances.
    rt.tweener.KillAll();
    uiLayout.reset();
    uiControls.reset();
    boardParts.reset();
    inputModule.reset();
    soundManger.reset();
    databaseManager.reset();
}

void Game::Frame(float seconds, IInputSource& source) {
    rt.clock.Advance(seconds);
    rt.queue.Drain();
    rt.input.BeginFrame();
    source.Poll(rt.input);
    inputModule->Step(seconds);
    uiLayout->Step(); // the back-key watcher, then the UI manager
    uiControls->Step(rt.input, seconds);
    rt.tweener.Update(seconds);
    rt.particles.Update(seconds);
    if (!audioDevice) {
        rt.mixer.Advance(seconds);
    }
}
