/*
 * Fills one map row from a chapter's number and state, and passes the row's tap on to the list.
 * The row and its node refer to each other, so a node can be traced back to its row until the row
 * is destroyed. `chapters` must be set before SetLevelInfo runs, because the sprites and the level
 * count are read through it.
 */
#include "levelmap/ChapterItem.h"

#include "levelmap/ChapterController.h"
#include "platform/Button.h"

#include <cstdio>

ChapterItem::ChapterItem(Node* rectTransform, Node* chaptext, Node* comCount, Node* render)
    : rectTransform(rectTransform), chaptext(chaptext), comCount(comCount), render(render) {
    rectTransform->owner = this;
}

ChapterItem::~ChapterItem() {
    // The control goes before the node it lives on, which the scene keeps.
    button.reset();
    rectTransform->owner = nullptr;
}

ChapterItem* ChapterItem::Of(const Node* node) {
    return node != nullptr ? dynamic_cast<ChapterItem*>(node->owner) : nullptr;
}

void ChapterItem::SetLevelInfo(int level, int state, bool _isShow) {
    levelid = level;
    char number[16];
    // Pads to two digits, so chapter 7 reads "Chapter 07" with the default title.
    std::snprintf(number, sizeof number, "%02d", level);
    chaptext->text->text.assign(title).append(number);
    isShow = _isShow;
    comCount->active = false;
    State = state;
    if (state == -1) {
        render->sprite->image = chapters->ChapterSprites[0];
    } else if (state == chapters->ChaptItemCount) {
        render->sprite->image = chapters->ChapterSprites[2];
    } else {
        render->sprite->image = chapters->ChapterSprites[1];
        comCount->active = true;
        std::snprintf(number, sizeof number, "%d", state);
        // With 3 of 10 levels passed and the default `sig`, the label reads "3/10".
        comCount->text->text.assign(number).append(sig);
        std::snprintf(number, sizeof number, "%d", chapters->ChaptItemCount);
        comCount->text->text.append(number);
    }
}

void ChapterItem::ShowChapterContent() {
    if (State == -1) {
        return;
    }
    chapters->ShowChapterContent(this);
    chapters->PlayEffect(SoundEffect::ChapterOpen);
}
