#pragma once

#include "platform/Tweener.h"

class Node;

// The waiting popup's spinner: one clockwise turn every 5 s from each show to the next hide.
class LoadingPopup {
public:
    explicit LoadingPopup(Tweener& tweener);

    Node* icon = nullptr;
    TweenHandle spinHandle;

    void OnStart();
    void OnHide();

private:
    Tweener& tweener;
};
