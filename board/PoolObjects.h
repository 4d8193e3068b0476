#pragma once

#include "board/IdleQueue.h"
#include "platform/Node.h"

#include <memory>
#include <string>
#include <vector>

class BlockWord;
class CharObject;

// Recycles tiles and slots, oldest first, so the board never creates or destroys them once
// the largest level so far has been played. The pool is itself a node: idle objects hang
// under it, inactive.
class PoolObjects {
public:
    static PoolObjects* poolObjects;

    IdleQueue<BlockWord*> blockWords; // idle, oldest first
    IdleQueue<CharObject*> charObjects;
    NodeTemplate charTemplate;
    Node* node;

    // `node` is the pool's own node; `charTemplate` builds a tile's node.
    PoolObjects(Node* node, NodeTemplate charTemplate);
    ~PoolObjects();
    PoolObjects(const PoolObjects&) = delete;
    PoolObjects& operator=(const PoolObjects&) = delete;

    static BlockWord* GetBlockWord(const std::string& word);
    static CharObject* GetChar(char16_t mChar);
    static void GCCharObject(CharObject* charObject);
    static void GCBlockWord(BlockWord* blockWord);

    BlockWord* getBlockWord(const std::string& word);
    CharObject* GetCharObject(char16_t mChar);
    void gcCharObject(CharObject* charObject);
    void gcBlockWord(BlockWord* blockWord);
    BlockWord* CreateBlock(const std::string& word);
    CharObject* CreateChar();

    std::size_t CreatedTiles() const { return allTiles.size(); }
    std::size_t CreatedSlots() const { return allSlots.size(); }

private:
    // Every object ever made; their nodes belong to the scene.
    std::vector<std::unique_ptr<CharObject>> allTiles;
    std::vector<std::unique_ptr<BlockWord>> allSlots;
};
