#pragma once

#include "levelmap/ChapterContentItem.h"
#include "levelmap/ChapterItem.h"
#include "platform/Event.h"
#include "settings/SoundEffect.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class DatabaseManager;
class IKeyValueStore;
class Node;
class ScrollView;
class SoundManger;
class Tweener;

// The level map: a virtualised list of chapter rows over a vertical scroll view, and the
// opening of a chapter into its level buttons. A level button's tap is raised as
// onPlayLevel; the map knows nothing of the board that plays it.
//
// Only a window of `MaxToShow` rows for consecutive chapters exists; each scroll
// notification moves at most one row from the edge the list left to the edge it enters.
// Open rows that leave the window are set aside with their buttons in `CacheList` until
// they come back. Rows and buttons are pooled, never destroyed while the map lives.
//
// Units: rows are children of `content`, whose origin is the centre of the content
// rectangle and whose scale turns content units (row heights, button spacing) into the
// scroll view's world units. Screen positions, `safe` and `subItemSize` are world units.
class ChapterController {
public:
    static ChapterController* chapterController;

    // All four must outlive the controller.
    ChapterController(Tweener& tweener, IKeyValueStore& store, DatabaseManager& database,
                      SoundManger& sounds);
    ~ChapterController();
    ChapterController(const ChapterController&) = delete;
    ChapterController& operator=(const ChapterController&) = delete;

    // The chapter list. Layout values first.
    ScrollView* scrollRect = nullptr;
    Node* content = nullptr;
    ChapterItemTemplate itemTemplate;
    Node* limitTop = nullptr; // fixed in the view; their parent measures in content units
    Node* limitBot = nullptr;
    std::array<std::string, 3> ChapterSprites; // locked, levels left, complete

    std::vector<ChapterItem*> ChapterList; // the window, top row first
    std::vector<ChapterItem*> CacheList;   // open rows set aside: left at the top in front
    std::vector<ChapterItem*> poolList;
    int ItemCount = 0;
    float ItemSize = 100;
    int ChaptItemCount = 10;
    int MaxToShow = 11;
    int index = 0; // the window's top row shows chapter index + 1
    float value = 0;
    float lastvalue = 0;
    float safe = 10;
    float subItemSize = 0;
    float SubChapterContentItemSize = 69;
    const std::string KEY_LAST_INDEX = "lastindex";
    const std::string KEY_LAST_LEVEL = "lastlevel"; // the board's: the level last played

    // The stored start position, clamped to the listed chapters.
    int lastIndex() const;
    // Where the list opens: the chapter of the level last played, else the stored position.
    int StartIndex() const;
    void lastIndex(int v);

    void Onstart();
    // The view took another size: the list's window is measured again, at once if it shows.
    void ViewResized();
    void OnScroll();
    void UpdateList();
    void LimitChange(int i, ChapterItem* chapterItem);
    void UpdateChapterGraphic(ChapterItem* chapterItem, int levelid, bool ishow);
    ChapterItem* CreateChapterItemObject();
    void GCChapterItem(ChapterItem* chapterItem);
    void Default();

    // Chapter opening and level buttons.
    ChapterContentItemTemplate subitemTemplate;
    std::array<std::string, 2> ChapterContentSprites; // locked, playable
    std::array<std::string, 2> PlayButtonSprite;      // unlocked, passed
    std::vector<ChapterContentItem*> contentitempool;
    float showcontentduration = 0.5f;

    void ShowChapterContent(ChapterItem* chapterItem);
    void _ShowChapterContent(ChapterItem* chapterItem);
    void HideChapterContent(ChapterItem* chapterItem);
    void ShowListChil(ChapterItem* chapterItem, float duration);
    void HideListChil(ChapterItem* chapterItem, float duration);
    ChapterContentItem* GetChapterContentItem();
    void GCContentItem(ChapterContentItem* chapterContentItem);
    // Raises onPlayLevel: the composition root opens the board on that level.
    void PlayLevel(int levelId);
    Event<int> onPlayLevel;
    // The rows and buttons sound their taps through the map's sound manager.
    void PlayEffect(SoundEffect effect);

    // The content rectangle's height in content units, and the block an open chapter adds.
    float ContentHeight() const;
    void SetContentHeight(float height);
    float BlockHeight() const {
        return SubChapterContentItemSize * static_cast<float>(ChaptItemCount);
    }
    // Rows and buttons made so far, in use or pooled.
    std::size_t RowsMade() const { return rows.size(); }
    std::size_t ButtonsMade() const { return buttons.size(); }

private:
    static float ScreenY(const Node* node);
    // Where the row of `chapter` stands with its bonus, in content units.
    Vec3 RowPlace(int chapter, float bonus) const;
    // Opening and closing: every row below `opened` gets `change` more bonus and slides there.
    void SlideRowsBelow(const ChapterItem* opened, float change);
    // The end of an opening or closing: scrolling on again.
    void ScrollAgain();
    // A row that leaves the window: set aside when open (at the front for the top edge),
    // otherwise pooled.
    void SetAside(ChapterItem* row, bool atFront);

    Tweener& tweener;
    IKeyValueStore& store;
    DatabaseManager& database;
    SoundManger& sounds;
    std::vector<std::unique_ptr<ChapterItem>> rows;
    std::vector<std::unique_ptr<ChapterContentItem>> buttons;
    std::optional<Vec3> limitBotHome; // where the layout put limitBot
};
