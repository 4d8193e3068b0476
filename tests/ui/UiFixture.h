/*
 * Builds a small UI by hand and steps it frame by frame, so that tests can check state and event
 * order at exact times. The constructor wires the nodes, panels and popups into ui and subscribes
 * a logger to their events; Frames, Settle and Key then move time on. A call made between frames
 * is stamped with the last frame run, so a 26-frame move begun at 27 is logged as ending at 53.
 */
#pragma once

#include "platform/Camera.h"
#include "platform/InputState.h"
#include "platform/Node.h"
#include "platform/Tweener.h"
#include "ui/Popup.h"
#include "ui/SceneObject.h"
#include "ui/UI.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// The UI manager over two panels and eight popups, with every event written to a log
// stamped with the frame it ran in. Frames are 1/64 s so that times add up exactly.
class UiFixture : public ::testing::Test {
protected:
    // A power of two is exact in a float, so 32 steps sum to exactly 0.5; a step of 1/60 would
    // round.
    static constexpr float kFrame = 1.0f / 64.0f;

    UiFixture() : ui(tweener, input, camera) {
        for (int k = 0; k < 2; ++k) {
            Node* node = root.AddChild("panel" + std::to_string(k));
            node->active = false;
            scenes.push_back(std::make_unique<SceneObject>(node));
            SceneObject& scene = *scenes.back();
            const std::string name = "panel" + std::to_string(k);
            // The name is captured by value because the local string ends with this pass of the
            // loop, while the handler lives on.
            scene.onStart += [this, name] { Log(name + ".onStart"); };
            scene.onHide += [this, name] { Log(name + ".onHide"); };
            scene.onCompleted += [this, name] { Log(name + ".onCompleted"); };
            ui.Scenes.push_back(&scene);
        }
        blocker = root.AddChild("blocker");
        blocker->active = false;
        ui.Blocker = blocker;
        for (int k = 0; k < 8; ++k) {
            Node* node = root.AddChild("popup" + std::to_string(k));
            node->active = false;
            popups.push_back(std::make_unique<Popup>(node, Poses()));
            Popup& popup = *popups.back();
            const std::string name = "popup" + std::to_string(k);
            popup.onShowStart += [this, name] { Log(name + ".onShowStart"); };
            popup.onShowComplete += [this, name] { Log(name + ".onShowComplete"); };
            popup.OnHideStart += [this, name] { Log(name + ".OnHideStart"); };
            popup.onHideComplete += [this, name] { Log(name + ".onHideComplete"); };
            popup.BackOveride += [this, name] { Log(name + ".BackOveride"); };
            ui.Popups.push_back(&popup);
        }
        fade = root.AddChild("fade");
        fade->active = false;
        ui.fade = fade;
    }

    static PopupPoses Poses() {
        PopupPoses poses;
        poses.hidePosition = {0, -10, 0};
        poses.showPosition = {0, 0.5f, 0};
        poses.hideScale = {0.5f, 0.5f, 1};
        poses.showScale = {1, 1, 1};
        return poses;
    }

    void Log(const std::string& what) { log.push_back(std::to_string(frame) + " " + what); }
    void Frames(int count) {
        for (int k = 0; k < count; ++k) {
            // The number goes up first so that events raised in this frame carry it. ui.Update
            // runs before the tweener, so a move it starts gets its first step in the same frame.
            ++frame;
            input.BeginFrame();
            ui.Update();
            tweener.Update(kFrame);
        }
    }
    // Enough frames for a whole popup move, and a little more.
    void Settle(int moves = 1) { Frames(moves * 27); }
    void Key(KeyCode key) {
        ++frame;
        input.BeginFrame();
        // Added after BeginFrame so that this frame's ui.Update sees the key. The press takes a
        // frame of its own, on top of any Settle.
        input.keysDown.push_back(key);
        ui.Update();
        tweener.Update(kFrame);
    }

    std::vector<int> Stack() const {
        std::vector<int> numbers;
        for (const Popup* popup : ui.PopupsStack) {
            numbers.push_back(ui.IndexOf(popup));
        }
        return numbers;
    }
    Popup& P(int k) { return *popups[static_cast<std::size_t>(k)]; }
    // Log lines from `from` on.
    std::vector<std::string> LogSince(std::size_t from) const {
        return {log.begin() + static_cast<std::ptrdiff_t>(from), log.end()};
    }

    Tweener tweener;
    InputState input;
    Camera camera;
    Node root{"root"};
    std::vector<std::unique_ptr<SceneObject>> scenes;
    std::vector<std::unique_ptr<Popup>> popups;
    Node* blocker;
    Node* fade;
    // Must stay below the tweener, input and camera that its constructor takes, since members are
    // built in this order. It is also destroyed before the panels and popups its lists point to.
    UI ui;
    int frame = 0;
    std::vector<std::string> log;
};
