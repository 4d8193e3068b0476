/*
 * Builds a fixed game screen as a tree of nodes: a top bar, six word slots, the preview of the
 * word being formed, the letter wheel and the buttons. The constructor does all the work through
 * three static helpers, which add a child node and give it a sprite or a text. It shows one moment
 * of play, with CAT traced on the wheel, so the preview, the line and the selected tiles must
 * agree. A few nodes are kept in fields so that users of the board can reach them without
 * searching the tree.
 */
#pragma once

// A board laid out as the look describes it, from the art's image names: the stand-in scene
// for renderer tests and screenshots until the real board draws itself.
#include "platform/Node.h"
#include "platform/Palette.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

// The raw pointers refer to nodes of the tree under `root`, so they are of use only while that
// tree lives.
struct MockBoard {
    std::unique_ptr<Node> root = std::make_unique<Node>("root");
    Node* preview = nullptr;
    // In the order of the wheel's letters: C, A, T, S.
    std::vector<Node*> wheelTiles;
    std::vector<Node*> foundCells; // the cells of the found slot, left to right
    // The first cell without a letter, which is the first cell of ACT, as CAT before it is found.
    Node* hiddenCell = nullptr;
    static constexpr float kCell = 0.56f;
    static constexpr Vec2 kWheel{0, -2.1f};
    // From the wheel's centre to the centres of the tiles. A tile is drawn 0.76 wide, so it
    // reaches 1.05 + 0.38 = 1.43 and stays within the disc's radius of 1.65.
    static constexpr float kWheelRadius = 1.05f;

    MockBoard() {
        Node* top = root->AddChild("top");
        Button(top, "button/map", {-2.2f, 4.25f});
        Label(top, "Level 12", {-0.75f, 4.25f}, 0.4f, Palette::paper);
        Node* counter = Sprite(top, "coin/counter", {1.3f, 4.25f}, {1.3f, 0.54f});
        Sprite(counter, "coin", {-0.42f, 0}, {0.42f, 0.42f});
        Label(counter, "340", {0.18f, 0}, 0.34f, Palette::paper);
        Button(top, "button/coins", {2.3f, 4.25f});

        const char* words[] = {"CAT", "ACT", "SAT", "CATS", "CAST", "SCAT"};
        for (int w = 0; w < 6; ++w) {
            const std::string word = words[w];
            // Two columns of three slots: CAST, w = 4, goes in the right one at y = 3.3 - 1 * 0.72
            // = 2.58.
            const bool right = w >= 3;
            const float x0 = right ? 0.35f : -2.2f;
            const float y = 3.3f - static_cast<float>(w % 3) * 0.72f;
            for (std::size_t i = 0; i < word.size(); ++i) {
                // Cells are 0.62 apart, centre to centre. The fourth cell of a right-hand word is
                // centred at 0.35 + 3 * 0.62 = 2.21.
                Vec2 at{x0 + static_cast<float>(i) * (kCell + 0.06f), y};
                // CAT and CAST show their letters, and SAT has the coin cells. Only CAT's cells go
                // into foundCells, so that it holds a single slot.
                const bool found = w == 0 || w == 4;
                const bool coin = w == 2;
                Node* cell = Sprite(root.get(), coin ? "cell/coin" : "cell", at, {kCell, kCell});
                if (found) {
                    Node* face = Sprite(cell, "tile/square", {0, 0}, {kCell, kCell});
                    Label(face, word.substr(i, 1), {0, 0}, kCell * 0.62f, Palette::ink);
                    if (w == 0) {
                        foundCells.push_back(cell);
                    }
                } else if (hiddenCell == nullptr) {
                    hiddenCell = cell;
                }
            }
        }

        preview = Sprite(root.get(), "panel/preview/4", {0, 0.45f}, {1.68f, 0.62f});
        preview->sprite->sliced = true;
        const char* formed = "CAT";
        for (int i = 0; i < 3; ++i) {
            // Centres the three letters on the panel, at x = -0.455, 0 and 0.455. Another word
            // length would need another offset than i - 1.
            Label(preview, std::string(1, formed[i]), {0.455f * static_cast<float>(i - 1), 0.02f},
                  0.36f, Palette::paper);
        }

        Sprite(root.get(), "wheel/disc", kWheel, {3.3f, 3.3f});
        const char* letters = "CATS";
        std::vector<Vec2> centres;
        for (int i = 0; i < 4; ++i) {
            // Starts at the top and goes clockwise by quarter turns, at 90, 0, -90 and -180
            // degrees: C is at the top, A right, T at the bottom and S left.
            const float angle = std::numbers::pi_v<float> * (0.5f - static_cast<float>(i) * 0.5f);
            centres.push_back({kWheel.x + kWheelRadius * std::cos(angle),
                               kWheel.y + kWheelRadius * std::sin(angle)});
        }
        Node* line = root->AddChild("line");
        // Two segments, C to A and A to T, follow the word in the preview.
        for (int i = 0; i < 2; ++i) {
            const Vec2 a = centres[static_cast<std::size_t>(i)];
            const Vec2 b = centres[static_cast<std::size_t>(i + 1)];
            // Placed at the midpoint and as long as the gap between the centres, about 1.48, so
            // that after turning its ends meet the two tiles.
            Node* segment = Sprite(line, "line", (a + b) * 0.5f, {Distance(a, b), 0.13f});
            // The rotation is in degrees while atan2 gives radians. From C to A the step is (1.05,
            // -1.05), which makes -45.
            segment->rotation = std::atan2(b.y - a.y, b.x - a.x) * 180 / std::numbers::pi_v<float>;
        }
        for (int i = 0; i < 4; ++i) {
            // The first three letters, C, A and T, are the traced ones; S stays plain.
            const bool selected = i < 3;
            Node* tile = Sprite(root.get(), selected ? "tile/selected" : "tile",
                                centres[static_cast<std::size_t>(i)], {0.95f, 0.95f});
            tile->scale = {0.8f, 0.8f, 1};
            Label(tile, std::string(1, letters[i]), {0, 0}, 0.62f,
                  selected ? Palette::paper : Palette::ink);
            wheelTiles.push_back(tile);
        }
        Button(root.get(), "button/shuffle", {-2.2f, -2.5f});
        Button(root.get(), "button/hint", {2.2f, -2.5f});
        Button(root.get(), "button/settings", {2.2f, -3.65f});
        Node* banner = Sprite(root.get(), "banner", {0, -4.52f}, {3.2f, 0.5f});
        Label(banner, "Your advert here", {0, 0}, 0.22f, Color{1, 1, 1, 0.7f});
    }

    // The image name also names the node, so names repeat: the word cells are mostly all "cell".
    static Node* Sprite(Node* parent, const std::string& image, Vec2 at, Vec2 size) {
        Node* n = parent->AddChild(image);
        n->position = {at.x, at.y, 0};
        // The `::` is needed because inside this struct plain `Sprite` means the helper function
        // and not the type.
        n->sprite = ::Sprite{image, size};
        return n;
    }
    static Node* Button(Node* parent, const std::string& image, Vec2 at) {
        return Sprite(parent, image, at, {0.8f, 0.8f});
    }
    static Node* Label(Node* parent, const std::string& text, Vec2 at, float size, Color color) {
        Node* n = parent->AddChild("label " + text);
        n->position = {at.x, at.y, 0};
        n->text = ::Text{text, size, TextAlign::Center, color};
        return n;
    }
};
