// One letter tile: its parts, its roles' looks, and its reveal.
#include "board/CharObject.h"

#include "board/TileServices.h"
#include "content/Letters.h"
#include "platform/Tweener.h"
#include "settings/SoundManger.h"

#include <stdexcept>

namespace {
// Binds the template's parts once, at construction; later calls only switch, scale or relabel
// them. What is seen depends on both the active flags and the face's scale. ShowUp() tweens that
// scale from zero to one, while Show() sets it at once.
Node* Part(Node* node, std::string_view name) {
    Node* part = node->FindChild(name);
    if (part == nullptr) {
        throw std::logic_error("tile template lacks its '" + std::string(name) + "' part");
    }
    return part;
}
} // namespace

// Members initialise in declaration order, so render is already set when the glyph is looked up
// beneath it.
CharObject::CharObject(Node* node, TileServices& services)
    : node(node), background(Part(node, "background")), render(Part(node, "render")),
      textMesh(Part(render, "text")), services(services) {
    if (!node->hitArea || !render->sprite || !textMesh->text) {
        throw std::logic_error(
            "tile template needs a hit area, a sprite on render and a text on render/text");
    }
    node->owner = this;
}

// Null for a null node, and for one whose owner is unset or not a tile.
CharObject* CharObject::Of(const Node* node) {
    return node == nullptr ? nullptr : dynamic_cast<CharObject*>(node->owner);
}

void CharObject::SetChar(char16_t mChar) {
    data = mChar;
    const std::string letter = FromLetters(std::u16string(1, mChar));
    textMesh->text->text = letter;
    node->name = letter;
}

void CharObject::Reset() {
    SetSelectable(false);
}

// Hit area and face switch together, the background the opposite way; the face's scale stays as it
// was.
void CharObject::SetSelectable(bool b) {
    boxCollider().enabled = b;
    background->active = !b;
    render->active = b;
    textMesh->active = b;
}

void CharObject::IsBonusCoins(bool value) {
    isBonusCoins = value;
    if (background->sprite) {
        background->sprite->image = services.charbgs[value ? 1 : 0];
    }
}

void CharObject::ShowUp(float duration) {
    // Zeroed before the face turns active, so the letter cannot flash at full size before the
    // tween starts.
    render->scale = {0, 0, 0};
    render->active = true;
    textMesh->active = true;
    AddEffect();
    services.sounds.Play(SoundEffect::LetterShown);
    services.tweener.Scale(render, {1, 1, 1}, duration, Ease::OutBack);
}

void CharObject::Show() {
    render->scale = {1, 1, 1};
    render->active = true;
    textMesh->active = true;
}

void CharObject::AddEffect() {
    if (!services.sparkle) {
        return;
    }
    const Vec2 at = node->WorldPosition();
    services.sparkle({at.x, at.y, node->position.z + 0.02f}, node->scale.x, 10);
}
