#pragma once

#include "ui/UIScaler.h"

#include <memory>

class Button;
class ChapterController;
class ControlRegistry;
class DailyEntry;
class DailyPool;
class DailyProgress;
class DatabaseManager;
class Node;
class ScrollView;
class Button;
class SoundManger;
class UI;
class UIControls;
class UiLayout;
struct Runtime;

// The level map on panel 0: a title over the scrolling chapter list, the templates of a
// chapter row and of a level button with their looks, and the chapter controller wired to
// the panel's start and to the list's scrolling. Inside the list, sizes are content units,
// a hundredth of a world unit: a row is 120 tall, a level button 69. The list keeps the
// design's width, centred, and runs from under the title to above the banner whatever the
// screen's shape; the whole panel shrinks only where the design's width or height does not
// fit. Above the list, under the title, stands the daily puzzle's entry.
class MapLayout {
public:
    static constexpr float kUnit = 0.01f;
    // The record's button stands right of the title in the top bar.
    static constexpr float kStatsX = 2.2f;

    MapLayout(Runtime& rt, UiLayout& shell, UIControls& controls, ControlRegistry& registry,
              DatabaseManager& progress, SoundManger& sounds, DailyPool& dailyPool);
    ~MapLayout();
    MapLayout(const MapLayout&) = delete;
    MapLayout& operator=(const MapLayout&) = delete;

    Node* viewport; // the scroll view's node; it clips the list
    std::unique_ptr<ScrollView> scroll;
    std::unique_ptr<ChapterController> chapters;
    // The top bar's button that opens the player's record.
    std::unique_ptr<Button> stats;
    std::unique_ptr<DailyProgress> dailyProgress;
    std::unique_ptr<Button> dailyButton;
    std::unique_ptr<DailyEntry> daily;
    Node* dailyRoot; // the entry, placed under the title
    UIScaler places;

    // Scrolls the list by `dy` world units (positive: towards the first chapter) at once,
    // in steps the list's window keeps up with; nothing while it cannot scroll.
    void ScrollBy(float dy);
    // The mouse wheel's notches and the paging keys of this frame, while the map is the
    // screen's top layer.
    void Step(const struct InputState& input);

private:
    void Relayout(int code);
    void BuildDaily(Runtime& rt, UIControls& controls, ControlRegistry& registry,
                    SoundManger& sounds, DailyPool& pool);

    UI& ui;
    Node* panel;
    Node* background;
    Node* header;
    Node* title;
    Node* limitTop;
    Node* limitBot;
};
