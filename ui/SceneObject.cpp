/*
 * Switches the node and raises the matching event, even if the node already stood that way.
 */
#include "ui/SceneObject.h"

#include "platform/Node.h"

SceneObject::SceneObject(Node* node) : node(node) {}

void SceneObject::SetOn() {
    node->active = true;
    onStart.Raise();
}

void SceneObject::SetOff() {
    onHide.Raise();
    node->active = false;
}
