// The walk over every tween once a frame, four at a time where it can.
#include "platform/Tweener.h"
#include "platform/TweenerImpl.h"

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__GNUC__)
namespace {

// GCC and Clang vector types; other compilers take the one-at-a-time loop.
using Float4 = float __attribute__((vector_size(16)));
using Float2 = float __attribute__((vector_size(8)));
using Double2 = double __attribute__((vector_size(16)));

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

// The eased progress of four tweens.
[[gnu::always_inline]] inline Float4 EaseFour(const std::uint8_t* curves, Float4 t) {
    std::uint32_t four;
    std::memcpy(&four, curves, sizeof four);
    const std::uint32_t first = four & 0xFF;
    if (four == first * 0x01010101u && !((kTranscendentalEases >> first) & 1)) [[likely]] {
        const EaseShapeLanes& shape = kEaseLanes[first];
        const Float4 e = Spline(shape.piece[0], t);
        if (!shape.split) {
            return e;
        }
        const Float4 half = {0.5f, 0.5f, 0.5f, 0.5f};
        return t >= half ? Spline(shape.piece[1], t) : e;
    }
    Float4 e;
    for (int k = 0; k < 4; ++k) {
        e[k] = EaseCurve(static_cast<Ease>(curves[k]), t[k]);
    }
    return e;
}

} // namespace

// Raw column pointers for the inner loop, taken again whenever a step may have added tweens.
struct Tweener::Impl::View {
    explicit View(const Impl& impl)
        : fastUntil(impl.fastUntil.data()), tScale(impl.tScale.data()), tBase(impl.tBase.data()),
          from(impl.from.data()), to(impl.to.data()), dst(impl.dst.data()), ease(impl.ease.data()),
          width(impl.width.data()) {}
    const double* fastUntil;
    const float* tScale;
    const float* tBase;
    const Quad* from;
    const Quad* to;
    void* const* dst;
    const std::uint8_t* ease;
    const std::uint8_t* width;
};

// Four plain Move or Scale steps at once, the common case of a busy screen; false, having
// done nothing, when the four are anything else.
[[gnu::always_inline]] inline bool Tweener::Impl::StepFourPlain(const View& c, std::size_t i,
                                                                double now) {
    std::uint32_t widths;
    std::memcpy(&widths, &c.width[i], sizeof widths);
    const Double2 clock = {now, now};
    const Double2 left01 = Load<Double2>(&c.fastUntil[i]) - clock;
    const Double2 left23 = Load<Double2>(&c.fastUntil[i + 2]) - clock;
    const Double2 lowest = left01 < left23 ? left01 : left23;
    if (!(std::min(lowest[0], lowest[1]) > 0) || widths != 0x03030303u) [[unlikely]] {
        return false;
    }
    const Float2 near = __builtin_convertvector(left01, Float2);
    const Float2 far = __builtin_convertvector(left23, Float2);
    const Float4 left = {near[0], near[1], far[0], far[1]};
    const Float4 t = Load<Float4>(&c.tBase[i]) - left * Load<Float4>(&c.tScale[i]);
    const Float4 e = EaseFour(&c.ease[i], t);
    for (int k = 0; k < 4; ++k) {
        const Float4 a = Load<Float4>(c.from[i + k].v);
        const Float4 v = a + (Load<Float4>(c.to[i + k].v) - a) * e[k];
        *static_cast<Vec3*>(c.dst[i + k]) = Vec3{v[0], v[1], v[2]};
    }
    return true;
}

// Four of any kind. A lane that needs more than plain interpolation goes through Step in its
// turn; if that ran a callback, which may have changed anything, the lanes behind it are
// stepped afresh one by one.
void Tweener::Impl::StepFourMixed(std::size_t i) {
    const Double2 clock = {now, now};
    const Double2 left01 = Load<Double2>(&fastUntil[i]) - clock;
    const Double2 left23 = Load<Double2>(&fastUntil[i + 2]) - clock;
    const Float2 near = __builtin_convertvector(left01, Float2);
    const Float2 far = __builtin_convertvector(left23, Float2);
    const Float4 left = {near[0], near[1], far[0], far[1]};
    // Lanes that are not plain compute nonsense here, which is never stored.
    const Float4 t = Load<Float4>(&tBase[i]) - left * Load<Float4>(&tScale[i]);
    const Float4 e = EaseFour(&ease[i], t);
    const bool plain[4] = {left01[0] > 0, left01[1] > 0, left23[0] > 0, left23[1] > 0};
    for (std::size_t k = 0; k < 4; ++k) {
        if (plain[k]) {
            const Float4 a = Load<Float4>(from[i + k].v);
            const Float4 v = a + (Load<Float4>(to[i + k].v) - a) * e[k];
            float lane[4];
            std::memcpy(lane, &v, sizeof lane);
            Store(dst[i + k], width[i + k], lane);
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
    for (; i + 4 <= end; i += 4) {
        if (!StepFourPlain(view, i, now)) {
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
    self.now += seconds > 0 ? static_cast<double>(seconds) : 0.0;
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
