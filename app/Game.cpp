#include "app/Game.h"

#include "board/InputModule.h"
#include "settings/SoundManger.h"

Game::Game(Setup setup)
    : rt(std::move(setup.store)), audioDevice(setup.audioDevice), clips(rt.mixer.SampleRate()) {
    rt.random.Seed(setup.seed);
    rt.mixer.SetRecording(setup.recordSounds);
    soundManger = std::make_unique<SoundManger>(rt.mixer, clips.Music(), clips.Effects());
    inputModule = std::make_unique<InputModule>(rt.input, rt.camera);
}

Game::~Game() {
    // Controllers go before the run time they point into; their destructors clear their
    // static instances.
    rt.tweener.KillAll();
    inputModule.reset();
    soundManger.reset();
}

void Game::Frame(float seconds, IInputSource& source) {
    rt.clock.Advance(seconds);
    rt.queue.Drain();
    rt.input.BeginFrame();
    source.Poll(rt.input);
    inputModule->Step(seconds);
    rt.tweener.Update(seconds);
    if (!audioDevice) {
        rt.mixer.Advance(seconds);
    }
}
