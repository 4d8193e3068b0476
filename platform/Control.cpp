/*
 * Ties a control's registration with its router to the control's own lifetime.
 */
#include "platform/Control.h"

#include "platform/UIControls.h"

Control::Control(UIControls& controls, Node* node) : node(node), controls(controls) {
    controls.Register(this);
}

Control::~Control() {
    controls.Unregister(this);
}
