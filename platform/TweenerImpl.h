#pragma once

#include "platform/EaseCurve.h"
#include "platform/Tweener.h"

#include <bit>
#include <limits>
#include <memory>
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
// record's cold part; the record joins the walk's columns at its first step. A handle holds
// the serial number its tween got at its start: records keep the order of their serials
// through compaction, so a handle finds its record by a binary search.
struct Tweener::Impl {
    // Frame times are floats summed into a double clock; the tolerance keeps 6 frames of
    // 1/60 s from falling short of 0.1 s.
    static constexpr double kTimeTolerance = 1e-6;
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    // Serials start above 2^32 so that a handle's generation half is never 0.
    static constexpr std::uint64_t kFirstSerial = std::uint64_t{1} << 32;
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
        // OnUpdate is out of its record while it runs; a SetOnUpdate from inside clears this
        // so the old function is not put back over the new one.
        kUpdateRunning = 16,
    };

    static std::uint8_t Shape(Ease curve, int components) {
        return static_cast<std::uint8_t>(static_cast<unsigned>(curve) |
                                         static_cast<unsigned>(components)
                                             << tween_shape::kWidthShift);
    }

    // A tween's end values as given: x, y, z or r, g, b, a (a Value's in the first).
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
        std::uint64_t serial = 0;
        std::uint32_t options = 0; // index into `options`; 0: the defaults
        std::uint32_t calls = 0;   // index into `callbacks`; 0: none
        float duration = 0;
        std::uint8_t curve = 0; // the Ease's low byte; checked when the record joins the walk
        TweenKind kind = TweenKind::Value;
        std::uint8_t flags = 0;
        Quad to{}; // the end values, exactly as given
    };

    // The functions of a tween that has any, apart like its options. Record 0 has none.
    struct Callbacks {
        std::function<void()> onUpdate;
        std::function<void()> onComplete;
        std::function<void()> call;
        std::function<void(float)> onValue;
        std::uint8_t set = 0; // CallbackBit: which of the functions are set
    };

    // Callback records in blocks that never move, so a function keeps its place while it
    // runs even if a record is added meanwhile; indexing is a shift and a mask.
    class CallbackStore {
    public:
        CallbackStore() { emplace_back(); } // record 0: none
        Callbacks& operator[](std::size_t i) { return blocks[i >> kShift][i & kMask]; }
        const Callbacks& operator[](std::size_t i) const { return blocks[i >> kShift][i & kMask]; }
        std::size_t size() const { return count; }
        void emplace_back() {
            if ((count & kMask) == 0) {
                blocks.push_back(std::make_unique<Callbacks[]>(kMask + 1));
            }
            ++count;
        }

    private:
        static constexpr unsigned kShift = 6;
        static constexpr std::size_t kMask = (std::size_t{1} << kShift) - 1;
        std::vector<std::unique_ptr<Callbacks[]>> blocks;
        std::size_t count = 0;
    };

    // Marks a stretch in which callbacks may run; callback records are released when the last
    // one closes.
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

    explicit Impl(NodeListener* self) : self(self) { Grow(); }

    TweenRef Make(TweenKind kind, Node* node, Quad end, float seconds, Ease curve);
    [[gnu::noinline]] TweenRef GrowAfter(TweenRef made);
    static TweenHandle HandleOf(std::uint64_t serial) {
        if constexpr (std::endian::native == std::endian::little) {
#ifdef __cpp_lib_bit_cast
            return std::bit_cast<TweenHandle>(serial); // the same two halves, in one move
#else
            return __builtin_bit_cast(TweenHandle, serial); // the browser build's library
#endif
        }
        return {static_cast<std::uint32_t>(serial), static_cast<std::uint32_t>(serial >> 32)};
    }
    static std::uint64_t SerialOf(TweenHandle handle) {
        return std::uint64_t{handle.generation} << 32 | handle.index;
    }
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
    // Records do not move while callbacks may run (compaction waits for the end of the
    // walk), so a record index stays good across a callback; its tween may have ended.
    bool Alive(std::size_t index, std::uint64_t serial) const {
        return cold[index].serial == serial && !(cold[index].flags & kDead);
    }
    bool Has(std::size_t index, CallbackBit bit) const {
        return (callbacks[cold[index].calls].set & bit) != 0;
    }
    Callbacks& CallbacksOf(std::size_t index) { return callbacks[cold[index].calls]; }
    Callbacks& OwnCallbacks(std::size_t index);
    [[gnu::noinline]] void AddCallbacks();
    Ease CurveOf(std::size_t index) const {
        return static_cast<Ease>(shape[index] & tween_shape::kEaseMask);
    }
    int WidthOf(std::size_t index) const { return shape[index] >> tween_shape::kWidthShift; }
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
    bool Finish(std::size_t index);
    bool Complete(std::uint32_t index);
    void Compact();
    void Walk(std::size_t end);
    struct View;
    static void StoreThree(const Lane& lane, float e);
    struct Clock;
    static bool StepFourPlain(const View& c, std::size_t i, const Clock& clock);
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

    std::uint64_t nextSerial = kFirstSerial;
    CallbackStore callbacks;
    std::vector<std::uint32_t> freeCallbacks;
    // Callback records of tweens that ended while callbacks may still be running: their
    // functions are cleared and the records reused only once no callback is on the stack.
    std::vector<std::uint32_t> retired;
    std::size_t destroyHint = 0; // where OnNodeDestroyed starts looking
    std::size_t deadCount = 0;
    int depth = 0; // > 0 while callbacks may run
    bool updating = false;
};
