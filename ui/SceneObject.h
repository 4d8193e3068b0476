#pragma once

#include "platform/Event.h"

class Node;

// One full-screen panel; the UI manager shows one at a time.
class SceneObject {
public:
    explicit SceneObject(Node* node);

    Node* node;
    Event<> onStart;     // right after the panel is switched on
    Event<> onCompleted; // when the fade that brought it in has ended
    Event<> onHide;      // before it is switched off, and when a fade away from it begins

    void SetOn();
    void SetOff();
};
