/*
 * Steps a Tweener by hand with fixed frame times and checks when tweens end, where they leave
 * their nodes and which callbacks run. Time passes only through Update(), so a duration turns into
 * an exact frame number: 0.1 s at 60 frames a second ends in frame 6. The fixture counts frames as
 * it steps, and callbacks record that count to show when they ran. The later tests change the set
 * of tweens from inside callbacks, by killing, replacing, starting or destroying a node, and then
 * check both the tweens touched and those that should go on untouched.
 */
#include "platform/Tweener.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// The step behind the frame numbers expected below: seconds times 60, so 0.05 s is 3 frames and
// 0.25 s is 15.
constexpr float kFrame = 1.0f / 60;

// Public so the tables of cases can reach the fixture.
class TweenerTest : public testing::Test {
public:
    // The count goes up before the update, so a callback that reads `frame` sees the number of the
    // frame it runs in, and the first one is 1.
    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            ++frame;
            tweener.Update(kFrame);
        }
    }
    // The frame, counted from now, in which `done` turns true; -1 when it never does.
    int FramesUntil(const bool& done, int limit = 600) {
        // `done` is a reference to a flag that a callback sets during Frames(), so it is read
        // afresh after each step. The limit keeps a tween that never ends from hanging the test.
        for (int i = 1; i <= limit; ++i) {
            Frames();
            if (done) {
                return i;
            }
        }
        return -1;
    }

    // Frames stepped through Frames() so far. Tests that call Update() on a tweener of their own
    // leave it alone.
    int frame = 0;
    std::unique_ptr<Node> node = std::make_unique<Node>("node");
    std::unique_ptr<Node> other = std::make_unique<Node>("other");
    // Made after the nodes so it goes first, as in the game's teardown.
    Tweener tweener;
};

// Runs the same durations through a delayed call and a move, since both must end in the same
// frame. A duration of 0 still waits for the first update, and six and a half frames round up to
// 7.
TEST(TweenerTiming, EndsInTheFirstFrameItsTimeHasPassed) {
    struct Case {
        float frameTime;
        float seconds;
        int frame;
    };
    // As floats, 1/60 s rounds up and 1/50 s rounds down: five frames of 1/50 s fall short
    // of 0.1 s unless the clock allows for it.
    const Case cases[] = {
        {kFrame, 0, 1},     {kFrame, kFrame, 1}, {kFrame, 0.1f, 6},
        {kFrame, 0.2f, 12}, {kFrame, 1, 60},     {kFrame, 0.1f + kFrame / 2, 7},
        {0.02f, 0.1f, 5},   {0.02f, 0.3f, 15},
    };
    for (const Case& c : cases) {
        for (const bool delayedCall : {true, false}) {
            SCOPED_TRACE(testing::Message() << (delayedCall ? "After " : "Move ") << c.seconds
                                            << " at " << c.frameTime);
            // Declared before the tweener so that the tweener is destroyed first, while the node
            // it may still refer to exists.
            Node node;
            Tweener tweener;
            bool done = false;
            if (delayedCall) {
                tweener.After(c.seconds, [&] { done = true; });
            } else {
                tweener.Move(&node, {1, 0, 0}, c.seconds).OnComplete([&] { done = true; });
            }
            int frame = 0;
            // The cap of 100 frames lies above the longest case, 60, so a tween that never
            // completes shows up as a wrong count and not as an endless loop.
            while (!done && frame < 100) {
                ++frame;
                tweener.Update(c.frameTime);
            }
            EXPECT_EQ(frame, c.frame);
        }
    }
}

// The inner loop keeps a coarser clock than the tweener's own; a game that has run for a
// long time, or a tween that runs for long, must still be on time and on its path.
TEST(TweenerTiming, LongRunsStayOnTimeAndOnTheirPath) {
    // The second round first lets the tweener run for 60000 frames, 1000 s, so that the tweens
    // start late on its clock. Both rounds must give the same results.
    for (const int warmUpFrames : {0, 60 * 1000}) {
        SCOPED_TRACE(warmUpFrames);
        Tweener tweener;
        for (int i = 0; i < warmUpFrames; ++i) {
            tweener.Update(kFrame);
        }
        // Eight, so they also go through the four-at-a-time step; one short one among them.
        std::vector<std::unique_ptr<Node>> nodes;
        // 0 means not completed. The callback writes -1 and the loop below swaps it for the
        // current frame, so a second completion would overwrite the right number with a later one.
        int endedIn[8] = {};
        for (int k = 0; k < 8; ++k) {
            nodes.push_back(std::make_unique<Node>());
            // 30 s is 1800 frames and 0.1 s is 6, so one tween leaves the group of eight early
            // while the others have to stay on their paths.
            const float seconds = k == 5 ? 0.1f : 30;
            tweener.Move(nodes.back().get(), {1, 0, 0}, seconds).OnComplete([&endedIn, k] {
                endedIn[k] = -1;
            });
        }
        // One frame more than the 1800 needed, so a tween that ends one frame late is still
        // recorded, with the wrong number, instead of staying at 0.
        for (int frame = 1; frame <= 1801; ++frame) {
            tweener.Update(kFrame);
            for (int k = 0; k < 8; ++k) {
                if (endedIn[k] == -1) {
                    endedIn[k] = frame;
                }
            }
            // Samples the path at frames 97, 194 and so on; at frame 900 of 1800 a linear move to
            // 1 would stand at 0.5. A drifting clock would show here even if the end were still
            // exact.
            if (frame % 97 == 0 && frame < 1800) {
                EXPECT_NEAR(nodes[2]->position.x, static_cast<float>(frame) / 1800, 2e-5f)
                    << "frame " << frame;
            }
        }
        for (int k = 0; k < 8; ++k) {
            EXPECT_EQ(endedIn[k], k == 5 ? 6 : 1800) << "tween " << k;
            EXPECT_EQ(nodes[static_cast<std::size_t>(k)]->position.x, 1.0f) << "tween " << k;
        }
    }
}
// The outer call is due after 3 frames. What it starts counts from frame 3: the 0.1 s call needs 6
// more and runs in 9, and the one without a delay waits for the next update and runs in 4, not
// within the same one.
TEST_F(TweenerTest, CallMadeDuringUpdateCountsFromThatFrame) {
    std::vector<std::pair<std::string, int>> ran;
    tweener.After(0.05f, [&] {
        ran.emplace_back("outer", frame);
        tweener.After(0.1f, [&] { ran.emplace_back("later", frame); });
        tweener.After(0, [&] { ran.emplace_back("now", frame); });
    });
    Frames(12);
    const std::vector<std::pair<std::string, int>> expected = {
        {"outer", 3}, {"now", 4}, {"later", 9}};
    EXPECT_EQ(ran, expected);
}

// Compares with == on purpose. A curve worked out in floats may stop a hair short of its target,
// so the end value has to be the target itself.
TEST(TweenerEnd, EveryKindEndsExactlyOnItsTarget) {
    struct Case {
        const char* what;
        // Plain function pointers, so these lambdas capture nothing and get the tweener, node and
        // value passed in. The fade case also demands that red, green and blue keep their starting
        // values.
        TweenRef (*start)(Tweener&, Node&, float& value, Ease ease);
        bool (*onTarget)(const Node&, float value);
    };
    const Case cases[] = {
        {"move",
         [](Tweener& t, Node& n, float&, Ease e) {
             return t.Move(&n, {0.3f, -1.7f, 0.1f}, 0.37f, e);
         },
         [](const Node& n, float) {
             return n.position == Vec3{0.3f, -1.7f, 0.1f};
         }},
        {"scale",
         [](Tweener& t, Node& n, float&, Ease e) {
             return t.Scale(&n, {1.3f, 0.7f, 1}, 0.37f, e);
         },
         [](const Node& n, float) {
             return n.scale == Vec3{1.3f, 0.7f, 1};
         }},
        {"rotate",
         [](Tweener& t, Node& n, float&, Ease e) { return t.Rotate(&n, 33.3f, 0.37f, e); },
         [](const Node& n, float) { return n.rotation == 33.3f; }},
        {"colour",
         [](Tweener& t, Node& n, float&, Ease e) {
             return t.ColorTo(&n, {0.1f, 0.2f, 0.3f, 0.4f}, 0.37f, e);
         },
         [](const Node& n, float) {
             return n.color == Color{0.1f, 0.2f, 0.3f, 0.4f};
         }},
        {"fade", [](Tweener& t, Node& n, float&, Ease e) { return t.Fade(&n, 0.37f, 0.37f, e); },
         [](const Node& n, float) {
             return n.color == Color{0.5f, 0.6f, 0.7f, 0.37f};
         }},
        {"value",
         [](Tweener& t, Node&, float& value, Ease e) {
             return t.Value(
                 2, 0.7f, 0.37f, [&value](float v) { value = v; }, e);
         },
         [](const Node&, float value) { return value == 0.7f; }},
    };
    // 0.37 s is a little over 22 frames, so the tweens end in the 23rd, between two steps of the
    // clock, and the 30 updates below are enough.
    for (const Case& c : cases) {
        for (const Ease ease : {Ease::Linear, Ease::OutSine, Ease::OutElastic, Ease::InOutBack}) {
            SCOPED_TRACE(testing::Message() << c.what << " ease " << static_cast<int>(ease));
            Node node;
            node.position = {5, 5, 5};
            node.color = {0.5f, 0.6f, 0.7f, 1};
            Tweener tweener;
            float value = 0;
            // Taken inside the callback, to show that the target is already written when
            // OnComplete runs and not just after it.
            bool onTargetAtCompletion = false;
            c.start(tweener, node, value, ease).OnComplete([&] {
                onTargetAtCompletion = c.onTarget(node, value);
            });
            for (int i = 0; i < 30; ++i) {
                tweener.Update(kFrame);
            }
            EXPECT_TRUE(onTargetAtCompletion);
            EXPECT_TRUE(c.onTarget(node, value));
            EXPECT_EQ(tweener.ActiveCount(), 0u);
        }
    }
}

// The curve has to pass its target by more than 5 percent on the way. `last` is set in OnUpdate,
// so it also shows that the final step reports the exact end value to the callback.
TEST_F(TweenerTest, OutBackOvershootsThenSettles) {
    float peak = 0;
    float last = 0;
    tweener.Move(node.get(), {1, 0, 0}, 0.5f, Ease::OutBack).OnUpdate([&] {
        peak = std::max(peak, node->position.x);
        last = node->position.x;
    });
    Frames(40);
    EXPECT_GT(peak, 1.05f);
    EXPECT_EQ(last, 1.0f);
    EXPECT_EQ(node->position.x, 1.0f);
}

// A quarter loop is 0.125 s, which a float holds exactly, so no rounding blurs the turning points.
// An even number of loops ends back at the start, 0, and an odd one at the target, 1.
TEST_F(TweenerTest, YoyoPlaysBackAndEndsWhereItsLastLoopEnds) {
    struct Case {
        int loops;
        std::vector<float> xs; // after each step of a quarter loop
    };
    const Case cases[] = {
        {2, {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0}},
        {3, {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0, 0.25f, 0.5f, 0.75f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loops);
        Node node;
        Tweener tweener;
        int completions = 0;
        tweener.Move(&node, {1, 0, 0}, 0.5f).SetLoops(c.loops, LoopType::Yoyo).OnComplete([&] {
            ++completions;
        });
        for (std::size_t step = 0; step < c.xs.size(); ++step) {
            tweener.Update(0.125f);
            EXPECT_NEAR(node.position.x, c.xs[step], 1e-6f) << "step " << step;
            // Completion belongs to the last loop alone; the turns in between must not fire it.
            EXPECT_EQ(completions, step + 1 == c.xs.size() ? 1 : 0) << "step " << step;
        }
        EXPECT_EQ(node.position.x, c.xs.back());
        // One update beyond the end, which must not complete the tween a second time.
        tweener.Update(0.125f);
        EXPECT_EQ(completions, 1);
    }
}

// With loops, a delayed call runs once per loop: 0.1 s gives frames 6, 12 and 18, and OnComplete
// follows in the frame of the last run. A count of -1 repeats without end, here every 15 frames,
// and stays active.
TEST_F(TweenerTest, DelayedCallWithLoopsRunsAtTheEndOfEachLoop) {
    std::vector<int> ranIn;
    int completedIn = 0;
    tweener.After(0.1f, [&] { ranIn.push_back(frame); }).SetLoops(3).OnComplete([&] {
        completedIn = frame;
    });
    std::vector<int> endlessIn;
    const TweenHandle endless =
        tweener.After(0.25f, [&] { endlessIn.push_back(frame); }).SetLoops(-1);
    Frames(60);
    EXPECT_EQ(ranIn, (std::vector<int>{6, 12, 18}));
    EXPECT_EQ(completedIn, 18);
    EXPECT_EQ(endlessIn, (std::vector<int>{15, 30, 45, 60}));
    EXPECT_TRUE(tweener.IsActive(endless));
}

// 600 frames of a 6-frame loop make about 100 loops. The count may be one off, because the last
// loop ends right at the edge of the final frame.
TEST_F(TweenerTest, EndlessLoopKeepsGoingUntilKilled) {
    int updates = 0;
    int completions = 0;
    const TweenHandle loop = tweener.Move(node.get(), {1, 0, 0}, 0.1f)
                                 .SetLoops(-1, LoopType::Yoyo)
                                 .OnUpdate([&] { ++updates; })
                                 .OnComplete([&] { ++completions; });
    Frames(600);
    EXPECT_TRUE(tweener.IsActive(loop));
    EXPECT_EQ(updates, 600);
    EXPECT_EQ(completions, 0);
    EXPECT_NEAR(tweener.CompletedLoops(loop), 100, 1);
    // Completing an endless yoyo by hand needs an end to jump to: the node lands on the target, 1,
    // and OnComplete runs its one time.
    EXPECT_TRUE(tweener.Kill(loop, true));
    EXPECT_EQ(node->position.x, 1.0f);
    EXPECT_EQ(completions, 1);
}

// Time left over when a loop or delay ends must go into what follows. Two steps of 0.2 s are 0.1 s
// past a 0.3 s loop: a third of the way, so 1/3 on a restart and 2/3 on the way back of a yoyo. A
// single step of 0.7 s passes two whole loops, and 0.06 s is 0.01 s past a 0.05 s delay, a tenth
// of a 0.1 s move.
TEST_F(TweenerTest, LeftoverTimeCarriesIntoTheNextLoop) {
    struct Case {
        const char* what;
        LoopType type;
        int loops;
        float delay;
        float duration;
        std::vector<float> steps;
        float x;
        int loopsDone;
    };
    const Case cases[] = {
        {"restart", LoopType::Restart, 3, 0, 0.3f, {0.2f, 0.2f}, 1.0f / 3, 1},
        {"yoyo", LoopType::Yoyo, 3, 0, 0.3f, {0.2f, 0.2f}, 2.0f / 3, 1},
        {"loops passed in one frame", LoopType::Restart, 5, 0, 0.3f, {0.7f}, 1.0f / 3, 2},
        {"end of the delay", LoopType::Restart, 1, 0.05f, 0.1f, {0.03f, 0.03f}, 0.1f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node node;
        Tweener tweener;
        const TweenHandle handle =
            tweener.Move(&node, {1, 0, 0}, c.duration).SetLoops(c.loops, c.type).SetDelay(c.delay);
        for (const float step : c.steps) {
            tweener.Update(step);
        }
        EXPECT_NEAR(node.position.x, c.x, 1e-5f);
        EXPECT_EQ(tweener.CompletedLoops(handle), c.loopsDone);
    }
}

// The delay is 6 frames and the move 12. The node is shifted after frame 3, and by frame 12 the
// move is half done: 1.5 if it began from 1, but 1 if it had kept the 0 from the time of the call.
TEST_F(TweenerTest, StartValuesAreTakenAtTheFirstStepAfterTheDelay) {
    bool done = false;
    tweener.Move(node.get(), {2, 0, 0}, 0.2f).SetDelay(0.1f).OnComplete([&] { done = true; });
    Frames(3);
    node->position.x = 1; // moved by something else while the tween waits
    // Frame 5, still within the delay, so the tween must not have written over the shifted
    // position.
    Frames(2);
    EXPECT_EQ(node->position.x, 1);
    Frames(7); // 0.1 s into the 0.2 s
    EXPECT_NEAR(node->position.x, 1.5f, 1e-5f);
    EXPECT_EQ(FramesUntil(done), 6);
    EXPECT_EQ(node->position.x, 2);

    // Without a delay the first step is still the moment, not the call.
    tweener.Scale(other.get(), {3, 3, 3}, 1);
    // Changed after the call but before any update. Half of 1 s later the scale is midway from 2
    // to 3; starting from the old 1 it would read 2.
    other->scale = {2, 2, 2};
    Frames(30);
    EXPECT_NEAR(other->scale.x, 2.5f, 1e-5f);
}

// Both tweens stay alive and write in the order they were made, so the last write of the frame
// stands. The fade shares the colour with the tween before it: alpha must follow the fade, while
// the red that the colour tween has just lowered must not be put back.
TEST_F(TweenerTest, LaterTweenOfTheSamePropertyWins) {
    tweener.Move(node.get(), {1, 0, 0}, 1);
    tweener.Move(node.get(), {-1, 0, 0}, 1);
    tweener.ColorTo(other.get(), {0, 0, 0, 1}, 1);
    tweener.Fade(other.get(), 0, 1);
    Frames();
    EXPECT_LT(node->position.x, 0);
    EXPECT_LT(other->color.r, 1);
    EXPECT_LT(other->color.a, 1);
}

// Kill() tells whether it ended a live tween, so a second call with the same handle returns false.
// By default the node stays where it is and OnComplete is skipped; with true the tween goes
// straight to its end and completes.
TEST_F(TweenerTest, KillStopsATweenAndCompleteJumpsToItsEnd) {
    int completions = 0;
    const TweenHandle stopped =
        tweener.Move(node.get(), {1, 0, 0}, 1).OnComplete([&] { ++completions; });
    Frames(6);
    const float x = node->position.x;
    EXPECT_TRUE(tweener.Kill(stopped));
    EXPECT_FALSE(tweener.IsActive(stopped));
    EXPECT_FALSE(tweener.Kill(stopped));
    Frames(60);
    EXPECT_EQ(node->position.x, x);
    EXPECT_EQ(completions, 0);

    const TweenHandle jumped =
        tweener.Move(node.get(), {3, 0, 0}, 1).OnComplete([&] { ++completions; });
    Frames(3);
    EXPECT_TRUE(tweener.Kill(jumped, true));
    EXPECT_EQ(node->position.x, 3);
    EXPECT_EQ(completions, 1);

    int calls = 0;
    float value = 0;
    // Completing a delayed call runs its function at once, and completing a value tween hands over
    // the end value, 7, without a single update having passed.
    tweener.Kill(tweener.After(5, [&] { ++calls; }), true);
    tweener.Kill(tweener.Value(0, 7, 5, [&](float v) { value = v; }), true);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(value, 7);
    // Six seconds, longer than the 5 s of the two ended above, so a tween that was only hidden and
    // not removed would fire by now.
    Frames(360);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(tweener.ActiveCount(), 0u);
}

// A handle is an index plus a generation. Once a record is reused the index fits again, and only
// the generation tells the old tween from the new one.
TEST_F(TweenerTest, StaleHandleDoesNothing) {
    const TweenHandle first = tweener.After(0, [] {});
    Frames();
    // Takes the place the first one had in the records.
    const TweenHandle second = tweener.Move(node.get(), {1, 0, 0}, 0.5f);

    bool staleCompletion = false;
    EXPECT_FALSE(tweener.IsActive(first));
    EXPECT_FALSE(tweener.Kill(first));
    // Setters through the old handle must be ignored. If they reached the tween now in that place,
    // its three loops would last 90 frames and it would not be over after the 30 below.
    TweenRef(&tweener, first).SetEase(Ease::OutBack).SetLoops(3).OnComplete([&] {
        staleCompletion = true;
    });
    // Handles that were never given out: an empty one, an index beyond the records in use, and a
    // generation that has not come yet.
    EXPECT_FALSE(tweener.IsActive(TweenHandle{}));
    EXPECT_FALSE(tweener.Kill(TweenHandle{}));
    EXPECT_FALSE(tweener.IsActive(TweenHandle{second.index + 1, second.generation}));
    EXPECT_FALSE(tweener.IsActive(TweenHandle{second.index, second.generation + 1}));

    EXPECT_TRUE(tweener.IsActive(second));
    Frames(30);
    EXPECT_FALSE(tweener.IsActive(second));
    EXPECT_EQ(node->position.x, 1);
    EXPECT_FALSE(staleCompletion);
}

// A target is only an address to match. Node tweens have their node as the target, while calls and
// values get one through SetTarget(), here the address of a local int that is never read.
TEST_F(TweenerTest, KillTargetStopsUpdatesAndCompletions) {
    int events = 0;
    const auto count = [&] { ++events; };
    int group = 0;
    tweener.Move(node.get(), {1, 0, 0}, 0.5f).OnUpdate(count).OnComplete(count);
    tweener.Fade(node.get(), 0, 0.5f).OnComplete(count);
    tweener.Value(0, 1, 0.5f, [&](float) { ++events; }).SetTarget(&group);
    tweener.After(0.2f, count).SetTarget(&group);
    bool otherDone = false;
    tweener.Move(other.get(), {1, 0, 0}, 0.5f).OnComplete([&] { otherDone = true; });
    Frames();
    // The first frame has already counted updates; only events after the kill matter.
    events = 0;

    // The result is the number of tweens ended, so a second call for the same target finds 0.
    EXPECT_EQ(tweener.KillTarget(node.get()), 2);
    EXPECT_EQ(tweener.KillTarget(&group), 2);
    EXPECT_EQ(tweener.KillTarget(&group), 0);
    // The node's link to the tweener has to go with its last tween; a count left above zero would
    // make it seem still in use.
    EXPECT_EQ(node->listener, nullptr);
    EXPECT_EQ(node->listenerCount, 0);
    const Vec3 at = node->position;
    Frames(60);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(node->position, at);
    EXPECT_TRUE(otherDone);
}

// Loops, delays and groups are kept in records of their own that ended tweens hand back; a
// tween that takes one over must start from the defaults.
TEST_F(TweenerTest, OptionsOfEndedTweensDoNotCarryOver) {
    // Three rounds, so that records handed back in one are taken up in the next.
    int group = 0;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const TweenHandle old = tweener.Move(node.get(), {1, 0, 0}, 0.1f)
                                    .SetLoops(4, LoopType::Yoyo)
                                    .SetDelay(0.05f)
                                    .SetTarget(&group);
        // Three frames use up the 0.05 s delay, so the tween is killed with its delay, loops and
        // group all set.
        Frames(3);
        EXPECT_TRUE(tweener.Kill(old));
        // Takes over the record the killed tween gave back: only its own choices apply.
        bool done = false;
        const TweenHandle fresh = tweener.Scale(node.get(), {2, 2, 1}, 0.1f).SetEase(Ease::OutQuad);
        tweener.SetTarget(fresh, &done); // a group of its own takes the record over
        tweener.SetOnComplete(fresh, [&] { done = true; });
        // Zero shows that the new tween did not inherit the group. With the old delay and loops as
        // well, it would take 3 + 4 * 6 = 27 frames and not 6.
        EXPECT_EQ(tweener.KillTarget(&group), 0);
        EXPECT_EQ(FramesUntil(done), 6); // one loop, no delay
        EXPECT_EQ(node->scale, (Vec3{2, 2, 1}));
        // Gives the next round the same start; otherwise its scale tween would begin on its
        // target.
        node->scale = {1, 1, 1};
    }
}

// The move started in frame 6 gets no step in that frame, so the node still stands at exactly 1.
// Its first step comes in frame 7 and adds a thirtieth, 1/60 s out of 0.5 s.
TEST_F(TweenerTest, CompletionMayStartATweenSteppedFromTheNextFrame) {
    TweenHandle second;
    tweener.Move(node.get(), {1, 0, 0}, 0.1f).OnComplete([&] {
        second = tweener.Move(node.get(), {2, 0, 0}, 0.5f);
    });
    Frames(6);
    EXPECT_EQ(node->position.x, 1);
    EXPECT_TRUE(tweener.IsActive(second));
    Frames();
    EXPECT_NEAR(node->position.x, 1 + kFrame / 0.5f, 1e-5f);
    Frames(29);
    EXPECT_EQ(node->position.x, 2);
    EXPECT_FALSE(tweener.IsActive(second));
}

TEST_F(TweenerTest, CallbackMayKillItsOwnTween) {
    for (const bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "complete" : "plain");
        Node node;
        Tweener tweener;
        int updates = 0;
        int completions = 0;
        // The callback refers to this variable, which is filled only once the whole chain has
        // returned. That is early enough, as no callback runs before the first update.
        TweenHandle self;
        self = tweener.Move(&node, {1, 0, 0}, 1)
                   .OnUpdate([&] {
                       if (++updates == 3) {
                           tweener.Kill(self, complete);
                       }
                   })
                   .OnComplete([&] { ++completions; });
        for (int i = 0; i < 3; ++i) {
            tweener.Update(kFrame);
        }
        // Where the third step left the node. After a plain kill it must still be there 60 frames
        // later, while a completing kill must have moved it to 1.
        const float x = node.position.x;
        for (int i = 0; i < 60; ++i) {
            tweener.Update(kFrame);
        }
        // Still 3 in both cases: completing the tween from its own OnUpdate does not call OnUpdate
        // again.
        EXPECT_EQ(updates, 3);
        EXPECT_EQ(completions, complete ? 1 : 0);
        EXPECT_EQ(node.position.x, complete ? 1.0f : x);
        EXPECT_FALSE(tweener.IsActive(self));
    }
}

// The function being replaced is the one running, so it must stay whole until it returns. It runs
// in frame 1 and its replacement in frames 2 to 5.
TEST_F(TweenerTest, CallbackMayReplaceItsOwnOnUpdate) {
    int first = 0;
    int second = 0;
    TweenHandle self;
    self = tweener.Value(0, 1, 1, [](float) {}).OnUpdate([&] {
        ++first;
        tweener.SetOnUpdate(self, [&] { ++second; });
    });
    Frames(5);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 4);
}

TEST_F(TweenerTest, CallbackMayKillAnotherTween) {
    // Made later, due in the same frame: it never runs.
    bool cancelled = false;
    // Declared ahead of the call that kills it, as that call has to be made first to run first.
    TweenHandle victim;
    tweener.After(0.1f, [&] { tweener.Kill(victim); });
    victim = tweener.After(0.1f, [&] { cancelled = true; });

    // An earlier tween killed by a later one keeps this frame's step only.
    TweenHandle earlier = tweener.Move(node.get(), {1, 0, 0}, 1);
    // Steps after `earlier`, which has therefore moved in frame 2 by the time it is killed. That
    // step stays, and no further one may follow.
    tweener.Move(other.get(), {1, 0, 0}, 1).OnUpdate([&] {
        if (frame == 2) {
            tweener.Kill(earlier);
        }
    });
    Frames(2);
    const float x = node->position.x;
    EXPECT_GT(x, 0);
    Frames(10);
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(node->position.x, x);

    // Everything goes, and what the callback makes after that still runs.
    bool afterAll = false;
    // The running call is itself among those KillAll() ends. The one made after it must survive,
    // so a single tween is left, and it runs in the next frame.
    tweener.After(0, [&] {
        tweener.KillAll();
        tweener.After(0, [&] { afterAll = true; });
    });
    Frames();
    EXPECT_EQ(tweener.ActiveCount(), 1u);
    Frames();
    EXPECT_TRUE(afterAll);
}

// An ended tween's functions are cleared after it; a capture whose destructor starts a new
// tween must not see that tween's functions cleared along with the old ones.
TEST_F(TweenerTest, TweenStartedWhileEndedFunctionsAreClearedKeepsItsOwn) {
    // Set by the OnComplete of the tween that the deleter starts. It stays false if that function
    // is cleared together with the old ones.
    bool ran = false;
    // The deleter runs once, when the last copy of the capture goes.
    std::shared_ptr<void> startsWhenCleared(
        nullptr, [&](void*) { tweener.After(0.05f, [] {}).OnComplete([&] { ran = true; }); });
    // The capture is moved in, so the tween's own function holds it from here on. A second
    // function on the old tween means that one may still be waiting to be cleared when the deleter
    // starts the new tween.
    const TweenHandle old = tweener.Move(node.get(), {1, 0, 0}, 1)
                                .OnUpdate([capture = std::move(startsWhenCleared)] {})
                                .OnComplete([] {});
    Frames();
    EXPECT_TRUE(tweener.Kill(old));
    // 0.05 s from the kill is 3 frames.
    EXPECT_EQ(FramesUntil(ran, 10), 3);
}

// The move's update ends both tweens of the node in the first frame, the running one included. The
// fade comes later in that frame and must not take even one step, so alpha stays at 1.
TEST_F(TweenerTest, CallbackMayKillTheTargetBeingUpdated) {
    int fadeSteps = 0;
    tweener.Move(node.get(), {1, 0, 0}, 1).OnUpdate([&] { tweener.KillTarget(node.get()); });
    tweener.Fade(node.get(), 0, 1).OnUpdate([&] { ++fadeSteps; });
    Frames(5);
    EXPECT_EQ(fadeSteps, 0);
    EXPECT_EQ(node->color.a, 1);
    EXPECT_EQ(tweener.ActiveCount(), 0u);
}

// In all three cases the node goes in frame 3, while the tweener is in the middle of an update.
// The tweens left on it must drop out without touching it or calling back, and the one on the
// other node must go on.
TEST_F(TweenerTest, NodeDestroyedByACallbackTakesItsTweensSilently) {
    struct Case {
        const char* what;
        // A plain function pointer, so the fixture is passed in; this is why its members are
        // public.
        void (*arrange)(TweenerTest& t);
    };
    const Case cases[] = {
        {"by a delayed call",
         [](TweenerTest& t) { t.tweener.After(0.05f, [&t] { t.node.reset(); }); }},
        {"by its own tween's update",
         [](TweenerTest& t) {
             t.tweener.Rotate(t.node.get(), 90, 1).OnUpdate([&t] {
                 if (t.frame == 3) {
                     t.node.reset();
                 }
             });
         }},
        {"by its own tween's completion",
         [](TweenerTest& t) {
             t.tweener.Fade(t.node.get(), 0, 0.05f).OnComplete([&t] { t.node.reset(); });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tweener.KillAll();
        // One case compares the count with 3, so it has to start again from 0.
        frame = 0;
        node = std::make_unique<Node>("node");
        other = std::make_unique<Node>("other");
        int nodeEvents = 0;
        c.arrange(*this);
        // Made after the destroying callback, so they would step after it in that frame.
        tweener.Move(node.get(), {1, 0, 0}, 1).OnComplete([&] { ++nodeEvents; });
        // The check for null counts only updates that run after the node is gone; those in the
        // first two frames are expected.
        tweener.Scale(node.get(), {2, 2, 2}, 1).OnUpdate([&] {
            if (node == nullptr) {
                ++nodeEvents;
            }
        });
        bool otherDone = false;
        tweener.Move(other.get(), {1, 0, 0}, 0.2f).OnComplete([&] { otherDone = true; });
        Frames(3);
        EXPECT_EQ(node, nullptr);
        // Only the move of the other node is left; it needs 12 frames and is finished by the 60
        // below.
        EXPECT_EQ(tweener.ActiveCount(), 1u);
        Frames(60);
        EXPECT_EQ(nodeEvents, 0);
        EXPECT_TRUE(otherDone);
    }
}

// The node counts its tweens and points to their tweener while it has any. The count drops as they
// end, to 1 after frame 6 and 0 after frame 12, and the pointer is cleared with the last one.
TEST_F(TweenerTest, NodeKnowsWhileItHasTweens) {
    tweener.Move(node.get(), {1, 0, 0}, 0.1f);
    tweener.Fade(node.get(), 0, 0.2f);
    EXPECT_NE(node->listener, nullptr);
    EXPECT_EQ(node->listenerCount, 2);
    Frames(6);
    EXPECT_EQ(node->listenerCount, 1);
    Frames(6);
    EXPECT_EQ(node->listener, nullptr);
    EXPECT_EQ(node->listenerCount, 0);

    // Destroyed between frames.
    bool completed = false;
    tweener.Move(node.get(), {1, 0, 0}, 0.1f).OnComplete([&] { completed = true; });
    // The destructor tells the tweener directly, so the tween is gone before another update runs.
    node.reset();
    EXPECT_EQ(tweener.ActiveCount(), 0u);
    Frames(10);
    EXPECT_FALSE(completed);

    // A node that outlives its tweener.
    {
        Tweener shortLived;
        // A node has room for one listener, so a second tweener must refuse it as long as the
        // first has tweens on it. When the first is destroyed it has to clear the pointer, or the
        // node would keep one to a dead object.
        shortLived.Move(other.get(), {1, 0, 0}, 1);
        EXPECT_NE(other->listener, nullptr);
        EXPECT_THROW(tweener.Move(other.get(), {2, 0, 0}, 1), std::logic_error);
    }
    EXPECT_EQ(other->listener, nullptr);
    EXPECT_EQ(other->listenerCount, 0);
}

// Kills in two waves leave gaps that the tweener may close by moving tweens, and the remaining
// handles must still find the right ones. Even numbers get no step, 1, 5, 9 and so on get one, and
// 3, 7, 11 and so on get two and stay active.
TEST_F(TweenerTest, HandlesStayRightWhenEndedTweensAreCleared) {
    constexpr int kCount = 100;
    std::vector<int> steps(kCount);
    std::vector<TweenHandle> handles;
    for (int i = 0; i < kCount; ++i) {
        // Ten seconds, so no tween ends by itself during the two frames.
        handles.push_back(tweener.Value(0, 1, 10, [&steps, i](float) { ++steps[i]; }));
    }
    for (int i = 0; i < kCount; i += 2) {
        tweener.Kill(handles[i]);
    }
    Frames();
    for (int i = 1; i < kCount; i += 4) {
        tweener.Kill(handles[i]);
    }
    Frames();
    for (int i = 0; i < kCount; ++i) {
        EXPECT_EQ(steps[i], i % 2 == 0 ? 0 : (i % 4 == 1 ? 1 : 2)) << i;
        EXPECT_EQ(tweener.IsActive(handles[i]), i % 4 == 3) << i;
    }
    EXPECT_EQ(tweener.ActiveCount(), 25u);
}

// Enough tweens of every kind, curve and loop setting that they step four at a time: groups
// of four alike (same curve, all moves and scales) and groups that mix curves, kinds and
// tweens that call out; some are killed and some lose their node on the way. Each must still
// follow its own curve, frame by frame.
TEST(TweenerCurves, EveryTweenFollowsItsCurveWhateverItsNeighbours) {
    // Relies on OutBounce being the last value of the enum.
    constexpr int kEaseCount = static_cast<int>(Ease::OutBounce) + 1;
    // Sixteen tweens per curve, plus three that cannot fill a group of four and so need handling
    // on their own.
    constexpr int kCount = 4 * 4 * kEaseCount + 3;
    constexpr int kKillFrame = 20;
    constexpr int kDestroyFrame = 40;
    // The longest tween runs two loops of 0.9 s, 108 frames, so all of them are over by then.
    constexpr int kFrames = 120;
    struct Plan {
        int kind; // 0 move x, 1 scale x, 2 rotate, 3 colour red, 4 fade, 5 value
        Ease ease;
        float seconds;
        int loops; // yoyo
        bool killed;
        bool destroyed;
        float from;
        float to;
    };
    std::vector<Plan> plans;
    std::vector<std::unique_ptr<Node>> nodes;
    std::vector<float> values(kCount, -1);
    std::vector<int> updates(kCount, 0);
    std::vector<int> completedIn(kCount, -1);
    std::vector<TweenHandle> handles;
    int frame = 0;
    Tweener tweener;
    for (int i = 0; i < kCount; ++i) {
        // The groups take turns in fours: same curve with moves only, mixed curves with moves
        // only, same curve with mixed kinds, both mixed. Tween 9 is in group 2, so it shares the
        // first curve with its neighbours and has kind 9 % 6 = 3, a colour; it lasts 0.5 s and
        // plays two loops.
        const int group = i / 4;
        const bool sameEase = group % 2 == 0;
        const bool movesOnly = group / 2 % 2 == 0;
        const int kind = movesOnly ? i % 2 : i % 6;
        const Ease ease = static_cast<Ease>(sameEase ? group / 4 % kEaseCount : i % kEaseCount);
        Plan p{kind,
               ease,
               0.3f + static_cast<float>(i % 7) * 0.1f,
               i % 3 == 0 ? 2 : 1,
               i % 11 == 4,
               i % 13 == 7 && kind != 5,
               0,
               1};
        nodes.push_back(std::make_unique<Node>());
        Node* node = nodes.back().get();
        // A placeholder with an empty handle; each branch of the switch puts the real tween in it
        // before it is used.
        TweenRef ref(&tweener, {});
        switch (p.kind) {
        case 0:
            ref = tweener.Move(node, {1, 0, 0}, p.seconds, p.ease);
            break;
        case 1:
            p.from = 1;
            p.to = 3;
            ref = tweener.Scale(node, {3, 1, 1}, p.seconds, p.ease);
            break;
        case 2:
            p.to = 90;
            ref = tweener.Rotate(node, 90, p.seconds, p.ease);
            break;
        case 3:
            p.from = 1;
            p.to = 0;
            ref = tweener.ColorTo(node, {0, 1, 1, 1}, p.seconds, p.ease);
            break;
        case 4:
            p.from = 1;
            p.to = 0.2f;
            ref = tweener.Fade(node, 0.2f, p.seconds, p.ease);
            break;
        default:
            ref = tweener.Value(
                0, 1, p.seconds, [&values, i](float v) { values[i] = v; }, p.ease);
            break;
        }
        ref.SetLoops(p.loops, LoopType::Yoyo).OnComplete([&completedIn, &frame, i] {
            completedIn[i] = frame;
        });
        // Only a few have an OnUpdate, so tweens that call out sit among others that do not.
        if (i % 37 == 0) {
            ref.OnUpdate([&updates, i] { ++updates[i]; });
        }
        handles.push_back(ref);
        plans.push_back(p);
    }

    // Reads back the one number that the tween animates. Values start at -1, so a value tween that
    // is never stepped shows up as a mismatch.
    const auto current = [&](int i) {
        switch (plans[i].kind) {
        case 0:
            return nodes[i]->position.x;
        case 1:
            return nodes[i]->scale.x;
        case 2:
            return nodes[i]->rotation;
        case 3:
            return nodes[i]->color.r;
        case 4:
            return nodes[i]->color.a;
        default:
            return values[i];
        }
    };
    // The frame in which the last loop ends, counted from 1.
    const auto lastFrame = [&](const Plan& p) {
        int f = 1;
        // The small allowance lets a frame count as the last one when float rounding leaves it
        // just short of the end.
        while (static_cast<double>(f) * kFrame + 1e-6 < p.loops * static_cast<double>(p.seconds)) {
            ++f;
        }
        return f;
    };
    // The value after `seconds`, nudged by the clock's tolerance: the curves are not all
    // continuous at their ends (out-elastic jumps by 1/2048 into exactly 1).
    const auto expected = [&](const Plan& p, int f, double nudge) {
        // Counted in loops: below 1 it plays forward, above 1 it is on the way back, so 45 frames
        // of a 0.5 s yoyo give 1.5 and the curve is read at 0.5. From the last frame on only the
        // end counts: the start again after two loops, the target after one.
        const double phase = (f * static_cast<double>(kFrame) + nudge) / p.seconds;
        float e;
        if (f >= lastFrame(p)) {
            e = p.loops % 2 == 0 ? 0.0f : 1.0f;
        } else if (phase < 1) {
            e = EaseValue(p.ease, static_cast<float>(phase));
        } else {
            e = EaseValue(p.ease, static_cast<float>(2 - phase));
        }
        return p.from + (p.to - p.from) * e;
    };
    // The frame up to which a tween ran: its last, or when it was killed or lost its node.
    const auto ranUntil = [&](const Plan& p) {
        // Kills and destructions happen after the update of their frame, so that frame's step
        // still counts. A tween that is over before then is not cut short.
        int f = lastFrame(p);
        if (p.killed) {
            f = std::min(f, kKillFrame);
        }
        if (p.destroyed) {
            f = std::min(f, kDestroyFrame);
        }
        return f;
    };

    int mismatches = 0;
    for (frame = 1; frame <= kFrames; ++frame) {
        tweener.Update(kFrame);
        for (int i = 0; i < kCount; ++i) {
            const Plan& p = plans[i];
            // The node no longer exists, so there is nothing to read.
            if (p.destroyed && frame > kDestroyFrame) {
                continue;
            }
            // Once a tween has stopped, its value must stay as its last step left it.
            const int f = std::min(frame, ranUntil(p));
            const float want = expected(p, f, 0);
            const float early = expected(p, f, -1e-6);
            const float late = expected(p, f, 1e-6);
            const float tolerance = 1e-4f * std::max(1.0f, std::abs(p.to - p.from));
            const float got = current(i);
            // Accepts anything between the lowest and highest of the three readings, with a margin
            // that grows with the distance covered: 0.0001 for a move of 1, 0.009 for a turn of 90
            // degrees.
            const bool outside = got < std::min({want, early, late}) - tolerance ||
                                 got > std::max({want, early, late}) + tolerance;
            // Prints the first five and counts the rest, so that one broken curve does not flood
            // the output.
            if (outside && ++mismatches <= 5) {
                ADD_FAILURE() << "tween " << i << " (kind " << p.kind << ", ease "
                              << static_cast<int>(p.ease) << ") in frame " << frame << ": " << got
                              << " instead of " << want;
            }
        }
        if (frame == kKillFrame) {
            for (int i = 0; i < kCount; ++i) {
                if (plans[i].killed) {
                    tweener.Kill(handles[i]);
                }
            }
        }
        if (frame == kDestroyFrame) {
            // From last to first, so the tweens go in the opposite order to the one they were made
            // in.
            for (int i = kCount - 1; i >= 0; --i) {
                if (plans[i].destroyed) {
                    nodes[i].reset();
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(tweener.ActiveCount(), 0u);
    for (int i = 0; i < kCount; ++i) {
        const Plan& p = plans[i];
        // A tween cut short never completes. One of 18 frames that was marked for the kill in
        // frame 20 has already ended, so it must still report 18.
        EXPECT_EQ(completedIn[i], ranUntil(p) < lastFrame(p) ? -1 : lastFrame(p)) << "tween " << i;
        if (i % 37 == 0) {
            // One call for each frame the tween ran, its last one included.
            EXPECT_EQ(updates[i], ranUntil(p)) << "tween " << i;
        }
    }
}

// Four tweens side by side step together; a callback of one that ends the next must stop it
// in that very frame.
TEST_F(TweenerTest, CallbackEndsItsNeighbourInTheSameFrame) {
    std::vector<std::unique_ptr<Node>> four;
    for (int i = 0; i < 4; ++i) {
        four.push_back(std::make_unique<Node>());
    }
    TweenHandle third;
    tweener.Move(four[0].get(), {1, 0, 0}, 1);
    tweener.Move(four[1].get(), {1, 0, 0}, 1).OnUpdate([&] {
        // By now the first two have made their third step, but the third must not: it stays where
        // frame 2 left it, while the fourth goes on to 3/60.
        if (frame == 3) {
            tweener.Kill(third);
        }
    });
    third = tweener.Move(four[2].get(), {1, 0, 0}, 1);
    tweener.Move(four[3].get(), {1, 0, 0}, 1);
    Frames(2);
    const float x = four[2]->position.x;
    Frames();
    EXPECT_EQ(four[2]->position.x, x);
    EXPECT_NEAR(four[3]->position.x, 3 * kFrame, 1e-6f);
    EXPECT_NEAR(four[0]->position.x, 3 * kFrame, 1e-6f);
    // The tweener belongs to the fixture and outlives the nodes and the handle that the callback
    // refers to.
    tweener.KillAll();
}

} // namespace
