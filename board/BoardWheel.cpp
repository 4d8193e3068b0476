// The letter wheel: the level's letters as tiles evenly spaced on a circle, and the shuffle.
#include "board/BoardController.h"
#include "board/CharObject.h"
#include "board/PoolObjects.h"
#include "content/Letters.h"
#include "platform/Button.h"
#include "platform/Runtime.h"

#include <algorithm>
#include <cmath>

// Gives the wheel just enough tiles to spell any single word. For SEE and SET that is S, E, E, T:
// four tiles, 90 degrees apart, the first at the top. With no words the loop never runs, so the
// division by total is not reached.
void BoardController::DrawSelectPlace(const std::vector<std::string>& stringData) {
    std::u16string distinct;
    for (const std::string& word : stringData) {
        for (char16_t letter : ToLetters(word)) {
            if (distinct.find(letter) == std::u16string::npos) {
                distinct.push_back(letter);
            }
        }
    }
    // Runs parallel to distinct: copies[i] is how many tiles of distinct[i] are still to be
    // placed, so entries must be erased from both together.
    std::vector<int> copies;
    int total = 0;
    for (char16_t letter : distinct) {
        copies.push_back(CharCount(letter, stringData));
        total += copies.back();
    }
    // Each remaining letter is equally likely, whatever its count.
    for (int a = 0; !distinct.empty(); ++a) {
        // The result is used as an index, so this relies on Range leaving out its upper bound.
        const auto pick =
            static_cast<std::size_t>(rt.random.Range(0, static_cast<int>(distinct.size())));
        const char16_t letter = distinct[pick];
        if (--copies[pick] == 0) {
            distinct.erase(pick, 1);
            copies.erase(copies.begin() + static_cast<std::ptrdiff_t>(pick));
        }
        CreateSelectableWord(
            letter, 360.0f / static_cast<float>(total) * static_cast<float>(a) + 90, selectArea);
    }
}

// The most times the letter occurs in one word, not the sum over all words, because tiles are free
// again for the next word. The count starts at 1, so the result is never lower.
int BoardController::CharCount(char16_t mchar, const std::vector<std::string>& stringdata) {
    int most = 1;
    for (const std::string& word : stringdata) {
        const std::u16string letters = ToLetters(word);
        most = std::max(most, static_cast<int>(std::count(letters.begin(), letters.end(), mchar)));
    }
    return most;
}

// The angle d is in degrees, counted from the positive x axis: 90 puts the tile at (0, showRaius).
void BoardController::CreateSelectableWord(char16_t c, float d, Node* area) {
    CharObject* tile = pool.GetCharObject(c);
    tile->node->SetParent(area);
    const float theta = d * 3.1415927f / 180;
    tile->node->position = {showRaius * std::cos(theta), showRaius * std::sin(theta), 0};
    tile->node->scale = {showScale, showScale, showScale};
    tile->SetSelectable(true);
    tile->render->sprite->image = tileLooks.wheel;
    tile->textMesh->text->color = tileLooks.wheelInk;
    selectableChars.push_back(tile);
}

// Swaps tiles in random pairs. It works on a copy, so selectableChars keeps its order and only
// positions change. With five tiles two pairs swap and the fifth stays where it is.
void BoardController::suffer(Button* button) {
    // The link line of a typed word would be left behind by its moving tiles.
    ClearTyped();
    std::vector<CharObject*> working = selectableChars;
    // Holds the button by value, as the tween callbacks run after this function has returned. A
    // button passed in must still exist when they do.
    auto setInteractable = [button](bool on) {
        if (button != nullptr) {
            button->interactable = on;
        }
    };
    setInteractable(false);
    auto draw = [&]() {
        const auto index =
            static_cast<std::size_t>(rt.random.Range(0, static_cast<int>(working.size())));
        CharObject* tile = working[index];
        working.erase(working.begin() + static_cast<std::ptrdiff_t>(index));
        // A tile cannot be picked while it moves; its own tween turns the collider on again at the
        // end.
        tile->boxCollider().enabled = false;
        return tile;
    };
    while (working.size() > 1) {
        CharObject* first = draw();
        CharObject* second = draw();
        // Both positions are read before either tween starts, so each tile heads for where the
        // other stood.
        const Vec3 firstAt = first->node->position;
        const Vec3 secondAt = second->node->position;
        rt.tweener.Move(second->node, firstAt, 0.2f).OnComplete([second] {
            second->boxCollider().enabled = true;
        });
        rt.tweener.Move(first->node, secondAt, 0.2f).OnComplete([first, setInteractable] {
            first->boxCollider().enabled = true;
            setInteractable(true);
        });
    }
}
