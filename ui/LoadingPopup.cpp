#include "ui/LoadingPopup.h"

#include "platform/Node.h"

LoadingPopup::LoadingPopup(Tweener& tweener) : tweener(tweener) {}

void LoadingPopup::OnStart() {
    if (icon == nullptr) {
        return;
    }
    // A show without a hide since (the popups reset at once) must not leave a second spin.
    tweener.Kill(spinHandle);
    // Negative degrees about z turn clockwise on screen.
    spinHandle = tweener.Rotate(icon, icon->rotation - 360, 5).SetLoops(-1, LoopType::Restart);
}

void LoadingPopup::OnHide() {
    tweener.Kill(spinHandle);
    spinHandle = {};
}
