/*
 * A press remembers the found slot under it, and the release raises onLookup only if it lands on
 * that same slot.
 */
#include "translate/SlotLookup.h"

#include "board/BlockWord.h"
#include "platform/HitTest.h"
#include "platform/Node.h"

#include <utility>

SlotLookup::SlotLookup(UIControls& controls, Node* grid, std::string slotTag)
    : Control(controls, grid), slotTag(std::move(slotTag)) {}

BlockWord* SlotLookup::FoundSlotAt(Vec2 world) const {
    BlockWord* slot = BlockWord::Of(HitTest::Top(*node, world, slotTag));
    return slot != nullptr && slot->isMatch ? slot : nullptr;
}

bool SlotLookup::PointerDown(Vec2 world) {
    pressed = FoundSlotAt(world);
    return pressed != nullptr;
}

void SlotLookup::PointerUp(Vec2 world) {
    BlockWord* released = FoundSlotAt(world);
    // The exchange forgets the press whatever the outcome. Two nulls compare equal, so released is
    // tested as well.
    if (std::exchange(pressed, nullptr) == released && released != nullptr) {
        onLookup.Raise(released->content);
    }
}
