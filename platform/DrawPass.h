#pragma once

#include "platform/ArtRegistry.h"
#include "platform/Camera.h"
#include "platform/DrawList.h"
#include "platform/ITextMeasure.h"
#include "platform/Node.h"
#include "platform/TextFit.h"

#include <string>
#include <unordered_map>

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
    // The measure changed (a font came): every boxed text is fitted again.
    void ForgetFits() { fits.clear(); }

private:
    void Visit(const Node& node, const Transform2D& parent, Color parentColor);

    const ArtRegistry& art;
    const Camera* camera = nullptr;
    DrawList* list = nullptr;
    float pixelsPerUnit = 0;
    // Each boxed text's last fit, by its node: a text that stands still is measured once,
    // not every frame. The draw list refers to the fitted texts until the next Build.
    struct Fitted {
        std::string text;
        float pixels = 0;
        float boxPixels = 0;
        int maxLines = 0;
        TextFit::Result fit;
    };
    std::unordered_map<const Node*, Fitted> fits;
};
