#pragma once

#include "platform/Node.h"

#include <string>

struct TileServices;

// One letter tile: an answer cell on the grid, a letter on the wheel, or a letter of the
// preview. Its node comes from the tile template with three parts: the empty-cell
// `background`, the letter face `render` (whose scale carries the reveal) and, on the
// face, the glyph `textMesh`. The root carries the hit area that lets the pointer find it.
// Its reveal, sound, sparkle and backgrounds come from the pool's tile services.
class CharObject final : public NodeOwner {
public:
    char16_t data = 0;
    Node* node;
    Node* background;
    Node* render;
    Node* textMesh;
    bool isBonusCoins = false;

    // Takes a node built by the tile template; `services` must outlive the tile.
    CharObject(Node* node, TileServices& services);

    HitArea& boxCollider() { return *node->hitArea; }
    void SetChar(char16_t mChar);
    void Reset();
    void SetSelectable(bool b);
    bool IsBonusCoins() const { return isBonusCoins; }
    void IsBonusCoins(bool value);
    // Springs the letter face in with a sound and a sparkle.
    void ShowUp(float duration);
    // Shows the letter as it rests after its reveal, for a board put back as it was left.
    void Show();
    void AddEffect();
    // A cell is hidden while its face has no horizontal scale and its reveal has not begun
    // (a reveal shows the glyph at once and grows the face from the next frame), so two
    // hints in one frame cannot both pay for the same letter.
    bool IsHidden() const { return render->scale.x == 0 && !textMesh->active; }
    // The tile behind a node found by the hit test, or none.
    static CharObject* Of(const Node* node);

private:
    TileServices& services;
};
