// Opening and closing a chapter: the rows below slide, the level buttons come and go.
#include "levelmap/ChapterController.h"
#include "platform/Node.h"
#include "platform/ScrollView.h"
#include "platform/Tweener.h"
#include "settings/SoundManger.h"

#include <algorithm>

void ChapterController::ShowChapterContent(ChapterItem* chapterItem) {
    if (!scrollRect->vertical) {
        return; // an opening or closing is still running
    }
    if (chapterItem->isShow) {
        HideChapterContent(chapterItem);
    } else {
        _ShowChapterContent(chapterItem);
    }
    chapterItem->isShow = !chapterItem->isShow;
    lastIndex(index);
}

void ChapterController::_ShowChapterContent(ChapterItem* chapterItem) {
    const float d = showcontentduration;
    LimitChange(1, chapterItem);
    scrollRect->vertical = false;
    SlideRowsBelow(chapterItem, BlockHeight());
    ShowListChil(chapterItem, d);
    tweener.After(d + 0.1f, [this] { ScrollAgain(); }).SetTarget(this);
}

void ChapterController::HideChapterContent(ChapterItem* chapterItem) {
    const float d = showcontentduration;
    LimitChange(-1, chapterItem);
    scrollRect->vertical = false;
    // The shorter content may have carried rows above the upper limit: one row a run.
    for (int k = 0; k < MaxToShow; ++k) {
        lastvalue = 1;
        UpdateList();
    }
    SlideRowsBelow(chapterItem, -BlockHeight());
    HideListChil(chapterItem, d);
    tweener.After(d + 0.1f, [this] { ScrollAgain(); }).SetTarget(this);
}

void ChapterController::ScrollAgain() {
    scrollRect->vertical = true;
    // The content changed its height meanwhile (and closing left lastvalue at 1): the next
    // scroll is judged from where the list stands now, or its direction could be misread
    // and the window fall a row behind.
    lastvalue = scrollRect->VerticalNormalizedPosition();
}

void ChapterController::SlideRowsBelow(const ChapterItem* opened, float change) {
    auto slide = [&](ChapterItem* row) {
        if (row->levelid <= opened->levelid) {
            return;
        }
        row->bonus += change;
        tweener.Move(row->rectTransform, RowPlace(row->levelid, row->bonus), showcontentduration);
    };
    for (ChapterItem* row : ChapterList) {
        slide(row);
    }
    // Open rows set aside below the window move with them, so they come back in place.
    for (ChapterItem* row : CacheList) {
        slide(row);
    }
}

void ChapterController::ShowListChil(ChapterItem* chapterItem, float duration) {
    const int n = ChaptItemCount;
    const float s = SubChapterContentItemSize;
    for (int k = 0; k < n; ++k) {
        ChapterContentItem* button = GetChapterContentItem();
        Node* node = button->rectTransform;
        node->SetParent(chapterItem->rectTransform, false);
        node->scale = {1, 1, 1};
        node->active = false;
        const float delay = duration / static_cast<float>(n) * static_cast<float>(k);
        if (delay <= 0) {
            node->active = true;
        } else {
            // A button handed back to the pool meanwhile (a rebuild) stays hidden.
            tweener
                .After(delay,
                       [chapterItem, button] {
                           const auto& shown = chapterItem->contents;
                           if (std::find(shown.begin(), shown.end(), button) != shown.end()) {
                               button->rectTransform->active = true;
                           }
                       })
                .SetTarget(this);
        }
        node->position = {1, -(s + 2) * static_cast<float>(k + 1) - 6, 0};
        chapterItem->contents.push_back(button);
        const auto& states = chapterItem->completeList;
        const int state =
            static_cast<std::size_t>(k) < states.size() ? states[static_cast<std::size_t>(k)] : -1;
        button->UpdateGraphic(k + n * (chapterItem->levelid - 1) + 1, state);
    }
}

void ChapterController::HideListChil(ChapterItem* chapterItem, float duration) {
    const float n = static_cast<float>(ChaptItemCount);
    auto& shown = chapterItem->contents;
    for (int k = static_cast<int>(shown.size()) - 1; k >= 0; --k) {
        ChapterContentItem* button = shown[static_cast<std::size_t>(k)];
        tweener
            .After(duration - duration / n * static_cast<float>(k),
                   [this, button] { GCContentItem(button); })
            .SetTarget(this);
    }
    shown.clear();
}

ChapterContentItem* ChapterController::GetChapterContentItem() {
    ChapterContentItem* button = nullptr;
    if (!contentitempool.empty()) {
        button = contentitempool.front();
        contentitempool.erase(contentitempool.begin());
    } else {
        buttons.push_back(subitemTemplate.make(content));
        button = buttons.back().get();
        button->chapters = this;
    }
    button->rectTransform->active = true;
    return button;
}

void ChapterController::GCContentItem(ChapterContentItem* chapterContentItem) {
    chapterContentItem->rectTransform->active = false;
    contentitempool.push_back(chapterContentItem);
}

void ChapterController::PlayLevel(int levelId) {
    onPlayLevel.Raise(levelId);
}

void ChapterController::PlayEffect(SoundEffect effect) {
    sounds.Play(effect);
}
