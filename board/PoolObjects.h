#pragma once

#include "board/IdleQueue.h"
#include "board/TileServices.h"
#include "platform/Node.h"

#include <memory>
#include <string>
#include <vector>

class BlockWord;
class CharObject;

// Recycles tiles and slots, oldest first, so the board never creates or destroys them once
// the largest level so far has been played. The pool is itself a node: idle objects hang
// under it, inactive. Every tile and slot it makes uses its tile services.
class PoolObjects {
public:
    static PoolObjects* poolObjects;

    IdleQueue<BlockWord*> blockWords; // idle, oldest first
    IdleQueue<CharObject*> charObjects;
    NodeTemplate charTemplate;
    Node* node;
    TileServices tiles;

    // `node` is the pool's own node; `charTemplate` builds a tile's node.
    PoolObjects(Node* node, NodeTemplate charTemplate, Tweener& tweener, SoundManger& sounds);
    ~PoolObjects();
    PoolObjects(const PoolObjects&) = delete;
    PoolObjects& operator=(const PoolObjects&) = delete;

    // The same on the pool of the running game; a slot comes with its cells at `cellSize`,
    // the size of the level's grid.
    static BlockWord* GetBlockWord(const std::string& word, float cellSize);
    static CharObject* GetChar(char16_t mChar);
    static void GCCharObject(CharObject* charObject);
    static void GCBlockWord(BlockWord* blockWord);

    // A slot holding `word` in hidden cells of `cellSize`.
    BlockWord* getBlockWord(const std::string& word, float cellSize);
    CharObject* GetCharObject(char16_t mChar);
    void gcCharObject(CharObject* charObject);
    void gcBlockWord(BlockWord* blockWord);
    BlockWord* CreateBlock();
    CharObject* CreateChar();

    std::size_t CreatedTiles() const { return allTiles.size(); }
    std::size_t CreatedSlots() const { return allSlots.size(); }

private:
    // Every object ever made; their nodes belong to the scene.
    std::vector<std::unique_ptr<CharObject>> allTiles;
    std::vector<std::unique_ptr<BlockWord>> allSlots;
};
