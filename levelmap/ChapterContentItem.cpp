/*
 * Keeps a level button's look and its tap in step: UpdateGraphic stores the level and state and
 * picks the sprites, and Play acts on those stored values through the owning list, so chapters
 * must be set first.
 */
#include "levelmap/ChapterContentItem.h"

#include "levelmap/ChapterController.h"
#include "platform/Button.h"

#include <cstdio>

ChapterContentItem::ChapterContentItem(Node* rectTransform, Node* textLevel, Node* Fm,
                                       Node* ButtonImage, Node* render)
    : rectTransform(rectTransform), textLevel(textLevel), Fm(Fm), ButtonImage(ButtonImage),
      render(render) {
    rectTransform->owner = this;
}

ChapterContentItem::~ChapterContentItem() {
    button.reset();
    // The node has to outlive this item; clearing its owner keeps Of from returning a destroyed
    // button.
    rectTransform->owner = nullptr;
}

ChapterContentItem* ChapterContentItem::Of(const Node* node) {
    // A node owned by another kind of NodeOwner, or by none, also gives null.
    return node != nullptr ? dynamic_cast<ChapterContentItem*>(node->owner) : nullptr;
}

void ChapterContentItem::UpdateGraphic(int level, int state) {
    LevelId = level;
    // Level 1 is always playable, even before anything is stored.
    State = level == 1 && state < 0 ? 0 : state;
    // Buttons are reused from a pool, so a mark left by a passed level must go; only state 1
    // restores it.
    Fm->active = false;
    char number[16];
    std::snprintf(number, sizeof number, "%d", level);
    textLevel->text->text.assign(stringLevel).append(number);
    if (State == 1) {
        ButtonImage->sprite->image = chapters->PlayButtonSprite[1];
        Fm->active = true;
        render->sprite->image = chapters->ChapterContentSprites[1];
        ButtonImage->active = true;
    } else if (State == 0) {
        ButtonImage->sprite->image = chapters->PlayButtonSprite[0];
        render->sprite->image = chapters->ChapterContentSprites[1];
        ButtonImage->active = true;
    } else {
        ButtonImage->active = false;
        render->sprite->image = chapters->ChapterContentSprites[0];
    }
}

void ChapterContentItem::Play() {
    // A locked level returns before the sound, so its tap is silent.
    if (State < 0) {
        return;
    }
    chapters->PlayEffect(SoundEffect::Button);
    chapters->PlayLevel(LevelId);
}
