#pragma once

#include "platform/Node.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Button;
class ChapterController;
class ChapterContentItem;
class ChapterItem;

// The layout's template of a chapter row: the row's rectangle (its height is the list's row
// pitch) and a maker of a fresh row under the rows' parent, its tap wired.
struct ChapterItemTemplate {
    Vec2 size{0, 100};
    std::function<std::unique_ptr<ChapterItem>(Node* parent)> make;
};

// One row of the level map: a chapter's title and state, and below it, while the chapter is
// open, its level buttons (children of the row's rectangle).
class ChapterItem : public NodeOwner {
public:
    ChapterItem(Node* rectTransform, Node* chaptext, Node* comCount, Node* render);
    ~ChapterItem() override;
    ChapterItem(const ChapterItem&) = delete;
    ChapterItem& operator=(const ChapterItem&) = delete;

    int levelid = 0; // the chapter shown, 1-based
    Node* rectTransform;
    Node* chaptext;
    Node* comCount;
    std::string title = "Chapter ";
    std::string sig = "/";
    bool isShow = false;
    float bonus = 0; // the blocks of the open chapters above push the row down this far
    Node* render;
    std::vector<ChapterContentItem*> contents;
    std::vector<int> completeList;
    int State = 0; // -1 locked, otherwise the number of passed levels
    // The list the item belongs to, set as the list makes it.
    ChapterController* chapters = nullptr;
    std::unique_ptr<Button> button; // the row's tap, made by the layout

    static ChapterItem* Of(const Node* node);

    void SetLevelInfo(int level, int state, bool _isShow);
    // The row's tap: opens or closes the chapter unless it is locked.
    void ShowChapterContent();
};
