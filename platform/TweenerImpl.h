#pragma once

#include "platform/EaseCurve.h"
#include "platform/Tweener.h"

#include <deque>
#include <limits>
#include <vector>

enum class TweenKind : std::uint8_t { Move, Scale, Rotate, Color, Fade, Value, Call };

// A record's curve and how many floats it writes share one byte, so the inner loop checks
// four records with one load.
namespace tween_shape {
inline constexpr unsigned kWidthShift = 4;
inline constexpr std::uint8_t kEaseMask = (1u << kWidthShift) - 1;
static_assert(std::size(kEaseShapes) <= kEaseMask + 1u, "every curve fits below the width");
} // namespace tween_shape

// Tweens are records in the order they were made, kept as columns (one array per field) so
// the inner loop reads only what it uses and can step four at once. A start writes only the
// record's cold part; the record joins the walk's columns at its first step. Handles name
// slots; a slot knows where its record sits, so the columns can be compacted between frames.
struct Tweener::Impl {
    // Frame times are floats summed into a double clock; the tolerance keeps 6 frames of
    // 1/60 s from falling short of 0.1 s.
    static constexpr double kTimeTolerance = 1e-6;
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    static constexpr float kNever = -std::numeric_limits<float>::infinity();
    // The inner loop keeps time in floats counted from `epoch`, which moves up every so
    // often; this keeps their step below a microsecond.
    static constexpr double kEpochSpan = 8;
    // How far ahead the inner loop asks for the node it will write; `lanes` has this many
    // spare entries past its capacity so the look-ahead never reads outside it.
    static constexpr std::size_t kLookAhead = 32;

    enum Flag : std::uint8_t {
        kDead = 1,
        kNeedsStart = 2, // not stepped yet: waiting for its delay, start values not taken
        kSlow = 4,       // calls out on every step (OnUpdate, Value)
        kEnded = 8,      // its last loop has played
    };
    enum CallbackBit : std::uint8_t {
        kHasUpdate = 1,
        kHasComplete = 2,
        kHasCall = 4,
        kHasValue = 8,
        // OnUpdate is out of its slot while it runs; a SetOnUpdate from inside clears this
        // so the old function is not put back over the new one.
        kUpdateRunning = 16,
    };

    static std::uint8_t Shape(Ease curve, int components) {
        return static_cast<std::uint8_t>(static_cast<unsigned>(curve) |
                                         static_cast<unsigned>(components)
                                             << tween_shape::kWidthShift);
    }

    // Four values side by side (x, y, z or r, g, b, a), so one tween's four floats are one
    // load.
    struct Quad {
        alignas(16) float v[4];
    };

    // The choices most tweens never make, apart so that a plain start writes none of them.
    // Record 0 holds the defaults and is never written.
    struct Options {
        const void* group = nullptr;
        std::int64_t loopsDone = 0; // loops played to their end, but for the last
        float delay = 0;
        std::int32_t loops = 1; // -1 endless
        LoopType loopType = LoopType::Restart;
    };

    // What the walk reads to write a record's node: the start value, the way from it to the
    // end, and where, in one piece of half a cache line. A colour's fourth float sits in
    // `alpha`: nearly every tween writes three floats or one.
    struct alignas(32) Lane {
        float from[3];
        float delta[3];
        void* dst; // the node's Vec3, Color or float
    };
    struct Alpha {
        float from = 0;
        float delta = 0;
    };

    // What only the rare steps need.
    struct Cold {
        Node* node = nullptr;
        double start = 0; // clock time at which the current loop began (or begins)
        std::uint32_t slot = kNone;
        std::uint32_t options = 0; // index into `options`
        float duration = 0;
        std::uint8_t curve = 0; // the Ease's low byte; checked when the record joins the walk
        TweenKind kind = TweenKind::Value;
        std::uint8_t flags = 0;
        Quad to{}; // the end values, exactly as given
    };

    struct Slot {
        std::uint32_t generation = 1;
        std::uint32_t dense = kNone; // record index; kNone while free or retired
        std::uint8_t callbacks = 0;  // CallbackBit: which of the slot's functions are set
    };

    struct Callbacks {
        std::function<void()> onUpdate;
        std::function<void()> onComplete;
        std::function<void()> call;
        std::function<void(float)> onValue;
    };

    // Marks a stretch in which callbacks may run; slots are released when the last one closes.
    class CallbackScope {
    public:
        explicit CallbackScope(Impl& impl) : impl(impl) { ++impl.depth; }
        ~CallbackScope() {
            --impl.depth;
            impl.ReleaseIfIdle();
        }
        CallbackScope(const CallbackScope&) = delete;
        CallbackScope& operator=(const CallbackScope&) = delete;

    private:
        Impl& impl;
    };

    explicit Impl(NodeListener* self) : self(self) {}

    TweenRef Make(TweenKind kind, Node* node, Quad end, float seconds, Ease curve);
    [[gnu::noinline]] TweenRef MakeSlow(TweenKind kind, Node* node, Quad end, float seconds,
                                        Ease curve);
    void Reserve();
    void Grow();
    void MoveRecord(std::size_t to, std::size_t from);
    std::uint32_t Find(TweenHandle handle) const;
    void Retire(std::uint32_t index);
    bool ReleaseRetired();
    void ReleaseIfIdle() {
        if (depth == 0) {
            ReleaseRetired();
        }
    }
    bool Alive(std::uint32_t slot, std::uint32_t generation) const {
        return slots[slot].generation == generation;
    }
    bool Has(std::uint32_t slot, CallbackBit bit) const {
        return (slots[slot].callbacks & bit) != 0;
    }
    Ease CurveOf(std::size_t index) const {
        return static_cast<Ease>(shape[index] & tween_shape::kEaseMask);
    }
    int WidthOf(std::size_t index) const { return shape[index] >> tween_shape::kWidthShift; }
    void SetCallbackBit(std::uint32_t slot, CallbackBit bit, bool on);
    const Options& OptionsOf(std::size_t index) const { return options[cold[index].options]; }
    Options& OwnOptions(std::size_t index);
    std::int64_t LoopsDone(std::size_t index) const;
    static float Inverse(const Cold& c) { return c.duration > 0 ? 1 / c.duration : 0; }
    void AdvanceClock(double seconds);
    static float EpochTime(double relative, bool roundUp);
    void Refresh(std::size_t index);
    void Start(std::size_t index);
    void Join(std::size_t index);
    void Capture(std::size_t index);
    Quad FromOf(std::size_t index) const;
    float Apply(std::size_t index, float e) const;
    float ApplyEnd(std::size_t index) const;
    void StepOne(std::size_t index);
    bool Step(std::uint32_t index);
    bool StepSlow(std::uint32_t index);
    bool Finish(std::uint32_t slot);
    bool Complete(std::uint32_t index);
    void Compact();
    void Walk(std::size_t end);
    struct View;
    static void StoreThree(const Lane& lane, float e);
    static bool StepFourPlain(const View& c, std::size_t i, float now);
    void StepFourMixed(std::size_t i);

    // What a node tween writes, and how many floats.
    static void* TargetOf(TweenKind kind, Node* node, int& components);

    // An out-of-range value would index past the curve table.
    static Ease CheckedEase(Ease curve) {
        return static_cast<std::size_t>(curve) < std::size(kEaseShapes) ? curve : Ease::Linear;
    }

    // Written as the node's own types, so no float pointer walks across a struct.
    static void Store(void* target, int components, const float* v) {
        switch (components) {
        case 3:
            *static_cast<Vec3*>(target) = Vec3{v[0], v[1], v[2]};
            break;
        case 1:
            *static_cast<float*>(target) = v[0];
            break;
        case 4:
            *static_cast<Color*>(target) = Color{v[0], v[1], v[2], v[3]};
            break;
        default:
            break;
        }
    }

    NodeListener* self;
    double now = 0;
    double epoch = 0;
    float epochNow = 0; // now - epoch, rounded up

    // The record columns; `count` of `capacity` entries are in use, dead ones included.
    std::size_t count = 0;
    std::size_t capacity = 0;
    // While `until` lies ahead of epochNow a step is plain interpolation; anything else (a
    // first step, a loop end, callbacks on every step, a dead record) has it at kNever and
    // goes through Step. until is rounded down, so a plain step is never one too many. Every
    // entry past `count` is kNever, ready for the next record.
    // t = (rate > 0 ? 1 : 0) - (until + tolerance - epochNow) * rate, rate being
    // -1 / duration while a yoyo plays backwards.
    std::vector<float> until;
    std::vector<float> rate;
    std::vector<Lane> lanes; // delta is to - from once the start values are taken
    std::vector<Alpha> alpha;
    std::vector<std::uint8_t> shape;
    std::vector<Cold> cold;

    std::vector<Options> options{Options{}};
    std::vector<std::uint32_t> freeOptions;

    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    // Slots of tweens that ended while callbacks may still be running: their functions are
    // cleared and the slots reused only once no callback is on the stack.
    std::vector<std::uint32_t> retired;
    // A deque so a running callback never moves when a new slot is added.
    std::deque<Callbacks> callbacks;
    std::size_t destroyHint = 0; // where OnNodeDestroyed starts looking
    std::size_t deadCount = 0;
    int depth = 0; // > 0 while callbacks may run
    bool updating = false;
};
