/*
 * Pins down what happens when an event's handlers change while it is being raised, and how long a
 * connection lasts. Handlers append to a vector or bump a counter, so the tests compare the exact
 * calls and their order.
 */
#include "platform/Event.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

TEST(Event, RaisesInOrderAndEmptyRaiseDoesNothing) {
    Event<> empty;
    empty.Raise();

    Event<std::string, float> reward;
    std::vector<std::string> calls;
    reward += [&](const std::string& type, float amount) {
        calls.push_back("a:" + type + std::to_string(int(amount)));
    };
    reward += [&](const std::string& type, float) { calls.push_back("b:" + type); };
    reward.Raise("coins", 140);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:coins140", "b:coins"}));
}

TEST(Event, HandlersAddedDuringARaiseWaitForTheNextAndRemovalsTakeEffectAtOnce) {
    Event<> event;
    std::vector<int> calls;
    EventConnection second;
    event += [&] {
        calls.push_back(1);
        event += [&] { calls.push_back(3); };
        // The second handler has not run yet in this raise, so it is skipped. In the next raise
        // the connection is already broken and this call does nothing.
        second.Disconnect();
    };
    second = event.Subscribe([&] { calls.push_back(2); });

    event.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1}));
    calls.clear();
    event.Raise();
    // The second raise runs the one handler added by the first and adds another, which waits in
    // turn; hence a single 3.
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

TEST(Event, ConnectionsBreakThemselvesEvenAfterTheEventIsGone) {
    int calls = 0;
    EventConnection loose;
    {
        Event<> event;
        {
            ScopedConnection scoped = event.Subscribe([&] { ++calls; });
            event.Raise();
        }
        // The scoped connection ended with its block, so this raise reaches no handler and the
        // count stays at 1.
        event.Raise();
        loose = event.Subscribe([&] { ++calls; });
        EXPECT_TRUE(loose.Connected());
    }
    EXPECT_FALSE(loose.Connected());
    loose.Disconnect();
    EXPECT_EQ(calls, 1);
}

TEST(Event, AHandlerMayRemoveItselfWhileRunning) {
    Event<> event;
    int calls = 0;
    EventConnection self;
    // The handler captures the handle by reference, since the handle is filled only after
    // Subscribe returns.
    self = event.Subscribe([&] {
        ++calls;
        self.Disconnect();
    });
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.HandlerCount(), 0u);
}
