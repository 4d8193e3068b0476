/*
 * Fills a scrolling grid with the level's bonus words, showing found ones in full and the rest as
 * blanks. OnStart copies and sorts the words, marks which are collected and lays out one card for
 * each, taking cards from Entry, which builds them on demand and keeps them for later openings.
 * The lists of words, found marks and cards share one index, and a card's button uses it to look
 * up its word at the time of the tap. Because the cards outlive a level, there may be more of them
 * than words.
 */
#include "board/BonusJarPopup.h"

#include "board/WordBoard.h"
#include "content/Letters.h"
#include "platform/Button.h"
#include "platform/Node.h"
#include "platform/ScrollView.h"

#include <algorithm>
#include <utility>

namespace {
constexpr Color kInk = Color::Hex(0x25304A);
constexpr Color kCard = Color::Hex(0xFFF1C9);          // a found word, on the jar's gold
constexpr Color kBlankCard{0.15f, 0.19f, 0.29f, 0.1f}; // one still to find
constexpr Color kBlankInk = Color::Hex(0x5A6684);
constexpr float kBlankRaise = 0.08f;
} // namespace

// Null controls are allowed: the cards then get neither hit area nor button and only show their
// words.
BonusJarPopup::BonusJarPopup(const WordBoard& board, UIControls* controls)
    : board(board), controls(controls) {}

BonusJarPopup::~BonusJarPopup() = default;

// Pairs each visible card of a found word with that word, in display order. Stopping at the
// shorter list keeps the index valid when cards have not been built for all words.
std::vector<std::pair<Node*, std::string>> BonusJarPopup::FoundEntries() const {
    std::vector<std::pair<Node*, std::string>> shown;
    for (std::size_t k = 0; k < words.size() && k < entries.size(); ++k) {
        if (found[k] && entries[k]->active) {
            shown.emplace_back(entries[k], words[k]);
        }
    }
    return shown;
}

// One underscore for each letter with spaces between: 3 gives "_ _ _" and 0 gives an empty string.
std::string BonusJarPopup::Blanks(std::size_t letters) {
    std::string blanks;
    for (std::size_t k = 0; k < letters; ++k) {
        blanks += k == 0 ? "_" : " _";
    }
    return blanks;
}

// Builds cards until number k exists, so asking for k = 4 with two present adds three. A new card
// is only a blank frame; OnStart gives it text, colour and position.
Node* BonusJarPopup::Entry(std::size_t k) {
    while (entries.size() <= k) {
        // A card under a label: the card's tint must not fade the word.
        Node* entry = list->content->AddChild("word" + std::to_string(entries.size()));
        Node* card = entry->AddChild("card");
        card->sprite = Sprite{"roundrect", {columnWidth - 0.1f, kRowHeight - 0.12f}, false, true};
        Node* label = entry->AddChild("label");
        label->text = Text{"", 0.26f, TextAlign::Center, kInk, true};
        if (controls != nullptr) {
            // The whole of its row and column: the gaps between cards take a finger too.
            entry->hitArea = HitArea{{columnWidth, kRowHeight}, {0, 0}, false, "button"};
            auto button = std::make_unique<Button>(*controls, entry);
            // Taken before the card is added to entries, so it equals the card's own place in that
            // list.
            const std::size_t index = entries.size();
            button->onClick += [this, index] {
                // The word is looked up at the tap, not stored, so a reused card reports the word
                // it shows now. The range test covers cards left over from a longer list.
                if (index < words.size() && found[index]) {
                    onWordTapped.Raise(words[index]);
                }
            };
            buttons.push_back(std::move(button));
        }
        entries.push_back(entry);
    }
    return entries[k];
}

void BonusJarPopup::OnStart() {
    words = board.wordLevel.stringBonus;
    // Shorter words first, equal lengths by plain string order. Length is counted in letters
    // rather than bytes, so it agrees with the number of blanks shown.
    std::stable_sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
        const std::size_t la = ToLetters(a).size();
        const std::size_t lb = ToLetters(b).size();
        return la != lb ? la < lb : a < b;
    });
    const auto& collected = board.stringbonusColected;
    // Sized again with words, since every reader uses the same index for both.
    found.assign(words.size(), false);
    int foundCount = 0;
    for (std::size_t k = 0; k < words.size(); ++k) {
        const bool isFound =
            std::find(collected.begin(), collected.end(), words[k]) != collected.end();
        found[k] = isFound;
        foundCount += isFound ? 1 : 0;
        Node* entry = Entry(k);
        entry->active = true;
        if (entry->hitArea) {
            entry->hitArea->enabled = isFound; // a blank has nothing to tell
        }
        // Fills row by row, centred across. With three columns, word 4 lands in column 1 of row 1:
        // x is 0 and y is -1.5 row heights.
        const auto column = static_cast<float>(k % kColumns);
        const auto row = static_cast<float>(k / kColumns);
        entry->position = {(column - (kColumns - 1) / 2.0f) * columnWidth,
                           -(row + 0.5f) * kRowHeight, 0};
        // Found: the word on a white card; not yet: a blank for each of its letters.
        entry->FindChild("card")->color = isFound ? kCard : kBlankCard;
        Text& label = *entry->FindChild("label")->text;
        label.text = isFound ? words[k] : Blanks(ToLetters(words[k]).size());
        label.color = isFound ? kInk : kBlankInk;
        // Blanks stand on the baseline; raised, they sit in the middle of their card.
        entry->FindChild("label")->position.y = isFound ? 0 : kBlankRaise;
    }
    // A list shorter than an earlier one leaves cards over; they are hidden and kept for reuse.
    for (std::size_t k = words.size(); k < entries.size(); ++k) {
        entries[k]->active = false;
    }
    // Rounds up to whole rows: seven words in three columns give (7 + 2) / 3 = 3, and no words
    // give 0.
    const auto rows = static_cast<float>((words.size() + kColumns - 1) / kColumns);
    list->contentHeight = rows * kRowHeight;
    const float left = list->AnchoredY();
    // With returning set, the list keeps its scroll place, cut back to the furthest position it
    // allows; otherwise it starts at the top. The exchange clears the flag, so it counts for one
    // opening only.
    list->SetAnchoredY(std::exchange(returning, false) ? std::min(left, list->MaxAnchoredY()) : 0);
    if (summary != nullptr) {
        summary->text->text = words.empty() ? "This level has no bonus words"
                                            : std::to_string(foundCount) + " of " +
                                                  std::to_string(words.size()) + " found";
    }
}
