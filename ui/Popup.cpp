/*
 * Copies the two rest poses into the popup, which starts out Hidden.
 */
#include "ui/Popup.h"

Popup::Popup(Node* node, PopupPoses poses)
    : node(node), hidePosition(poses.hidePosition), showPosition(poses.showPosition),
      hideScale(poses.hideScale), showScale(poses.showScale) {}
