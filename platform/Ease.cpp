/*
 * Evaluates easing curves: EaseValue settles the ends and values outside the enum itself and
 * leaves the rest to EaseCurve, which comes back to EaseTranscendental for the sine, elastic and
 * bounce curves.
 */
#include "platform/Ease.h"

#include "platform/EaseCurve.h"

#include <cmath>
#include <numbers>

float EaseTranscendental(Ease ease, float t) {
    constexpr float pi = std::numbers::pi_v<float>;
    switch (ease) {
    case Ease::InSine:
        return 1 - std::cos(t * pi / 2);
    case Ease::OutSine:
        return std::sin(t * pi / 2);
    case Ease::InOutSine:
        return (1 - std::cos(t * pi)) / 2;
    case Ease::OutElastic:
        // At 0 the formula is 1 + sin(-pi/2), which rounding may leave just off 0.
        if (t <= 0) {
            return 0;
        }
        return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * (2 * pi / 3)) + 1;
    case Ease::OutBounce: {
        constexpr float n1 = 7.5625f;
        constexpr float d1 = 2.75f;
        if (t < 1 / d1) {
            return n1 * t * t;
        }
        // The later arcs are the same parabola, shifted: t = 0.5 becomes -0.045 and gives 0.0156 +
        // 0.75 = 0.7656.
        if (t < 2 / d1) {
            t -= 1.5f / d1;
            return n1 * t * t + 0.75f;
        }
        if (t < 2.5f / d1) {
            t -= 2.25f / d1;
            return n1 * t * t + 0.9375f;
        }
        t -= 2.625f / d1;
        return n1 * t * t + 0.984375f;
    }
    default:
        return t;
    }
}

// The clamp makes both ends exact for every curve, whatever the rounding of sin or pow.
float EaseValue(Ease ease, float t) {
    // Written negated so that NaN also gives 0.
    if (!(t > 0)) {
        return 0;
    }
    if (t >= 1) {
        return 1;
    }
    // Keeps an out-of-range enum value from indexing past the table.
    if (static_cast<std::size_t>(ease) >= std::size(kEaseShapes)) {
        return t;
    }
    return EaseCurve(ease, t);
}
