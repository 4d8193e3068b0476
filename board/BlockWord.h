#pragma once

#include "platform/Node.h"

#include <string>
#include <vector>

class CharObject;

// One answer slot: the cells of one answer word in a row. The slot's node sits at the left
// edge of its first cell, on the row's centre line.
class BlockWord final : public NodeOwner {
public:
    std::vector<CharObject*> charObjects;
    bool isMatch = false;
    std::string content;
    Node* node;

    explicit BlockWord(Node* node);

    HitArea& box() { return *node->hitArea; }
    void Reset();
    void setWord(const std::string& word);
    // Reveals the cells one after the other, 0.05 s apart.
    void ShowUp(float duration);
    static BlockWord* Of(const Node* node);
};
