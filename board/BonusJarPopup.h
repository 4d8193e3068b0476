#pragma once

#include <string>
#include <vector>

class Node;
class ScrollView;
class WordBoard;

// The bonus-word jar's popup: every bonus word of the level, shortest first, the found ones
// spelled out and the others as blanks of their length, in a list that scrolls when they do
// not fit, under a line that counts them.
class BonusJarPopup {
public:
    static constexpr float kRowHeight = 0.5f;
    static constexpr int kColumns = 2;

    Node* summary = nullptr; // "3 of 12 found"
    ScrollView* list = nullptr;
    float columnWidth = 1.9f;

    // `board` must outlive the popup.
    explicit BonusJarPopup(const WordBoard& board);

    // Each time the popup is shown: the list as the level stands, scrolled to its top.
    void OnStart();

    // The blanks that stand for an unfound word of `letters` letters.
    static std::string Blanks(std::size_t letters);
    // The entries' nodes, in list order (some may be left over from a longer list, off).
    const std::vector<Node*>& Entries() const { return entries; }

private:
    Node* Entry(std::size_t k);

    const WordBoard& board;
    std::vector<Node*> entries;
};
