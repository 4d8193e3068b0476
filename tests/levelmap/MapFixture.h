#pragma once

#include "app/Game.h"
#include "app/MapLayout.h"
#include "levelmap/ChapterController.h"
#include "platform/InputState.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/ScrollView.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

// A whole headless game on its level map, driven a frame of 1/64 s at a time (so the map's
// times add up exactly) with the pointer in world units. `Check` holds the window to what the
// map must always show.
class MapFixture : public ::testing::Test, private IInputSource {
protected:
    static constexpr float kFrame = 1.0f / 64.0f;

    // A pack of `chapters` chapters of eight one-word levels; `passed` levels passed, the
    // next one unlocked; the stored start position of the map.
    void Start(int chapters, int passed = 0, int startIndex = 0, int extraLevels = 0);

    ChapterController& map() { return *game->map().chapters; }
    ScrollView& scroll() { return *game->map().scroll; }

    void Frames(int count = 1);
    void Wait(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
    void Press(Vec2 at);
    void Hold(Vec2 at);
    void Release(Vec2 at);
    void Tap(Vec2 at);
    // A drag of `dy` from the middle of the list in `frames` frames, once the list can be
    // dragged; released at once.
    void Drag(float dy, int frames);
    // Waits until the list is at rest (no fling, no spring, no animation).
    void Settle();

    ChapterItem* Row(int chapter);    // the window's row of the chapter, or null
    ChapterItem* AnyRow(int chapter); // in the window or set aside
    Vec2 CardCentre(const ChapterItem* row) const;
    bool InView(Vec2 world, float margin = 0.1f) const;
    // Taps the row of `chapter`, which must be in view; true when the map took the tap (an
    // unlocked row with scrolling on), and the chapters believed open are updated.
    bool TapChapter(int chapter);
    std::vector<int> EffectsPlayed();

    // The window's rules: consecutive chapters, no chapter twice, every open chapter kept,
    // and, at rest, every chapter the view shows drawn in its place with its buttons.
    void Check(bool atRest);
    float RowLocalY(int chapter) const; // where the chapter's row belongs, content units

    std::unique_ptr<Game> game;
    std::function<void()> everyFrame; // runs after each frame
    std::set<int> open;               // the chapters the taps opened
    int startedAt = 0;                // the window's start as the map started
    int reports = 0;
    int reportIndex = 0; // the window's start when the last report ended
    int mostRecycledInOneReport = 0;

private:
    void Poll(InputState& state) override;
    InputState next;
};
