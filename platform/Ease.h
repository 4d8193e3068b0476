#pragma once

// Easing curves as pure functions of a normalised time t in [0, 1].
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    OutElastic,
    OutBounce,
};

// The overshoot of the back curves.
inline constexpr float kBackOvershoot = 1.70158f;

// t outside [0, 1] is clamped, so every curve gives exactly 0 at the start and 1 at the end.
float EaseValue(Ease ease, float t);
