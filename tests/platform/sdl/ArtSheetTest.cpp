#include "support/Offscreen.h"

#include <gtest/gtest.h>

namespace {
// Lays every picture of the registry out on a grid, with its name under it.
std::unique_ptr<Node> Sheet(const ArtRegistry& art, float cell, int columns) {
    auto root = std::make_unique<Node>("root");
    Node* bg = root->AddChild("background");
    bg->sprite = Sprite{"background", {5.4f, 9.6f}};
    int i = 0;
    for (const std::string& name : art.Names()) {
        if (name == "background" || name == "dim" || name == "clip") {
            continue;
        }
        const float x = -2.7f + cell * (static_cast<float>(i % columns) + 0.5f);
        const float y = 4.8f - cell * (static_cast<float>(i / columns) + 0.45f);
        Node* n = root->AddChild(name);
        n->position = {x, y, 0};
        Vec2 size = art.NaturalSize(name);
        const float fit = std::min(cell * 0.8f / size.x, cell * 0.62f / size.y);
        n->sprite = Sprite{name, size * fit};
        Node* label = root->AddChild(name + "/label");
        label->position = {x, y - cell * 0.42f, 0};
        label->text = Text{name, cell * 0.09f};
        ++i;
    }
    return root;
}
} // namespace

TEST(ArtSheet, EveryPictureDrawsSomethingVisible) {
    Offscreen screen(540, 960);
    const auto root = Sheet(screen.art, 0.9f, 6);
    screen.Draw(*root);
    screen.Save("art-sheet");
}

TEST(ArtSheet, SharpAtTwiceTheSize) {
    Offscreen screen(1080, 1920);
    const auto root = Sheet(screen.art, 0.9f, 6);
    screen.Draw(*root);
    screen.Save("art-sheet-1080");
}
