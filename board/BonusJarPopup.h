#pragma once

#include "platform/Event.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class Button;
class Node;
class ScrollView;
class UIControls;
class WordBoard;

// The bonus-word jar's popup: every bonus word of the level, shortest first, the found ones
// spelled out and the others as blanks of their length, in a list that scrolls when they do
// not fit, under a line that counts them. A found word is a button that asks for its
// definition; back from it, the list stands as it was left.
class BonusJarPopup {
public:
    static constexpr float kRowHeight = 0.6f; // a finger's height on the smallest card
    static constexpr int kColumns = 2;

    Node* summary = nullptr; // "3 of 12 found"
    ScrollView* list = nullptr;
    float columnWidth = 1.9f;

    // `board` must outlive the popup; with `controls` the found words take taps.
    explicit BonusJarPopup(const WordBoard& board, UIControls* controls = nullptr);
    ~BonusJarPopup();
    BonusJarPopup(const BonusJarPopup&) = delete;
    BonusJarPopup& operator=(const BonusJarPopup&) = delete;

    // A found word tapped: its definition is wanted.
    Event<const std::string&> onWordTapped;

    // Each time the popup is shown: the list as the level stands, scrolled to its top, or
    // where it was left when the showing is a return.
    void OnStart();
    // The next showing is a return from a word's definition.
    void KeepListPlace() { returning = true; }

    // The blanks that stand for an unfound word of `letters` letters.
    static std::string Blanks(std::size_t letters);
    // The entries' nodes, in list order (some may be left over from a longer list, off).
    const std::vector<Node*>& Entries() const { return entries; }
    // The found words' entries in list order, numbered from 0, with their words.
    std::vector<std::pair<Node*, std::string>> FoundEntries() const;

private:
    Node* Entry(std::size_t k);

    const WordBoard& board;
    UIControls* controls;
    std::vector<Node*> entries;
    std::vector<std::unique_ptr<Button>> buttons; // one per entry, with controls
    std::vector<std::string> words;               // the listed words, as the entries show them
    std::vector<bool> found;
    bool returning = false;
};
