/*
 * Checks the easing function against exact end points, hand-worked values and two properties of
 * shape: symmetry and overshoot. The tests sample the function directly and share no state, and
 * each loop labels its failures with the curve's number.
 */
#include "platform/Ease.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>

namespace {

// Written out by hand, so a new curve is covered by the end-point test only once it is added here.
constexpr std::array kAllEases = {
    Ease::Linear,   Ease::InQuad,     Ease::OutQuad,   Ease::InOutQuad,  Ease::InCubic,
    Ease::OutCubic, Ease::InOutCubic, Ease::InSine,    Ease::OutSine,    Ease::InOutSine,
    Ease::InBack,   Ease::OutBack,    Ease::InOutBack, Ease::OutElastic, Ease::OutBounce,
};

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (Ease ease : kAllEases) {
        SCOPED_TRACE(static_cast<int>(ease));
        // Compared without tolerance, because an animation must land exactly on its target. Times
        // outside 0 to 1 are held to the nearer end.
        EXPECT_EQ(EaseValue(ease, 0), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1), 1.0f);
        EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f);
    }
}

TEST(EaseTest, CurvesMatchTheirFormulas) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // InOutBack widens the overshoot to 1.70158 * 1.525 = 2.59491, so at 0.25 it gives 0.5^2 *
    // (3.59491 * 0.5 - 2.59491) / 2 = -0.09968. OutBounce touches 1 early, at 1 / 2.75, where
    // 7.5625 t^2 = 1.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.25f, 0.1464466f},
        // (s + 1) t^3 - s t^2 with s = 1.70158
        {Ease::InBack, 0.5f, -0.0876975f},
        // 1 + (s + 1)(t - 1)^3 + s (t - 1)^2
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBack, 0.25f, 0.8174097f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 1 / 2.75f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(c.ease) << " t " << c.t);
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 2e-6f);
    }
}

TEST(EaseTest, InOutCurvesArePointSymmetricAboutTheMiddle) {
    for (Ease ease : {Ease::InOutQuad, Ease::InOutCubic, Ease::InOutSine, Ease::InOutBack}) {
        for (int i = 0; i <= 20; ++i) {
            const float t = static_cast<float>(i) / 20;
            // InOutQuad, for example, gives 0.125 at 0.25 and 0.875 at 0.75. At i = 10 the point
            // is its own mirror, so the curve must pass through 0.5.
            EXPECT_NEAR(EaseValue(ease, t) + EaseValue(ease, 1 - t), 1.0f, 1e-5f)
                << static_cast<int>(ease) << " at " << t;
        }
    }
}

TEST(EaseTest, BackCurvesOvershootByTheSameAmountAndSettle) {
    float outPeak = 0;
    float inDip = 0;
    for (int i = 0; i <= 1000; ++i) {
        const float t = static_cast<float>(i) / 1000;
        outPeak = std::max(outPeak, EaseValue(Ease::OutBack, t));
        inDip = std::min(inDip, EaseValue(Ease::InBack, t));
    }
    // The overshoot 1.70158 is the one that gives a 10 % swing.
    EXPECT_NEAR(outPeak, 1.1f, 1e-3f);
    EXPECT_NEAR(inDip, -0.1f, 1e-3f);
    // Just before the end OutBack is still about 0.00017 above 1, so it settles from above.
    EXPECT_GT(EaseValue(Ease::OutBack, 0.99f), 1.0f);
    EXPECT_EQ(EaseValue(Ease::OutBack, 1), 1.0f);
}

} // namespace
