// One answer slot: its cells, its tap area, and the reveal of its word.
#include "board/BlockWord.h"

#include "board/CharObject.h"
#include "board/PoolObjects.h"
#include "board/TileServices.h"
#include "content/Letters.h"
#include "platform/Tweener.h"

BlockWord::BlockWord(Node* node, TileServices& services) : node(node), services(services) {
    node->owner = this;
}

BlockWord* BlockWord::Of(const Node* node) {
    return node == nullptr ? nullptr : dynamic_cast<BlockWord*>(node->owner);
}

void BlockWord::Reset() {
    isMatch = false;
}

void BlockWord::setWord(const std::string& word, float cellSize, PoolObjects& pool) {
    content = word;
    const std::u16string letters = ToLetters(word);
    // A found slot is tapped to look its word up, so a reused slot's area must cover this
    // word's cells at this level's cell size, not those it was first made for.
    if (node->hitArea) {
        const float width = cellSize * static_cast<float>(letters.size());
        node->hitArea->size = {width, cellSize};
        node->hitArea->offset = {width / 2, 0};
    }
    for (std::size_t i = 0; i < letters.size(); ++i) {
        CharObject* cell = pool.GetCharObject(letters[i]);
        charObjects.push_back(cell);
        cell->node->SetParent(node);
        cell->node->scale = {cellSize, cellSize, cellSize};
        cell->node->position = {(static_cast<float>(i) + 0.5f) * cellSize, 0, 0};
        cell->render->scale = {0, 0, 0};
        cell->textMesh->active = false;
        cell->render->sprite->image = services.looks.cell;
        cell->textMesh->text->color = services.looks.cellInk;
    }
}

void BlockWord::ShowUp(float duration) {
    for (std::size_t i = 0; i < charObjects.size(); ++i) {
        CharObject* cell = charObjects[i];
        // Grouped under the face, so a cell taken back mid-reveal stops it (see the pool).
        services.tweener
            .After(static_cast<float>(i) * 0.05f, [cell, duration] { cell->ShowUp(duration); })
            .SetTarget(cell->render);
    }
}
