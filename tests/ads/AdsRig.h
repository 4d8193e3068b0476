#pragma once

#include "platform/Event.h"
#include "platform/HeadlessAdSdk.h"
#include "platform/MainThreadAdSdk.h"
#include "platform/MainThreadQueue.h"

#include <string>
#include <vector>

// The game's ad plumbing without a game: the scripted SDK behind the main-thread hand-off.
// Pass moves game time on and drains the queue, as the frame loop does.
struct AdsRig {
    MainThreadQueue queue;
    HeadlessAdSdk backend;
    MainThreadAdSdk sdk{backend, queue};

    void Pass(double seconds) {
        backend.Advance(seconds);
        queue.Drain();
    }
};

// Names of the events raised, in order.
struct EventLog {
    std::vector<std::string> seen;

    void Watch(Event<>& event, std::string name) {
        event.Subscribe([this, name] { seen.push_back(name); });
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& s : seen) {
            n += s == name ? 1 : 0;
        }
        return n;
    }
};
