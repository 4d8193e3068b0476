#pragma once

#include <memory>

class ChapterController;
class ControlRegistry;
class DatabaseManager;
class Node;
class ScrollView;
class SoundManger;
class UIControls;
class UiLayout;
struct Runtime;

// The level map on panel 0: a title over the scrolling chapter list, the templates of a
// chapter row and of a level button with their looks, and the chapter controller wired to
// the panel's start and to the list's scrolling. Inside the list, sizes are content units,
// a hundredth of a world unit: a row is 120 tall, a level button 69.
class MapLayout {
public:
    static constexpr float kUnit = 0.01f;

    MapLayout(Runtime& rt, UiLayout& shell, UIControls& controls, ControlRegistry& registry,
              DatabaseManager& progress, SoundManger& sounds);
    ~MapLayout();
    MapLayout(const MapLayout&) = delete;
    MapLayout& operator=(const MapLayout&) = delete;

    Node* viewport; // the scroll view's node; it clips the list
    std::unique_ptr<ScrollView> scroll;
    std::unique_ptr<ChapterController> chapters;
};
