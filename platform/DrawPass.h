#pragma once

#include "platform/ArtRegistry.h"
#include "platform/Camera.h"
#include "platform/DrawList.h"
#include "platform/ITextMeasure.h"
#include "platform/Node.h"

#include <deque>
#include <string>

// Turns the scene into the frame's draw list, once per frame: nodes active in hierarchy,
// depth first in child order; a node's sprite, then its text, then its children. Positions,
// scales, rotations and colours are multiplied down the tree as the nodes define them.
//
// A sprite whose image is "clip" draws nothing and clips the node's children to its box
// (the scroll view's viewport).
class DrawPass {
public:
    static constexpr const char* kClipImage = "clip";

    explicit DrawPass(const ArtRegistry& art) : art(art) {}

    // A picture painted over the whole screen before the scene (empty: none); the desktop
    // puts the background here so every window shape is covered.
    std::string backdrop;
    // Fits texts with a box into it (TextFit); none: every text stands as written.
    ITextMeasure* measure = nullptr;

    void Build(const Node& root, const Camera& camera, DrawList& out);

private:
    void Visit(const Node& node, const Transform2D& parent, Color parentColor);

    const ArtRegistry& art;
    const Camera* camera = nullptr;
    DrawList* list = nullptr;
    float pixelsPerUnit = 0;
    // This frame's fitted texts: the draw list refers to them until the next Build.
    std::deque<std::string> fitted;
};
