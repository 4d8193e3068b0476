#pragma once

#include "platform/AudioMixer.h"
#include "platform/CalendarDate.h"
#include "platform/Camera.h"
#include "platform/FrameClock.h"
#include "platform/IKeyValueStore.h"
#include "platform/InputState.h"
#include "platform/MainThreadQueue.h"
#include "platform/Node.h"
#include "platform/ParticleEmitter.h"
#include "platform/Random.h"
#include "platform/Tweener.h"

#include <memory>

// The run time one game stands on, whichever backend drives it. Owned by the composition
// root; game objects keep a reference. The tweener outlives the scene so that nodes going
// away can take their tweens with them.
struct Runtime {
    explicit Runtime(std::unique_ptr<IKeyValueStore> store) : store(std::move(store)) {}
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    FrameClock clock;
    Calendar calendar;
    InputState input;
    Camera camera;
    Random random;
    MainThreadQueue queue;
    AudioMixer mixer;
    std::unique_ptr<IKeyValueStore> store;
    Tweener tweener;
    ParticleSystem particles;
    Node root{"root"};
};
