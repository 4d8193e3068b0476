#pragma once

#include "platform/Color.h"
#include "platform/Ease.h"
#include "platform/Node.h"
#include "platform/Vec.h"

#include <cstdint>
#include <functional>
#include <memory>

// Names one tween or delayed call by the serial number of its start; stale once it has ended.
struct TweenHandle {
    // The serial's low and high halves; the high half of a tween's serial is never 0.
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool Valid() const { return generation != 0; }
    bool operator==(const TweenHandle&) const = default;
};

enum class LoopType { Restart, Yoyo };

class Tweener;

// A light reference returned by the tween makers so options chain:
// tweener.Move(node, to, 0.2f).SetEase(Ease::OutBack).OnComplete(...).
// Setters on a tween that has ended do nothing.
class TweenRef {
public:
    TweenRef(Tweener* owner, TweenHandle handle) : owner(owner), handle(handle) {}
    TweenRef& SetEase(Ease ease);
    // Counts from when the tween was made; no effect once it has taken its first step.
    TweenRef& SetDelay(float seconds);
    // loops: how many times the tween plays in all; -1 plays without end. A delayed call with
    // loops runs its function at the end of every loop.
    TweenRef& SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenRef& OnUpdate(std::function<void()> fn);
    TweenRef& OnComplete(std::function<void()> fn);
    // Groups the tween under an object for KillTarget (node tweens are grouped by their node).
    TweenRef& SetTarget(const void* target);
    TweenHandle Handle() const { return handle; }
    operator TweenHandle() const { return handle; }

private:
    Tweener* owner;
    TweenHandle handle;
};

// Runs every tween and delayed call of the game, advanced once per frame.
//
// Timing rules: a tween or call made at any moment (between frames or inside a callback of
// Update) starts counting from that moment and is first stepped in the next Update; a
// delayed call runs in the first Update in which its time has passed; a tween ends exactly
// on its target value, then its completion runs. Time left over at the end of a loop is
// carried into the next one. Node tweens capture their start value when they first step,
// after their delay. A node that is destroyed takes its tweens with it, silently.
// Tweens step in the order they were made, so a later tween of the same property wins.
// A node is tweened by one tweener at a time (it has room for one listener); tweening it
// from a second one throws std::logic_error. Move and the other node tweens given a null
// node return an ended handle.
class Tweener : private NodeListener {
public:
    Tweener();
    ~Tweener();
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    // Local position, scale, rotation (degrees about z) and colour of a node.
    TweenRef Move(Node* node, Vec3 to, float seconds, Ease ease = Ease::Linear);
    TweenRef Scale(Node* node, Vec3 to, float seconds, Ease ease = Ease::Linear);
    TweenRef Rotate(Node* node, float toDegrees, float seconds, Ease ease = Ease::Linear);
    TweenRef ColorTo(Node* node, Color to, float seconds, Ease ease = Ease::Linear);
    // Alpha only, keeping the node's colour.
    TweenRef Fade(Node* node, float toAlpha, float seconds, Ease ease = Ease::Linear);
    // A float running from `from` to `to`; `onValue` receives every stepped value.
    TweenRef Value(float from, float to, float seconds, std::function<void(float)> onValue,
                   Ease ease = Ease::Linear);
    // Runs `fn` once `seconds` have passed.
    TweenRef After(float seconds, std::function<void()> fn);

    // Stops a tween; with `complete` it first jumps to its end value (where its last loop
    // would end; the target for an endless one), passes it to a Value's function or runs a
    // delayed call's function, then runs its completion (OnUpdate does not run).
    // Returns false when the handle is stale.
    bool Kill(TweenHandle handle, bool complete = false);
    // Stops every tween of a node or of a SetTarget group, without completions.
    int KillTarget(const void* target);
    void KillAll();
    bool IsActive(TweenHandle handle) const;
    std::size_t ActiveCount() const;
    // Loops played to their end so far (0 once the handle is stale).
    int CompletedLoops(TweenHandle handle) const;

    // A call from inside a callback of Update is ignored; negative time counts as 0.
    void Update(float seconds);

    // Option setters behind TweenRef.
    void SetEase(TweenHandle handle, Ease ease);
    void SetDelay(TweenHandle handle, float seconds);
    void SetLoops(TweenHandle handle, int loops, LoopType type);
    void SetOnUpdate(TweenHandle handle, std::function<void()> fn);
    void SetOnComplete(TweenHandle handle, std::function<void()> fn);
    void SetTarget(TweenHandle handle, const void* target);

private:
    void OnNodeDestroyed(Node* node) override;

    struct Impl;
    std::unique_ptr<Impl> impl;
};
