// The walk over every tween once a frame, four at a time where it can.
#include "platform/Tweener.h"
#include "platform/TweenerImpl.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

#if defined(__GNUC__)
namespace {

// GCC and Clang vector types; other compilers take the one-at-a-time loop.
using Float4 = float __attribute__((vector_size(16)));

template <class Vector, class T> Vector Load(const T* p) {
    Vector v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The curve pieces with every coefficient spread over four lanes, ready for four tweens.
struct EaseLanes {
    Float4 origin, a, b, c, d;
};

struct EaseShapeLanes {
    EaseLanes piece[2];
    bool split; // the two halves differ (the in-out curves)
};

constexpr Float4 Splat(float x) {
    return Float4{x, x, x, x};
}

constexpr EaseLanes Spread(const EasePiece& p) {
    EaseLanes lanes{};
    lanes.origin = Splat(p.origin);
    lanes.a = Splat(p.a);
    lanes.b = Splat(p.b);
    lanes.c = Splat(p.c);
    lanes.d = Splat(p.d);
    return lanes;
}

constexpr bool Same(const EasePiece& x, const EasePiece& y) {
    return x.origin == y.origin && x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d;
}

constexpr auto kEaseLanes = [] {
    std::array<EaseShapeLanes, std::size(kEaseShapes)> lanes{};
    for (std::size_t i = 0; i < lanes.size(); ++i) {
        lanes[i].piece[0] = Spread(kEaseShapes[i].piece[0]);
        lanes[i].piece[1] = Spread(kEaseShapes[i].piece[1]);
        lanes[i].split = !Same(kEaseShapes[i].piece[0], kEaseShapes[i].piece[1]);
    }
    return lanes;
}();

Float4 Spline(const EaseLanes& p, Float4 t) {
    const Float4 w = t - p.origin;
    return ((p.a * w + p.b) * w + p.c) * w + p.d;
}

// Four tweens on one polynomial curve.
[[gnu::always_inline]] inline Float4 EaseAlike(const EaseShapeLanes& shape, Float4 t) {
    const Float4 e = Spline(shape.piece[0], t);
    if (!shape.split) {
        return e;
    }
    const Float4 half = {0.5f, 0.5f, 0.5f, 0.5f};
    return t >= half ? Spline(shape.piece[1], t) : e;
}

// For every shape byte, its curve when four records of that shape can step as one (three
// floats on a polynomial curve), else null: one load decides the common case.
constexpr auto kPlainFour = [] {
    std::array<const EaseShapeLanes*, 256> table{};
    for (std::size_t curve = 0; curve < kEaseLanes.size(); ++curve) {
        if (!((kTranscendentalEases >> curve) & 1)) {
            table[curve | 3u << tween_shape::kWidthShift] = &kEaseLanes[curve];
        }
    }
    return table;
}();

// The eased progress of four tweens, from their four shape bytes.
[[gnu::always_inline]] inline Float4 EaseFour(std::uint32_t shapes, const std::uint8_t* curves,
                                              Float4 t) {
    const std::uint32_t four = shapes & 0x01010101u * tween_shape::kEaseMask;
    const std::uint32_t first = four & 0xFF;
    if (four == first * 0x01010101u && !((kTranscendentalEases >> first) & 1)) [[likely]] {
        return EaseAlike(kEaseLanes[first], t);
    }
    Float4 e;
    for (int k = 0; k < 4; ++k) {
        e[k] = EaseCurve(static_cast<Ease>(curves[k] & tween_shape::kEaseMask), t[k]);
    }
    return e;
}

// All four lanes above zero: one instruction where the machine has it.
[[gnu::always_inline]] inline bool AllAboveZero(Float4 v) {
    const Float4 zero = {};
#if defined(__SSE__)
    return __builtin_ia32_movmskps(reinterpret_cast<Float4>(v > zero)) == 0xF;
#else
    const auto above = v > zero;
    return (above[0] & above[1] & above[2] & above[3]) != 0;
#endif
}

// Where four tweens are along their loops: 1 - left / duration forwards, left / duration
// backwards (a negative rate). `until` stops short of the end by the tolerance, so the time
// left is measured from a clock that much earlier.
[[gnu::always_inline]] inline Float4 Progress(Float4 until, Float4 rate, Float4 earlier) {
    const Float4 zero = {};
    const Float4 one = {1, 1, 1, 1};
    const Float4 base = rate > zero ? one : zero;
    return base - (until - earlier) * rate;
}

} // namespace

// The clock as the walk compares it with `until`, and the same less the tolerance.
struct Tweener::Impl::Clock {
    explicit Clock(float now)
        : now(Splat(now)), earlier(Splat(now - static_cast<float>(kTimeTolerance))) {}
    Float4 now;
    Float4 earlier;
};

// Raw column pointers for the inner loop, taken again whenever a step may have added tweens.
struct Tweener::Impl::View {
    explicit View(const Impl& impl)
        : until(impl.until.data()), rate(impl.rate.data()), lanes(impl.lanes.data()),
          shape(impl.shape.data()) {}
    const float* until;
    const float* rate;
    const Lane* lanes;
    const std::uint8_t* shape;
};

// from + delta * e into a node's Vec3. The loads run four bytes past from and delta, into
// the lane's own next field, and that lane is never stored.
[[gnu::always_inline]] inline void Tweener::Impl::StoreThree(const Lane& lane, float e) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&lane);
    const Float4 v = Load<Float4>(bytes + offsetof(Lane, from)) +
                     Load<Float4>(bytes + offsetof(Lane, delta)) * e;
    *static_cast<Vec3*>(lane.dst) = Vec3{v[0], v[1], v[2]};
}

// Four plain Move or Scale steps at once, the common case of a busy screen; false, having
// done nothing, when the four are anything else. The nodes a few steps ahead are asked for
// early: they sit all over the heap, and waiting for each one is most of a step's cost.
[[gnu::always_inline]] inline bool Tweener::Impl::StepFourPlain(const View& c, std::size_t i,
                                                                const Clock& clock) {
    for (std::size_t k = 0; k < 4; ++k) {
        __builtin_prefetch(c.lanes[i + kLookAhead + k].dst, 1);
    }
    std::uint32_t shapes;
    std::memcpy(&shapes, &c.shape[i], sizeof shapes);
    const std::uint32_t first = shapes & 0xFF;
    const EaseShapeLanes* curve = kPlainFour[first];
    const Float4 until = Load<Float4>(&c.until[i]);
    constexpr std::uint32_t kWidths = 0x01010101u * (0xFFu & ~tween_shape::kEaseMask);
    constexpr std::uint32_t kThree = 0x01010101u * (3u << tween_shape::kWidthShift);
    const bool alike = shapes == first * 0x01010101u && curve != nullptr;
    if (!AllAboveZero(until - clock.now) || (!alike && (shapes & kWidths) != kThree)) [[unlikely]] {
        return false;
    }
    const Float4 t = Progress(until, Load<Float4>(&c.rate[i]), clock.earlier);
    const Float4 e = alike ? EaseAlike(*curve, t) : EaseFour(shapes, &c.shape[i], t);
    for (int k = 0; k < 4; ++k) {
        StoreThree(c.lanes[i + k], e[k]);
    }
    return true;
}

// Four of any kind. A lane that needs more than plain interpolation goes through Step in its
// turn; if that ran a callback, which may have changed anything, the lanes behind it are
// stepped afresh one by one.
void Tweener::Impl::StepFourMixed(std::size_t i) {
    const Clock clock(epochNow);
    const Float4 ahead = Load<Float4>(&until[i]);
    const Float4 left = ahead - clock.now;
    std::uint32_t shapes;
    std::memcpy(&shapes, &shape[i], sizeof shapes);
    // Lanes that are not plain compute nonsense here, which is never stored.
    const Float4 t = Progress(ahead, Load<Float4>(&rate[i]), clock.earlier);
    const Float4 e = EaseFour(shapes, &shape[i], t);
    const bool plain[4] = {left[0] > 0, left[1] > 0, left[2] > 0, left[3] > 0};
    for (std::size_t k = 0; k < 4; ++k) {
        if (plain[k]) {
            if (WidthOf(i + k) == 3) {
                StoreThree(lanes[i + k], e[k]);
            } else {
                Apply(i + k, e[k]);
            }
        } else if (Step(static_cast<std::uint32_t>(i + k))) {
            for (std::size_t rest = i + k + 1; rest < i + 4; ++rest) {
                StepOne(rest);
            }
            return;
        }
    }
}
#endif

// Records at or past `end` were made during this walk and wait for the next frame.
void Tweener::Impl::Walk(std::size_t end) {
    std::size_t i = 0;
#if defined(__GNUC__)
    View view(*this);
    // A local, or every write to a node would reload it.
    const Clock clock(epochNow);
    // Two groups a turn: with fewer jumps taken, the core runs further ahead to the next
    // nodes it waits for (64,000 running tweens step a fifth faster than one group a turn).
#pragma GCC unroll 2
    for (; i + 4 <= end; i += 4) {
        if (!StepFourPlain(view, i, clock)) {
            StepFourMixed(i);
            view = View(*this);
        }
    }
#endif
    for (; i < end; ++i) {
        StepOne(i);
    }
}

void Tweener::Update(float seconds) {
    Impl& self = *impl;
    if (self.updating) {
        return;
    }
    self.AdvanceClock(seconds > 0 ? static_cast<double>(seconds) : 0.0);
    Impl::CallbackScope scope(self);
    struct Walking {
        explicit Walking(Impl& impl) : impl(impl) { impl.updating = true; }
        ~Walking() { impl.updating = false; }
        Impl& impl;
    } walking(self);

    self.Walk(self.count);
    // Dead records cost the walk little; compacting once they are a fair share keeps the
    // copying rare.
    if (self.deadCount > 0 && self.deadCount * 16 >= self.count) {
        self.Compact();
    }
}
