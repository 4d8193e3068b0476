#pragma once

#include "platform/Ease.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

// The curves as the tweener's inner loop evaluates them, without a branch for the common ones:
// each polynomial curve is one cubic piece below t = 0.5 and one above, written in
// w = t - origin so the ends stay exact: e = ((a w + b) w + c) w + d. The others (sine,
// elastic, bounce) go through EaseTranscendental. Callers keep t inside [0, 1].
// Aligned to a power-of-two size so the table lookup is a shift.
struct alignas(32) EasePiece {
    float origin, a, b, c, d;
};

struct EaseShape {
    EasePiece piece[2];
};

namespace ease_detail {
inline constexpr float s = kBackOvershoot;
inline constexpr float s2 = kBackOvershoot * 1.525f; // the in-out back curve's overshoot
} // namespace ease_detail

inline constexpr EaseShape kEaseShapes[] = {
    // Linear: t
    {{{0, 0, 0, 1, 0}, {0, 0, 0, 1, 0}}},
    // InQuad: t^2
    {{{0, 0, 1, 0, 0}, {0, 0, 1, 0, 0}}},
    // OutQuad: 1 - (1 - t)^2
    {{{1, 0, -1, 0, 1}, {1, 0, -1, 0, 1}}},
    // InOutQuad: 2 t^2, then 1 - (2 - 2t)^2 / 2
    {{{0, 0, 2, 0, 0}, {1, 0, -2, 0, 1}}},
    // InCubic: t^3
    {{{0, 1, 0, 0, 0}, {0, 1, 0, 0, 0}}},
    // OutCubic: 1 - (1 - t)^3
    {{{1, 1, 0, 0, 1}, {1, 1, 0, 0, 1}}},
    // InOutCubic: 4 t^3, then 1 - (2 - 2t)^3 / 2
    {{{0, 4, 0, 0, 0}, {1, 4, 0, 0, 1}}},
    // InSine, OutSine, InOutSine
    {},
    {},
    {},
    // InBack: (s + 1) t^3 - s t^2
    {{{0, ease_detail::s + 1, -ease_detail::s, 0, 0},
      {0, ease_detail::s + 1, -ease_detail::s, 0, 0}}},
    // OutBack: 1 + (s + 1)(t - 1)^3 + s (t - 1)^2
    {{{1, ease_detail::s + 1, ease_detail::s, 0, 1},
      {1, ease_detail::s + 1, ease_detail::s, 0, 1}}},
    // InOutBack: u^2 ((s2 + 1) u - s2) / 2 with u = 2t, then (u^2 ((s2 + 1) u + s2) + 2) / 2
    // with u = 2t - 2
    {{{0, 4 * (ease_detail::s2 + 1), -2 * ease_detail::s2, 0, 0},
      {1, 4 * (ease_detail::s2 + 1), 2 * ease_detail::s2, 0, 1}}},
    // OutElastic, OutBounce
    {},
    {},
};
static_assert(std::size(kEaseShapes) == static_cast<std::size_t>(Ease::OutBounce) + 1);

inline constexpr std::uint32_t kTranscendentalEases =
    1u << static_cast<int>(Ease::InSine) | 1u << static_cast<int>(Ease::OutSine) |
    1u << static_cast<int>(Ease::InOutSine) | 1u << static_cast<int>(Ease::OutElastic) |
    1u << static_cast<int>(Ease::OutBounce);

float EaseTranscendental(Ease ease, float t);

inline float EaseCurve(Ease ease, float t) {
    const auto index = static_cast<std::uint8_t>(ease);
    if ((kTranscendentalEases >> index) & 1) [[unlikely]] {
        return EaseTranscendental(ease, t);
    }
    const EasePiece& p = kEaseShapes[index].piece[t >= 0.5f ? 1 : 0];
    const float w = t - p.origin;
    return ((p.a * w + p.b) * w + p.c) * w + p.d;
}
