// The pool of tiles and slots: taking one out plain, putting one back idle.
#include "board/PoolObjects.h"

#include "board/BlockWord.h"
#include "board/CharObject.h"
#include "platform/Tweener.h"

PoolObjects* PoolObjects::poolObjects = nullptr;

PoolObjects::PoolObjects(Node* node, NodeTemplate charTemplate, Tweener& tweener,
                         SoundManger& sounds)
    : charTemplate(std::move(charTemplate)), node(node), tiles{tweener, sounds, {}, {}, {}, {}} {
    poolObjects = this;
}

PoolObjects::~PoolObjects() {
    if (poolObjects == this) {
        poolObjects = nullptr;
    }
}

BlockWord* PoolObjects::GetBlockWord(const std::string& word, float cellSize) {
    return poolObjects->getBlockWord(word, cellSize);
}
CharObject* PoolObjects::GetChar(char16_t mChar) {
    return poolObjects->GetCharObject(mChar);
}
void PoolObjects::GCCharObject(CharObject* charObject) {
    poolObjects->gcCharObject(charObject);
}
void PoolObjects::GCBlockWord(BlockWord* blockWord) {
    poolObjects->gcBlockWord(blockWord);
}

CharObject* PoolObjects::GetCharObject(char16_t mChar) {
    CharObject* tile = nullptr;
    if (charObjects.empty()) {
        tile = CreateChar();
    } else {
        tile = charObjects.front();
        charObjects.pop_front();
    }
    tile->Reset();
    tile->SetChar(mChar);
    tile->node->active = true;
    tile->render->active = true;
    tile->render->scale = {1, 1, 1};
    tile->textMesh->active = true;
    tile->IsBonusCoins(false);
    return tile;
}

BlockWord* PoolObjects::getBlockWord(const std::string& word, float cellSize) {
    BlockWord* slot = nullptr;
    if (blockWords.empty()) {
        slot = CreateBlock();
    } else {
        slot = blockWords.front();
        blockWords.pop_front();
    }
    slot->Reset();
    slot->setWord(word, cellSize, *this);
    slot->node->active = true;
    return slot;
}

void PoolObjects::gcCharObject(CharObject* charObject) {
    // A cell going back in the middle of its reveal would otherwise finish it in its next
    // role, showing a letter on the next level's grid.
    tiles.tweener.KillTarget(charObject->render);
    charObject->node->SetParent(node);
    charObject->node->rotation = 0;
    charObject->node->active = false;
    charObjects.push_back(charObject);
}

void PoolObjects::gcBlockWord(BlockWord* blockWord) {
    blockWord->node->SetParent(node);
    blockWord->node->rotation = 0;
    blockWord->node->active = false;
    blockWords.push_back(blockWord);
}

BlockWord* PoolObjects::CreateBlock() {
    Node* slotNode = node->AddChild("slot");
    // The area covers the cells, which start at the slot's origin and run to the right;
    // the word sizes it.
    slotNode->hitArea = HitArea{{0, 0}, {0, 0}, true, tiles.slotTag};
    allSlots.push_back(std::make_unique<BlockWord>(slotNode, tiles));
    return allSlots.back().get();
}

CharObject* PoolObjects::CreateChar() {
    Node* tileNode = node->AddChild(charTemplate());
    allTiles.push_back(std::make_unique<CharObject>(tileNode, tiles));
    return allTiles.back().get();
}
