#include "board/CharObject.h"

#include "board/BoardController.h"
#include "content/Letters.h"
#include "platform/Runtime.h"
#include "settings/SoundManger.h"

#include <stdexcept>

namespace {
Node* Part(Node* node, std::string_view name) {
    Node* part = node->FindChild(name);
    if (part == nullptr) {
        throw std::logic_error("tile template lacks its '" + std::string(name) + "' part");
    }
    return part;
}
} // namespace

CharObject::CharObject(Node* node)
    : node(node), background(Part(node, "background")), render(Part(node, "render")),
      textMesh(Part(render, "text")) {
    if (!node->hitArea || !render->sprite || !textMesh->text) {
        throw std::logic_error(
            "tile template needs a hit area, a sprite on render and a text on render/text");
    }
    node->owner = this;
}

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

void CharObject::SetSelectable(bool b) {
    boxCollider().enabled = b;
    background->active = !b;
    render->active = b;
    textMesh->active = b;
}

void CharObject::IsBonusCoins(bool value) {
    isBonusCoins = value;
    if (background->sprite) {
        background->sprite->image = BoardController::boardController->charbgs[value ? 1 : 0];
    }
}

void CharObject::ShowUp(float duration) {
    render->scale = {0, 0, 0};
    render->active = true;
    textMesh->active = true;
    AddEffect();
    SoundManger::PlaySound(10, 1);
    BoardController::boardController->runtime().tweener.Scale(render, {1, 1, 1}, duration,
                                                              Ease::OutBack);
}

void CharObject::AddEffect() {
    const Vec2 at = node->WorldPosition();
    BoardController::boardController->EnmitEffect({at.x, at.y, node->position.z + 0.02f},
                                                  node->scale.x, 10);
}
