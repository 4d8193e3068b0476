#include "platform/HeadlessWebRequests.h"

#include <gtest/gtest.h>

using Answer = HeadlessWebRequests::Answer;

TEST(HeadlessWebRequests, AnswersInGameTimeWithTheAnswerInForce) {
    HeadlessWebRequests web;
    int done = 0;
    auto first = web.Get("https://a/1", [&] { ++done; });
    web.Advance(HeadlessWebRequests::kAnswerSeconds / 2);
    auto second = web.Get("https://a/2", [&] { ++done; });
    web.Advance(HeadlessWebRequests::kAnswerSeconds / 2);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(first->Error(), HeadlessWebRequests::kOffline);
    web.SetAnswer(Answer{std::nullopt, "[]"});
    web.Advance(HeadlessWebRequests::kAnswerSeconds);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(second->Error(), std::nullopt);
    EXPECT_EQ(second->Body(), "[]");
}

// A request that falls due with no answer in force hangs for good, as one to a dead endpoint
// does; only a test's hand answers it. Requests made once an answer is in force get it.
TEST(HeadlessWebRequests, ARequestDueWithNoAnswerHangsEvenOnceOneIsInForce) {
    HeadlessWebRequests web;
    web.SetAnswer(std::nullopt);
    int done = 0;
    auto hung = web.Get("https://a/1", [&] { ++done; });
    web.Advance(HeadlessWebRequests::kAnswerSeconds);
    web.SetAnswer(Answer{std::nullopt, "[]"});
    auto later = web.Get("https://a/2", [&] { ++done; });
    web.Advance(HeadlessWebRequests::kAnswerSeconds * 10);
    EXPECT_FALSE(hung->Done());
    EXPECT_TRUE(later->Done());
    EXPECT_EQ(later->Body(), "[]");
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(web.AnswerNext(Answer{"by hand", {}}));
    EXPECT_EQ(hung->Error(), "by hand");
}
