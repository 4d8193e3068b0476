#include "platform/Tweener.h"

#include "platform/TweenerImpl.h"

#include <algorithm>
#include <stdexcept>

TweenRef& TweenRef::SetEase(Ease ease) {
    owner->SetEase(handle, ease);
    return *this;
}

TweenRef& TweenRef::SetDelay(float seconds) {
    owner->SetDelay(handle, seconds);
    return *this;
}

TweenRef& TweenRef::SetLoops(int loops, LoopType type) {
    owner->SetLoops(handle, loops, type);
    return *this;
}

TweenRef& TweenRef::OnUpdate(std::function<void()> fn) {
    owner->SetOnUpdate(handle, std::move(fn));
    return *this;
}

TweenRef& TweenRef::OnComplete(std::function<void()> fn) {
    owner->SetOnComplete(handle, std::move(fn));
    return *this;
}

TweenRef& TweenRef::SetTarget(const void* target) {
    owner->SetTarget(handle, target);
    return *this;
}

// Kept out of Make so the common start stays short.
[[noreturn, gnu::noinline]] static void ThrowFollowed(const Node& node) {
    throw std::logic_error("Tweener: node '" + node.name +
                           "' is already followed by another listener");
}

// The common start calls no function and touches no new memory. There is always room for
// one more record: the start that takes the last one grows the columns for the next.
TweenRef Tweener::Impl::Make(TweenKind kind, Node* node, Quad end, float seconds, Ease curve) {
    if (node != nullptr) {
        if (node->listener != self) {
            if (node->listener != nullptr) [[unlikely]] {
                ThrowFollowed(*node);
            }
            node->listener = self;
        }
        ++node->listenerCount;
    }
    const std::size_t i = count++;
    const std::uint64_t serial = nextSerial++;
    const float duration = seconds > 0 ? seconds : 0; // also turns NaN into 0
    const auto flags =
        static_cast<std::uint8_t>(kNeedsStart | (kind == TweenKind::Value ? kSlow : 0));
    // The record joins the walk's columns at its first step (Start). Its `until` is already
    // kNever, as every one past `count` is, so the walk sends it there and reads nothing else.
    cold[i] =
        Cold{node, now, serial, 0, 0, duration, static_cast<std::uint8_t>(curve), kind, flags, end};
    const TweenRef made{static_cast<Tweener*>(self), HandleOf(serial)};
    if (count == capacity) [[unlikely]] {
        return GrowAfter(made);
    }
    return made;
}

// Should growing fail, the start that needed it is undone: the exception leaves no tween
// behind, and the room for one more is still there.
TweenRef Tweener::Impl::GrowAfter(TweenRef made) {
    try {
        Grow();
    } catch (...) {
        Retire(static_cast<std::uint32_t>(count - 1));
        --count;
        --deadCount;
        throw;
    }
    return made;
}

void Tweener::Impl::Grow() {
    capacity = capacity == 0 ? 64 : capacity * 2;
    until.resize(capacity, kNever);
    rate.resize(capacity);
    lanes.resize(capacity + kLookAhead);
    alpha.resize(capacity);
    shape.resize(capacity);
    cold.resize(capacity);
}

void Tweener::Impl::MoveRecord(std::size_t into, std::size_t source) {
    until[into] = until[source];
    rate[into] = rate[source];
    lanes[into] = lanes[source];
    alpha[into] = alpha[source];
    shape[into] = shape[source];
    cold[into] = cold[source];
}

// Most handles are used right after their start, so the newest record is looked at first.
std::uint32_t Tweener::Impl::Find(TweenHandle handle) const {
    const std::uint64_t serial = SerialOf(handle);
    if (count == 0 || serial < kFirstSerial) {
        return kNone;
    }
    std::size_t at = count - 1;
    if (cold[at].serial != serial) {
        const auto begin = cold.begin();
        const auto found =
            std::lower_bound(begin, begin + static_cast<std::ptrdiff_t>(count), serial,
                             [](const Cold& c, std::uint64_t s) { return c.serial < s; });
        at = static_cast<std::size_t>(found - begin);
        if (at == count || found->serial != serial) {
            return kNone;
        }
    }
    return cold[at].flags & kDead ? kNone : static_cast<std::uint32_t>(at);
}

// Ends a tween at once: the handle goes stale, the node forgets it. The record stays in the
// arrays, marked dead, until the next compaction; its functions wait in `retired`.
void Tweener::Impl::Retire(std::uint32_t index) {
    Cold& c = cold[index];
    c.flags |= kDead;
    until[index] = kNever;
    ++deadCount;
    if (c.options != 0) {
        freeOptions.push_back(c.options);
        c.options = 0;
    }
    if (c.calls != 0) {
        retired.push_back(c.calls);
        c.calls = 0;
    }
    if (c.node != nullptr) {
        if (--c.node->listenerCount <= 0) {
            c.node->listener = nullptr;
            c.node->listenerCount = 0;
        }
        c.node = nullptr;
    }
}

// Clearing a function may run destructors of its captures, which may call back in; popping
// one record at a time keeps that safe, and a record is free only once all of it is clear,
// so a tween started from such a destructor never gets functions that are being cleared.
// True when any function was cleared.
bool Tweener::Impl::ReleaseRetired() {
    bool cleared = false;
    while (!retired.empty()) {
        const std::uint32_t record = retired.back();
        retired.pop_back();
        const std::uint8_t set = callbacks[record].set;
        callbacks[record].set = 0;
        cleared |= set != 0;
        if (set & kHasUpdate) {
            callbacks[record].onUpdate = nullptr;
        }
        if (set & kHasComplete) {
            callbacks[record].onComplete = nullptr;
        }
        if (set & kHasCall) {
            callbacks[record].call = nullptr;
        }
        if (set & kHasValue) {
            callbacks[record].onValue = nullptr;
        }
        freeCallbacks.push_back(record);
    }
    return cleared;
}

// The first function given to a tween gets it a record of its own; a record comes back
// once the tween has ended and no callback runs.
Tweener::Impl::Callbacks& Tweener::Impl::OwnCallbacks(std::size_t index) {
    Cold& c = cold[index];
    if (c.calls == 0) [[likely]] {
        if (freeCallbacks.empty()) [[unlikely]] {
            AddCallbacks();
        }
        c.calls = freeCallbacks.back();
        freeCallbacks.pop_back();
    }
    return callbacks[c.calls];
}

void Tweener::Impl::AddCallbacks() {
    callbacks.emplace_back();
    freeCallbacks.reserve(callbacks.size());
    freeCallbacks.push_back(static_cast<std::uint32_t>(callbacks.size() - 1));
}

// The first option set on a tween gives it a record of its own. freeOptions keeps room for
// every record, so giving one back never allocates.
Tweener::Impl::Options& Tweener::Impl::OwnOptions(std::size_t index) {
    Cold& c = cold[index];
    if (c.options == 0) {
        if (freeOptions.empty()) {
            options.emplace_back();
            freeOptions.reserve(options.size());
            c.options = static_cast<std::uint32_t>(options.size() - 1);
        } else {
            c.options = freeOptions.back();
            freeOptions.pop_back();
            options[c.options] = Options{};
        }
    }
    return options[c.options];
}

std::int64_t Tweener::Impl::LoopsDone(std::size_t index) const {
    const Options& o = OptionsOf(index);
    return (cold[index].flags & kEnded) && o.loops > 0 ? o.loops : o.loopsDone;
}

Tweener::Tweener() : impl(std::make_unique<Impl>(static_cast<NodeListener*>(this))) {}

// Nodes may outlive the tweener; they must not call back into it.
Tweener::~Tweener() {
    for (std::size_t i = 0; i < impl->count; ++i) {
        const Impl::Cold& c = impl->cold[i];
        if (c.node != nullptr) {
            c.node->listener = nullptr;
            c.node->listenerCount = 0;
        }
    }
}

TweenRef Tweener::Move(Node* node, Vec3 to, float seconds, Ease ease) {
    if (node == nullptr) {
        return {this, {}};
    }
    const Impl::Quad v{{to.x, to.y, to.z, 0}};
    return impl->Make(TweenKind::Move, node, v, seconds, ease);
}

TweenRef Tweener::Scale(Node* node, Vec3 to, float seconds, Ease ease) {
    if (node == nullptr) {
        return {this, {}};
    }
    const Impl::Quad v{{to.x, to.y, to.z, 0}};
    return impl->Make(TweenKind::Scale, node, v, seconds, ease);
}

TweenRef Tweener::Rotate(Node* node, float toDegrees, float seconds, Ease ease) {
    if (node == nullptr) {
        return {this, {}};
    }
    const Impl::Quad v{{toDegrees, 0, 0, 0}};
    return impl->Make(TweenKind::Rotate, node, v, seconds, ease);
}

TweenRef Tweener::ColorTo(Node* node, Color to, float seconds, Ease ease) {
    if (node == nullptr) {
        return {this, {}};
    }
    const Impl::Quad v{{to.r, to.g, to.b, to.a}};
    return impl->Make(TweenKind::Color, node, v, seconds, ease);
}

TweenRef Tweener::Fade(Node* node, float toAlpha, float seconds, Ease ease) {
    if (node == nullptr) {
        return {this, {}};
    }
    const Impl::Quad v{{toAlpha, 0, 0, 0}};
    return impl->Make(TweenKind::Fade, node, v, seconds, ease);
}

TweenRef Tweener::Value(float from, float to, float seconds, std::function<void(float)> onValue,
                        Ease ease) {
    const Impl::Quad v{{to, 0, 0, 0}};
    const TweenRef made = impl->Make(TweenKind::Value, nullptr, v, seconds, ease);
    const std::size_t index = impl->count - 1;
    impl->lanes[index].from[0] = from;
    if (onValue != nullptr) {
        Impl::Callbacks& cb = impl->OwnCallbacks(index);
        cb.onValue = std::move(onValue);
        cb.set |= Impl::kHasValue;
    }
    return made;
}

TweenRef Tweener::After(float seconds, std::function<void()> fn) {
    const Impl::Quad v{{}};
    const TweenRef made = impl->Make(TweenKind::Call, nullptr, v, seconds, Ease::Linear);
    if (fn != nullptr) {
        const std::size_t index = impl->count - 1;
        Impl::Callbacks& cb = impl->OwnCallbacks(index);
        cb.call = std::move(fn);
        cb.set |= Impl::kHasCall;
    }
    return made;
}

bool Tweener::Kill(TweenHandle handle, bool complete) {
    const std::uint32_t index = impl->Find(handle);
    if (index == Impl::kNone) {
        return false;
    }
    if (complete) {
        return impl->Complete(index);
    }
    impl->Retire(index);
    impl->ReleaseIfIdle();
    return true;
}

int Tweener::KillTarget(const void* target) {
    if (target == nullptr) {
        return 0;
    }
    int killed = 0;
    for (std::uint32_t i = 0; i < impl->count; ++i) {
        const Impl::Cold& c = impl->cold[i];
        if (!(c.flags & Impl::kDead) &&
            (c.node == target || impl->options[c.options].group == target)) {
            impl->Retire(i);
            ++killed;
        }
    }
    impl->ReleaseIfIdle();
    return killed;
}

void Tweener::KillAll() {
    for (std::uint32_t i = 0; i < impl->count; ++i) {
        if (!(impl->cold[i].flags & Impl::kDead)) {
            impl->Retire(i);
        }
    }
    if (impl->depth == 0) {
        impl->count = 0;
        impl->deadCount = 0;
        impl->ReleaseRetired();
    }
}

// The node is inside its destructor: its tweens must go before the next step touches it.
// A scene is torn down in the order it was built, which is mostly the order its tweens were
// made, so the search starts where the last one ended and usually finds the next node's
// tweens at once.
void Tweener::OnNodeDestroyed(Node* node) {
    Impl& self = *impl;
    const std::size_t count = self.count;
    std::size_t i = self.destroyHint < count ? self.destroyHint : 0;
    for (std::size_t seen = 0; seen < count && node->listenerCount > 0; ++seen, ++i) {
        if (i == count) {
            i = 0;
        }
        if (self.cold[i].node == node && !(self.cold[i].flags & Impl::kDead)) {
            self.Retire(static_cast<std::uint32_t>(i));
            self.destroyHint = i + 1;
        }
    }
    node->listener = nullptr;
    node->listenerCount = 0;
    self.ReleaseIfIdle();
}

bool Tweener::IsActive(TweenHandle handle) const {
    return impl->Find(handle) != Impl::kNone;
}

std::size_t Tweener::ActiveCount() const {
    return impl->count - impl->deadCount;
}

int Tweener::CompletedLoops(TweenHandle handle) const {
    const std::uint32_t index = impl->Find(handle);
    if (index == Impl::kNone) {
        return 0;
    }
    return static_cast<int>(std::min<std::int64_t>(impl->LoopsDone(index), INT32_MAX));
}

void Tweener::SetEase(TweenHandle handle, Ease ease) {
    const std::uint32_t index = impl->Find(handle);
    if (index != Impl::kNone) {
        Impl::Cold& c = impl->cold[index];
        c.curve = static_cast<std::uint8_t>(ease);
        if (!(c.flags & Impl::kNeedsStart)) {
            impl->Join(index);
        }
    }
}

// A delay only matters before the tween has taken its first step.
void Tweener::SetDelay(TweenHandle handle, float seconds) {
    const std::uint32_t index = impl->Find(handle);
    if (index == Impl::kNone || !(impl->cold[index].flags & Impl::kNeedsStart)) {
        return;
    }
    const float delay = seconds > 0 ? seconds : 0;
    if (delay == impl->OptionsOf(index).delay) {
        return;
    }
    Impl::Options& o = impl->OwnOptions(index);
    impl->cold[index].start += static_cast<double>(delay) - static_cast<double>(o.delay);
    o.delay = delay;
}

void Tweener::SetLoops(TweenHandle handle, int loops, LoopType type) {
    const std::uint32_t index = impl->Find(handle);
    if (index == Impl::kNone) {
        return;
    }
    const int played = loops < 0 ? -1 : std::max(loops, 1);
    const Impl::Options& current = impl->OptionsOf(index);
    if (played != current.loops || type != current.loopType) {
        Impl::Options& o = impl->OwnOptions(index);
        o.loops = played;
        o.loopType = type;
        impl->Refresh(index);
    }
}

void Tweener::SetOnUpdate(TweenHandle handle, std::function<void()> fn) {
    const std::uint32_t index = impl->Find(handle);
    if (index == Impl::kNone) {
        return;
    }
    const bool on = fn != nullptr;
    if (on || impl->cold[index].calls != 0) {
        Impl::Callbacks& cb = impl->OwnCallbacks(index);
        cb.onUpdate = std::move(fn);
        cb.set = static_cast<std::uint8_t>((cb.set & ~(Impl::kHasUpdate | Impl::kUpdateRunning)) |
                                           (on ? Impl::kHasUpdate : 0));
    }
    Impl::Cold& c = impl->cold[index];
    if (on || c.kind == TweenKind::Value) {
        c.flags |= Impl::kSlow;
    } else {
        c.flags &= static_cast<std::uint8_t>(~Impl::kSlow);
    }
    impl->Refresh(index);
}

void Tweener::SetOnComplete(TweenHandle handle, std::function<void()> fn) {
    const std::uint32_t index = impl->Find(handle);
    if (index == Impl::kNone || (fn == nullptr && impl->cold[index].calls == 0)) {
        return;
    }
    const bool on = fn != nullptr;
    Impl::Callbacks& cb = impl->OwnCallbacks(index);
    cb.onComplete = std::move(fn);
    cb.set =
        static_cast<std::uint8_t>((cb.set & ~Impl::kHasComplete) | (on ? Impl::kHasComplete : 0));
}

void Tweener::SetTarget(TweenHandle handle, const void* target) {
    const std::uint32_t index = impl->Find(handle);
    if (index != Impl::kNone && target != impl->OptionsOf(index).group) {
        impl->OwnOptions(index).group = target;
    }
}
