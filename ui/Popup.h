#pragma once

#include "platform/Ease.h"
#include "platform/Event.h"
#include "platform/Vec.h"

class Node;

// The two rest poses of a popup, in its parent's space.
struct PopupPoses {
    Vec3 hidePosition{};
    Vec3 showPosition{};
    Vec3 hideScale{1, 1, 1};
    Vec3 showScale{1, 1, 1};
};

// One popup panel: where it rests shown and hidden, how it moves between the two, and the
// flags the popup stack obeys.
class Popup {
public:
    Popup(Node* node, PopupPoses poses);

    Node* node;
    Ease hidetype = Ease::InBack;
    Ease showcompletetype = Ease::OutBack;
    Event<> onShowStart;
    Event<> onShowComplete;
    Event<> OnHideStart;
    Event<> onHideComplete;
    bool isDisable = true;      // switch off once hidden by a close or a cover
    bool isOveridePopup = true; // another popup may cover this one
    bool isBackable = true;     // a close request closes it; otherwise BackOveride runs
    Event<> BackOveride;

    Vec3 HidePosition() const { return hidePosition; }
    Vec3 ShowPosition() const { return showPosition; }
    Vec3 HideScale() const { return hideScale; }
    Vec3 ShowScale() const { return showScale; }

private:
    friend class UI;
    // Where the popup is between its show and hide events, so a reset of the popups raises
    // the hide events of every popup it takes down.
    enum class Phase { Hidden, Shown, Hiding };
    Phase phase = Phase::Hidden;
    Vec3 hidePosition;
    Vec3 showPosition;
    Vec3 hideScale;
    Vec3 showScale;
};
