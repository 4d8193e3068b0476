#include "app/Game.h"

#include "app/UiLayout.h"
#include "board/InputModule.h"
#include "platform/UIControls.h"
#include "settings/SoundManger.h"

Game::Game(Setup setup)
    : rt(std::move(setup.store)), audioDevice(setup.audioDevice), clips(rt.mixer.SampleRate()) {
    rt.random.Seed(setup.seed);
    rt.mixer.SetRecording(setup.recordSounds);
    soundManger = std::make_unique<SoundManger>(rt.mixer, clips.Music(), clips.Effects());
    inputModule = std::make_unique<InputModule>(rt.input, rt.camera);
    uiControls = std::make_unique<UIControls>(rt.root, rt.camera);
    uiLayout = std::make_unique<UiLayout>(rt, *uiControls, controlRegistry);

    // Start steps, once every object of the screen exists.
    uiLayout->Start();
}

Game::~Game() {
    // Controllers go before the run time they point into; their destructors clear their
    // static instances.
    rt.tweener.KillAll();
    uiLayout.reset();
    uiControls.reset();
    inputModule.reset();
    soundManger.reset();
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
    if (!audioDevice) {
        rt.mixer.Advance(seconds);
    }
}
