#include "translate/SlotLookup.h"

#include "board/BlockWord.h"
#include "board/BoardController.h"
#include "platform/HitTest.h"
#include "platform/Node.h"

#include <utility>

SlotLookup::SlotLookup(UIControls& controls, Node* grid) : Control(controls, grid) {}

BlockWord* SlotLookup::FoundSlotAt(Vec2 world) const {
    const std::string tag =
        BoardController::boardController ? BoardController::boardController->hinttag : "hint";
    BlockWord* slot = BlockWord::Of(HitTest::Top(*node, world, tag));
    return slot != nullptr && slot->isMatch ? slot : nullptr;
}

bool SlotLookup::PointerDown(Vec2 world) {
    pressed = FoundSlotAt(world);
    return pressed != nullptr;
}

void SlotLookup::PointerUp(Vec2 world) {
    BlockWord* released = FoundSlotAt(world);
    if (std::exchange(pressed, nullptr) == released && released != nullptr) {
        onLookup.Raise(released->content);
    }
}
