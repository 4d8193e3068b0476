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
