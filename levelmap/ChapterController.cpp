// The chapter list: the window of rows over the scroll view, its start and its recycling.
#include "levelmap/ChapterController.h"

#include "platform/IKeyValueStore.h"
#include "platform/Node.h"
#include "platform/ScrollView.h"
#include "platform/Tweener.h"
#include "progress/DatabaseManager.h"
#include "settings/SoundManger.h"

#include <algorithm>
#include <cmath>

ChapterController* ChapterController::chapterController = nullptr;

ChapterController::ChapterController(Tweener& tweener, IKeyValueStore& store,
                                     DatabaseManager& database, SoundManger& sounds)
    : tweener(tweener), store(store), database(database), sounds(sounds) {
    chapterController = this;
}

ChapterController::~ChapterController() {
    tweener.KillTarget(this);
    if (chapterController == this) {
        chapterController = nullptr;
    }
}

int ChapterController::lastIndex() const {
    const int s = store.GetInt(KEY_LAST_INDEX, 0);
    const int c = ChaptItemCount > 0 ? database.RecordCount() / ChaptItemCount : 0;
    if (s <= c - 1) {
        return std::max(s, 0);
    }
    // With no whole chapter there is no row at all: start at the top, not before it.
    return std::max(c - 1, 0);
}

int ChapterController::StartIndex() const {
    const int level = store.GetInt(KEY_LAST_LEVEL, 0);
    const int c = ChaptItemCount > 0 ? database.RecordCount() / ChaptItemCount : 0;
    if (level < 1 || ChaptItemCount <= 0) {
        return lastIndex();
    }
    return std::clamp((level - 1) / ChaptItemCount, 0, std::max(c - 1, 0));
}

void ChapterController::ViewResized() {
    limitBotHome.reset();
    if (!ChapterList.empty() && content->ActiveInHierarchy()) {
        Onstart();
    }
}

void ChapterController::lastIndex(int v) {
    store.SetInt(KEY_LAST_INDEX, v);
}

float ChapterController::ScreenY(const Node* node) {
    return node->WorldPosition().y;
}

float ChapterController::ContentHeight() const {
    return scrollRect->contentHeight / content->scale.y;
}

void ChapterController::SetContentHeight(float height) {
    // The rows' parent stays on the rectangle's centre, as the rows are placed from it.
    scrollRect->contentHeight = height * content->scale.y;
    content->position.y = -scrollRect->contentHeight / 2;
}

Vec3 ChapterController::RowPlace(int chapter, float bonus) const {
    const float h = ContentHeight();
    return {0, h / 2 - ItemSize * static_cast<float>(chapter - 1) - ItemSize / 2 - bonus, 0};
}

void ChapterController::Onstart() {
    index = StartIndex();
    Default();
    ItemSize = itemTemplate.size.y;
    SubChapterContentItemSize = subitemTemplate.size.y;
    ItemCount = ChaptItemCount > 0 ? database.RecordCount() / ChaptItemCount : 0;
    // Each start moves limitBot below the window; measured from there, the window would
    // grow by a row at every start. The layout's place keeps it the same.
    if (!limitBotHome) {
        limitBotHome = limitBot->position;
    }
    limitBot->position = *limitBotHome;
    MaxToShow =
        static_cast<int>(std::ceil((limitTop->position.y - limitBot->position.y) / ItemSize)) + 1;
    MaxToShow = std::max(MaxToShow, 2); // the recycling looks at a row's neighbour
    safe = 0.2f;
    SetContentHeight(ItemSize * static_cast<float>(ItemCount));
    const float h = ContentHeight();
    // A list that fits the view cannot scroll, so it could never bring back the chapters
    // above a later start: it starts at the top.
    if (h <= scrollRect->viewportSize.y / content->scale.y) {
        index = 0;
    }

    for (int i = index; i < index + MaxToShow; ++i) {
        ChapterItem* row = CreateChapterItemObject();
        row->rectTransform->scale = {1, 1, 1};
        row->rectTransform->position = {0, h / 2 - ItemSize * static_cast<float>(i) - ItemSize / 2,
                                        0};
        ChapterList.push_back(row);
        UpdateChapterGraphic(row, i + 1, false);
        row->rectTransform->active = i <= ItemCount - 1;
    }
    subItemSize = ScreenY(ChapterList[0]->rectTransform) - ScreenY(ChapterList[1]->rectTransform);
    scrollRect->SetAnchoredY(ItemSize * static_cast<float>(index) * content->scale.y);
    const Vec2 bottom = limitBot->WorldPosition();
    limitBot->SetWorldPosition({bottom.x, ScreenY(ChapterList.back()->rectTransform)});
    lastvalue = scrollRect->VerticalNormalizedPosition();
}

void ChapterController::OnScroll() {
    // The opening and closing animations switch scrolling off; the list waits for them.
    if (!scrollRect->vertical) {
        return;
    }
    value = scrollRect->VerticalNormalizedPosition();
    UpdateList();
    lastvalue = value;
}

void ChapterController::SetAside(ChapterItem* row, bool atFront) {
    if (!row->isShow) {
        GCChapterItem(row);
    } else if (atFront) {
        CacheList.insert(CacheList.begin(), row);
    } else {
        CacheList.push_back(row);
    }
}

void ChapterController::UpdateList() {
    if (ChapterList.empty()) {
        return;
    }
    const int n = MaxToShow;
    const float block = BlockHeight();
    const float h = ContentHeight();
    if (ScreenY(ChapterList.front()->rectTransform) >
            ScreenY(limitTop) + subItemSize * 0.5f + safe &&
        index + n < ItemCount && lastvalue > value) {
        // The top row has left the view: it comes back at the bottom for the next chapter.
        index += 1;
        const int entering = index + n;
        ChapterItem* r = ChapterList.front();
        ChapterList.erase(ChapterList.begin());
        bool ishow = false;
        if (!CacheList.empty() && CacheList.back()->levelid == entering) {
            ChapterItem* cached = CacheList.back();
            CacheList.pop_back();
            // An open row leaving here keeps its buttons in the cache rather than the pool.
            SetAside(r, true);
            r = cached;
            ishow = true;
        } else if (r->isShow) {
            CacheList.insert(CacheList.begin(), r);
            r = CreateChapterItemObject();
            r->rectTransform->scale = {1, 1, 1};
        }
        ChapterList.push_back(r);
        const ChapterItem* before = ChapterList[ChapterList.size() - 2];
        r->bonus = before->bonus;
        r->rectTransform->active = true;
        if (before->isShow) {
            r->bonus = before->bonus + block;
        }
        r->rectTransform->position = {
            0, ItemSize / 2 + h / 2 - ItemSize * static_cast<float>(entering) - r->bonus, 0};
        UpdateChapterGraphic(r, entering, ishow);
    } else if (ScreenY(ChapterList.back()->rectTransform) < ScreenY(limitBot) - safe &&
               index >= 1 && lastvalue < value) {
        // The bottom row has left the view: it comes back at the top for the chapter before.
        index -= 1;
        ChapterItem* r = ChapterList.back();
        bool ishow = false;
        if (!CacheList.empty() && CacheList.front()->levelid == index + 1) {
            ChapterItem* cached = CacheList.front();
            CacheList.erase(CacheList.begin());
            SetAside(r, false);
            r = cached;
            ishow = true;
        } else if (r->isShow) {
            CacheList.push_back(r);
            r = CreateChapterItemObject();
            r->rectTransform->scale = {1, 1, 1};
        }
        ChapterList.pop_back();
        ChapterList.insert(ChapterList.begin(), r);
        r->rectTransform->active = true;
        // Decided by where the row came from: a pooled row may still carry an old open flag.
        if (!ishow) {
            r->bonus = ChapterList[1]->bonus;
        }
        r->rectTransform->position = {
            0, ItemSize / 2 + h / 2 - ItemSize * static_cast<float>(index + 1) - r->bonus, 0};
        UpdateChapterGraphic(r, index + 1, ishow);
    }
}

void ChapterController::UpdateChapterGraphic(ChapterItem* chapterItem, int levelid, bool ishow) {
    if (levelid < 0) {
        chapterItem->rectTransform->active = false;
    }
    chapterItem->SetLevelInfo(
        levelid, database.ChapterState(levelid, ChaptItemCount, chapterItem->completeList), ishow);
}

void ChapterController::LimitChange(int i, ChapterItem* chapterItem) {
    (void)chapterItem;
    const float change = SubChapterContentItemSize * static_cast<float>(i * ChaptItemCount);
    SetContentHeight(ContentHeight() + change);
    // The rows keep their distance to the top edge while the rectangle grows about its centre.
    for (ChapterItem* row : ChapterList) {
        row->rectTransform->position.y += change * 0.5f;
    }
    for (ChapterItem* row : CacheList) {
        row->rectTransform->position.y += change * 0.5f;
    }
}

ChapterItem* ChapterController::CreateChapterItemObject() {
    if (!poolList.empty()) {
        ChapterItem* row = poolList.front();
        poolList.erase(poolList.begin());
        return row;
    }
    rows.push_back(itemTemplate.make(content));
    ChapterItem* row = rows.back().get();
    row->chapters = this;
    row->rectTransform->active = false;
    return row;
}

void ChapterController::GCChapterItem(ChapterItem* chapterItem) {
    chapterItem->bonus = 0;
    chapterItem->rectTransform->active = false;
    poolList.push_back(chapterItem);
}

void ChapterController::Default() {
    for (std::vector<ChapterItem*>* list : {&ChapterList, &CacheList}) {
        for (ChapterItem* row : *list) {
            for (ChapterContentItem* button : row->contents) {
                GCContentItem(button);
            }
            row->contents.clear();
            GCChapterItem(row);
        }
        list->clear();
    }
}
