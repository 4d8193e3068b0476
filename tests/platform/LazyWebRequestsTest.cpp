#include "platform/LazyWebRequests.h"

#include "https/Pump.h"
#include "platform/MainThreadQueue.h"

#include <gtest/gtest.h>

// The module this build made loads at the first request, which it answers: here with its
// own refusal of a plain http address, so no network is needed.
TEST(LazyWebRequests, TheBuildsModuleLoadsAndAnswers) {
    MainThreadQueue queue;
    LazyWebRequests web(queue, {});
    int completions = 0;
    auto request = web.Get("http://example.org/", [&] { ++completions; });
    EXPECT_FALSE(request->Done()) << "answers come through the queue, never inside Get";
    ASSERT_TRUE(PumpUntil(queue, [&] { return request->Done(); }));
    EXPECT_EQ(request->Error(), "Only https addresses are fetched");
    EXPECT_EQ(completions, 1);
}

// Without the module every request fails with the loader's reason, through the queue, and
// a request released first never completes.
TEST(LazyWebRequests, WithoutTheModuleEveryRequestFailsAndSaysWhy) {
    MainThreadQueue queue;
    LazyWebRequests web(queue, {}, "/nonexistent/liblw_platform_curl.so");
    int completions = 0;
    auto first = web.Get("https://example.org/", [&] { ++completions; });
    auto released = web.Get("https://example.org/", [&] { ++completions; });
    EXPECT_FALSE(first->Done());
    released.reset();
    queue.Drain();
    ASSERT_TRUE(first->Done());
    ASSERT_TRUE(first->Error().has_value());
    EXPECT_NE(first->Error()->find("Web requests are unavailable"), std::string::npos);
    EXPECT_NE(first->Error()->find("/nonexistent/liblw_platform_curl.so"), std::string::npos)
        << *first->Error();
    EXPECT_TRUE(first->Body().empty());
    EXPECT_EQ(completions, 1) << "the released request's completion ran";
}
