#pragma once

#include "platform/Node.h"

#include <functional>
#include <memory>
#include <string>

class Button;
class ChapterController;
class ChapterContentItem;

// The layout's template of a level button: its rectangle (the height is the spacing of the
// buttons under an open chapter) and a maker of a fresh button, its tap wired.
struct ChapterContentItemTemplate {
    Vec2 size{0, 69};
    std::function<std::unique_ptr<ChapterContentItem>(Node* parent)> make;
};

// One level button under an open chapter: "Level " and the number, one of three looks, and
// the tap that plays the level.
class ChapterContentItem : public NodeOwner {
public:
    ChapterContentItem(Node* rectTransform, Node* textLevel, Node* Fm, Node* ButtonImage,
                       Node* render);
    ~ChapterContentItem() override;
    ChapterContentItem(const ChapterContentItem&) = delete;
    ChapterContentItem& operator=(const ChapterContentItem&) = delete;

    int LevelId = 0;
    Node* rectTransform;
    Node* textLevel;
    Node* Fm; // the passed mark
    Node* ButtonImage;
    Node* render;
    int State = 0; // -1 locked, 0 unlocked, 1 passed
    std::string stringLevel = "Level ";
    // The list the item belongs to, set as the list makes it.
    ChapterController* chapters = nullptr;
    std::unique_ptr<Button> button; // the tap, made by the layout

    static ChapterContentItem* Of(const Node* node);

    void UpdateGraphic(int level, int state);
    // The tap: plays the level unless it is locked.
    void Play();
};
