#pragma once

#include "platform/Node.h"

#include <string>
#include <vector>

class CharObject;
class PoolObjects;
struct TileServices;

// One answer slot: the cells of one answer word in a row. The slot's node sits at the left
// edge of its first cell, on the row's centre line.
class BlockWord final : public NodeOwner {
public:
    std::vector<CharObject*> charObjects;
    bool isMatch = false;
    std::string content;
    Node* node;

    // `services` must outlive the slot.
    BlockWord(Node* node, TileServices& services);

    HitArea& box() { return *node->hitArea; }
    void Reset();
    // Takes one hidden cell per letter from `pool`, at this level's cell size.
    void setWord(const std::string& word, float cellSize, PoolObjects& pool);
    // Reveals the cells one after the other, 0.05 s apart.
    void ShowUp(float duration);
    static BlockWord* Of(const Node* node);

private:
    TileServices& services;
};
