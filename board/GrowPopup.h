#pragma once

#include "platform/Node.h"

#include <string>
#include <vector>

struct Runtime;

// A picture of the layout with the size it is drawn at.
struct PraiseImage {
    std::string image;
    Vec2 size{1, 1};
};

// The combo praise: two layers that grow in and fly off when finds come in a row.
class GrowPopup {
public:
    Node* bg;
    Node* render;
    float duration = 0.4f;
    std::vector<PraiseImage> bgSprites;
    std::vector<PraiseImage> renderSprites;

    GrowPopup(Runtime& runtime, Node* bg, Node* render);

    void Default();
    void Show(int combo);
    void Show();
    void Hide();

private:
    Runtime& rt;
};
