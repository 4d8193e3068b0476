// Stepping one tween the long way: first steps, loop turns, ends, callbacks; compaction.
#include "platform/Tweener.h"
#include "platform/TweenerImpl.h"

#include <algorithm>
#include <cmath>
#include <limits>

// A time since the epoch as the inner loop sees it, rounded the safe way: `until` down and the
// clock up, so that until > epochNow only when the double clock is truly short of the end.
float Tweener::Impl::EpochTime(double relative, bool roundUp) {
    float f = static_cast<float>(relative);
    if (roundUp ? static_cast<double>(f) < relative : static_cast<double>(f) > relative) {
        f = std::nextafter(f, roundUp ? std::numeric_limits<float>::infinity() : kNever);
    }
    return f;
}

// Moving the epoch up shifts every `until` by the same amount, rounded down again.
void Tweener::Impl::AdvanceClock(double seconds) {
    now += seconds;
    if (now - epoch > kEpochSpan) {
        const double shift = now - epoch;
        epoch = now;
        for (std::size_t i = 0; i < count; ++i) {
            if (until[i] != kNever) {
                until[i] = EpochTime(static_cast<double>(until[i]) - shift, false);
            }
        }
    }
    epochNow = EpochTime(now - epoch, true);
}

// Sets up the inner loop's view of the current loop, or sends the tween through Step.
void Tweener::Impl::Refresh(std::size_t index) {
    const Cold& c = cold[index];
    const Options& o = options[c.options];
    const bool backward = o.loopType == LoopType::Yoyo && (o.loopsDone & 1) != 0;
    const float inverse = Inverse(c);
    rate[index] = backward ? -inverse : inverse;
    const bool plain = !(c.flags & (kDead | kNeedsStart | kSlow)) && c.duration > 0;
    until[index] = plain ? EpochTime(c.start + c.duration - kTimeTolerance - epoch, false) : kNever;
}

void* Tweener::Impl::TargetOf(TweenKind kind, Node* node, int& components) {
    components = 0;
    switch (kind) {
    case TweenKind::Move:
        components = 3;
        return &node->position;
    case TweenKind::Scale:
        components = 3;
        return &node->scale;
    case TweenKind::Rotate:
        components = 1;
        return &node->rotation;
    case TweenKind::Color:
        components = 4;
        return &node->color;
    case TweenKind::Fade:
        components = 1;
        return &node->color.a;
    case TweenKind::Value:
    case TweenKind::Call:
        break;
    }
    return nullptr;
}

// Fills the walk's columns with what the record writes, where and along which curve.
void Tweener::Impl::Join(std::size_t index) {
    const Cold& c = cold[index];
    int components = 0;
    lanes[index].dst = TargetOf(c.kind, c.node, components);
    shape[index] = Shape(CheckedEase(static_cast<Ease>(c.curve)), components);
}

// The first step, after any delay: the record joins the walk, takes its start values and
// the way from them to the end.
void Tweener::Impl::Start(std::size_t index) {
    Join(index);
    Capture(index);
    Cold& c = cold[index];
    Lane& lane = lanes[index];
    for (int k = 0; k < 3; ++k) {
        lane.delta[k] = c.to.v[k] - lane.from[k];
    }
    alpha[index].delta = c.to.v[3] - alpha[index].from;
    c.flags &= static_cast<std::uint8_t>(~kNeedsStart);
}

void Tweener::Impl::Capture(std::size_t index) {
    Lane& lane = lanes[index];
    float v[4] = {};
    switch (WidthOf(index)) {
    case 3: {
        const Vec3 p = *static_cast<const Vec3*>(lane.dst);
        v[0] = p.x;
        v[1] = p.y;
        v[2] = p.z;
        break;
    }
    case 1:
        v[0] = *static_cast<const float*>(lane.dst);
        break;
    case 4: {
        const Color p = *static_cast<const Color*>(lane.dst);
        v[0] = p.r;
        v[1] = p.g;
        v[2] = p.b;
        v[3] = p.a;
        break;
    }
    default:
        return;
    }
    for (int k = 0; k < 3; ++k) {
        lane.from[k] = v[k];
    }
    alpha[index].from = v[3];
}

Tweener::Impl::Quad Tweener::Impl::FromOf(std::size_t index) const {
    const Lane& lane = lanes[index];
    return Quad{{lane.from[0], lane.from[1], lane.from[2], alpha[index].from}};
}

// Writes from + delta * e as the node's own type and hands back the first component
// (a Value's value). No array in between: the scalar path stays out of memory.
float Tweener::Impl::Apply(std::size_t index, float e) const {
    const Lane& lane = lanes[index];
    const int components = WidthOf(index);
    float v[4] = {lane.from[0] + lane.delta[0] * e, 0, 0, 0};
    for (int k = 1; k < components && k < 3; ++k) {
        v[k] = lane.from[k] + lane.delta[k] * e;
    }
    if (components == 4) {
        v[3] = alpha[index].from + alpha[index].delta * e;
    }
    Store(lane.dst, components, v);
    return v[0];
}

// Where the last loop ends, exactly: back at the start after an even number of yoyo loops.
// An endless tween told to complete goes to its target.
float Tweener::Impl::ApplyEnd(std::size_t index) const {
    const Options& o = OptionsOf(index);
    const bool backward = o.loopType == LoopType::Yoyo && o.loops > 0 && ((o.loops - 1) & 1) != 0;
    const Quad end = backward ? FromOf(index) : cold[index].to;
    Store(lanes[index].dst, WidthOf(index), end.v);
    return end.v[0];
}

void Tweener::Impl::StepOne(std::size_t index) {
    const float left = until[index] - epochNow;
    if (left > 0) {
        const float r = rate[index];
        const float t = (r > 0 ? 1.0f : 0.0f) - (left + static_cast<float>(kTimeTolerance)) * r;
        Apply(index, EaseCurve(CurveOf(index), t));
    } else {
        Step(static_cast<std::uint32_t>(index));
    }
}

// Steps are taken by the walk, so once one is over no callback of its own is on the stack
// and the callback records it ended can go back to the pool at once: a completion that
// starts the next tween then finds a free one, and the pool does not grow with the number
// that end in one frame. Not so when this Update was itself called from a callback (depth above 1).
// True when a callback ran (or a capture was destroyed), which may have changed any tween.
bool Tweener::Impl::Step(std::uint32_t index) {
    bool called = StepSlow(index);
    if (!retired.empty() && depth == 1) {
        called |= ReleaseRetired();
    }
    return called;
}

// A tween that needs more than plain interpolation: its first step, a loop boundary, its
// end, or a callback on every step.
bool Tweener::Impl::StepSlow(std::uint32_t index) {
    Cold& c = cold[index];
    if (c.flags & kDead) {
        return false;
    }
    double elapsed = now - c.start;
    if (elapsed + kTimeTolerance < 0) {
        return false;
    }
    if (c.flags & kNeedsStart) {
        Start(index);
    }
    const Options& o = options[c.options];
    std::int64_t loopsEnded = 0;
    bool finished = false;
    if (elapsed + kTimeTolerance >= c.duration) {
        // A long frame may pass several loops at once; the time beyond them carries over.
        loopsEnded = 1;
        if (c.duration > 0 && elapsed + kTimeTolerance >= 2.0 * c.duration) {
            const double passed = std::floor((elapsed + kTimeTolerance) / c.duration);
            loopsEnded = static_cast<std::int64_t>(std::clamp(passed, 1.0, 1e15));
        }
        if (o.loops >= 0 && o.loopsDone + loopsEnded >= o.loops) {
            loopsEnded = std::max<std::int64_t>(o.loops - o.loopsDone, 0);
            c.flags |= kEnded;
            finished = true;
        } else {
            // Only a tween with loops of its own comes here, never the defaults.
            options[c.options].loopsDone += loopsEnded;
            c.start += static_cast<double>(loopsEnded) * c.duration;
            elapsed = std::max(0.0, now - c.start);
        }
    }
    float value;
    if (finished) {
        value = ApplyEnd(index);
    } else {
        Refresh(index);
        const float t = static_cast<float>(elapsed) * Inverse(c);
        const bool backward = o.loopType == LoopType::Yoyo && (o.loopsDone & 1) != 0;
        value = Apply(index, EaseCurve(CurveOf(index), backward ? 1 - t : t));
        // A plain loop turn has nothing to call; leaving here spares a cache miss.
        if (!(c.flags & kSlow) && (c.kind != TweenKind::Call || loopsEnded == 0)) {
            return false;
        }
    }

    // From here on callbacks may make tweens (moving the columns) or end this one, so only
    // the index and the serial are trusted.
    const std::uint64_t serial = c.serial;
    const TweenKind kind = c.kind;
    bool called = false;
    if (kind == TweenKind::Value && Has(index, kHasValue)) {
        called = true;
        CallbacksOf(index).onValue(value);
        if (!Alive(index, serial)) {
            return true;
        }
    }
    if (kind == TweenKind::Call) {
        for (std::int64_t k = 0; k < loopsEnded && Has(index, kHasCall); ++k) {
            called = true;
            CallbacksOf(index).call();
            if (!Alive(index, serial)) {
                return true;
            }
        }
    }
    if (Has(index, kHasUpdate)) {
        called = true;
        Callbacks& cb = CallbacksOf(index);
        std::function<void()> fn = std::move(cb.onUpdate);
        cb.set |= kUpdateRunning;
        fn();
        if (!Alive(index, serial)) {
            return true;
        }
        if (Has(index, kUpdateRunning)) {
            Callbacks& still = CallbacksOf(index);
            still.onUpdate = std::move(fn);
            still.set &= static_cast<std::uint8_t>(~kUpdateRunning);
        }
    }
    if (finished) {
        called |= Finish(index);
    }
    return called;
}

// The handle is stale before the completion runs, so the completion may start a tween that
// reuses nothing of this one. Callers hold a CallbackScope, which keeps the record's
// functions where they are until it closes.
bool Tweener::Impl::Finish(std::size_t index) {
    const bool hasComplete = Has(index, kHasComplete);
    const std::uint32_t record = cold[index].calls;
    Retire(static_cast<std::uint32_t>(index));
    if (hasComplete) {
        std::function<void()> fn = std::move(callbacks[record].onComplete);
        fn();
    }
    return hasComplete;
}

bool Tweener::Impl::Complete(std::uint32_t index) {
    CallbackScope scope(*this);
    if (cold[index].flags & kNeedsStart) {
        Start(index);
    }
    const float value = ApplyEnd(index);
    Cold& c = cold[index];
    c.flags |= kEnded;
    const std::uint64_t serial = c.serial;
    if (c.kind == TweenKind::Value && Has(index, kHasValue)) {
        CallbacksOf(index).onValue(value);
    } else if (c.kind == TweenKind::Call && Has(index, kHasCall)) {
        CallbacksOf(index).call();
    }
    if (Alive(index, serial)) {
        Finish(index);
    }
    return true;
}

// Stable, so creation order stays update order.
void Tweener::Impl::Compact() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (cold[i].flags & kDead) {
            continue;
        }
        if (kept != i) {
            MoveRecord(kept, i);
        }
        ++kept;
    }
    std::fill(until.begin() + static_cast<std::ptrdiff_t>(kept),
              until.begin() + static_cast<std::ptrdiff_t>(count), kNever);
    count = kept;
    deadCount = 0;
}
