#include "platform/PointerArbiter.h"

#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/HitTest.h"
#include "platform/InputState.h"
#include "platform/Node.h"
#include "platform/PointerClaimant.h"
#include "platform/UIControls.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {
using Calls = std::vector<std::string>;

// A layer of the stack that writes down what reaches it: the advert above the controls (it
// takes presses only while it covers), or the board beneath them (it takes every press).
struct Recorder final : PointerClaimant {
    bool covers = false;
    bool takesEveryPress = false;
    bool keepsBackKey = false;
    Calls calls;

    bool Covering() const override { return covers; }
    bool PointerDown(Vec2) override {
        calls.push_back("down");
        return takesEveryPress || covers;
    }
    void PointerMove(Vec2, float) override { calls.push_back("move"); }
    void PointerUp(Vec2) override { calls.push_back("up"); }
    void PointerCancel() override { calls.push_back("cancel"); }
    bool BackKey() override {
        calls.push_back("back");
        return keepsBackKey || covers;
    }
};

// Taps on the found ones of a grid's slots, as the game's slot lookup: the control sits on
// the grid and is offered the presses that land on its slots' hit areas.
struct SlotTaps final : Control {
    SlotTaps(UIControls& controls, Node* grid) : Control(controls, grid) {}
    std::vector<const Node*> found;
    int taps = 0;
    const Node* pressed = nullptr;

    bool PointerDown(Vec2 world) override {
        const Node* slot = HitTest::Top(*node, world);
        pressed = std::find(found.begin(), found.end(), slot) != found.end() ? slot : nullptr;
        return pressed != nullptr;
    }
    void PointerUp(Vec2 world) override {
        taps += pressed != nullptr && HitTest::Top(*node, world) == pressed ? 1 : 0;
        pressed = nullptr;
    }
};

// The game's stack in a bare scene: an advert over the controls over the board, the back-key
// watcher last; a 100 px per unit camera on a 10 x 10 view.
class PointerArbiterTest : public ::testing::Test {
protected:
    static constexpr Vec2 kButton{-2, 0};
    static constexpr Vec2 kFoundSlot{2, 1};
    static constexpr Vec2 kHiddenSlot{2, -1};
    static constexpr Vec2 kBare{0, -3};
    static constexpr Vec2 kPopupButton{0, 3};

    PointerArbiterTest() : controls(root), pointer(input, camera) {
        camera.orthographicSize = 5;
        camera.screenSize = {1000, 1000};
        board.takesEveryPress = true;
        pointer.Add(advert);
        pointer.Add(controls);
        pointer.Add(board);
        pointer.Add(watcher);

        Node* panel = root.AddChild("board");
        button = std::make_unique<Button>(controls, Area(*panel, "button", kButton, {1, 1}));
        button->onClick += [this] { ++buttonClicks; };
        Node* grid = panel->AddChild("grid");
        slots = std::make_unique<SlotTaps>(controls, grid);
        slots->found.push_back(Area(*grid, "found", kFoundSlot, {1.5f, 0.5f}));
        Area(*grid, "hidden", kHiddenSlot, {1.5f, 0.5f});

        // The popup: a full-screen shield with no control of its own, its button above it.
        popup = root.AddChild("popup");
        popup->active = false;
        Area(*popup, "shield", {0, 0}, {10, 10});
        popupButton = std::make_unique<Button>(controls, Area(*popup, "ok", kPopupButton, {1, 1}));
        popupButton->onClick += [this] { ++popupClicks; };
    }

    static Node* Area(Node& parent, const std::string& name, Vec2 at, Vec2 size) {
        Node* node = parent.AddChild(name);
        node->position = {at.x, at.y, 0};
        node->hitArea = HitArea{size, {0, 0}, true, {}};
        return node;
    }

    void Frame(bool down, bool held, bool up, Vec2 world, bool back = false) {
        input.BeginFrame();
        input.pointerWentDown = down;
        input.pointerHeld = held;
        input.pointerWentUp = up;
        input.pointerScreen = camera.WorldToScreen(world);
        if (back) {
            input.keysDown.push_back(KeyCode::Back);
        }
        pointer.Step(kFrame);
        controls.Step(kFrame);
    }
    void Press(Vec2 at) { Frame(true, true, false, at); }
    void Hold(Vec2 at) { Frame(false, true, false, at); }
    void Release(Vec2 at) { Frame(false, false, true, at); }
    void Back() { Frame(false, input.pointerHeld, false, {}, true); }

    static constexpr float kFrame = 1.0f / 60.0f;
    Node root{"root"};
    Camera camera;
    InputState input;
    UIControls controls;
    PointerArbiter pointer;
    Recorder advert;
    Recorder board;
    Recorder watcher;
    std::unique_ptr<Button> button;
    std::unique_ptr<SlotTaps> slots;
    Node* popup = nullptr;
    std::unique_ptr<Button> popupButton;
    int buttonClicks = 0;
    int popupClicks = 0;
};
} // namespace

TEST_F(PointerArbiterTest, ThePressGoesToTheTopmostLayerThatTakesItAndStaysThereUntilItsRelease) {
    enum class Owner { Advert, Controls, Board };
    const struct {
        const char* what;
        Vec2 at;
        bool popupOpen;
        bool advertCovers;
        Owner owner;
        int buttonClicks, slotTaps, popupClicks;
    } cases[] = {
        {"bare board", kBare, false, false, Owner::Board, 0, 0, 0},
        {"button", kButton, false, false, Owner::Controls, 1, 0, 0},
        {"found slot", kFoundSlot, false, false, Owner::Controls, 0, 1, 0},
        {"slot not found yet", kHiddenSlot, false, false, Owner::Board, 0, 0, 0},
        // The shield keeps the press from the controls under it; not being a control, it
        // leaves the press to the board, which finds the shield on top with its own hit test.
        {"popup shield over the button", kButton, true, false, Owner::Board, 0, 0, 0},
        {"popup button", kPopupButton, true, false, Owner::Controls, 0, 0, 1},
        {"advert over the button", kButton, false, true, Owner::Advert, 0, 0, 0},
        {"advert over the bare board", kBare, false, true, Owner::Advert, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        popup->active = c.popupOpen;
        advert.covers = c.advertCovers;
        advert.calls.clear();
        board.calls.clear();
        buttonClicks = slots->taps = popupClicks = 0;

        Press(c.at);
        PointerClaimant* const expected = c.owner == Owner::Advert ? &advert
                                          : c.owner == Owner::Controls
                                              ? static_cast<PointerClaimant*>(&controls)
                                              : &board;
        EXPECT_EQ(pointer.Owner(), expected);
        // The moves pass over every other party's place; they and the release stay the owner's.
        for (const Vec2 over : {kBare, kButton, kFoundSlot, kPopupButton, c.at}) {
            Hold(over);
        }
        Release(c.at);
        EXPECT_EQ(pointer.Owner(), nullptr);

        const Calls taken{"down", "move", "move", "move", "move", "move", "up"};
        const Calls offered{"down"};
        EXPECT_EQ(board.calls, c.owner == Owner::Board ? taken : Calls{});
        EXPECT_EQ(advert.calls, c.owner == Owner::Advert ? taken : offered);
        EXPECT_EQ(buttonClicks, c.buttonClicks);
        EXPECT_EQ(slots->taps, c.slotTaps);
        EXPECT_EQ(popupClicks, c.popupClicks);
        EXPECT_TRUE(watcher.calls.empty());
    }
}

TEST_F(PointerArbiterTest, TheBoardHearsItsPressInItsOwnFrameAndItsFirstMoveInTheNext) {
    Press(kBare);
    EXPECT_EQ(board.calls, Calls{"down"});
    Hold(kBare);
    EXPECT_EQ(board.calls, (Calls{"down", "move"}));

    // A press with no release in between ends the one before, wherever the new one goes.
    Press(kButton);
    EXPECT_EQ(board.calls, (Calls{"down", "move", "cancel"}));
    EXPECT_EQ(pointer.Owner(), &controls);
    Press(kBare);
    Release(kBare);
    EXPECT_EQ(buttonClicks, 0);
    EXPECT_EQ(board.calls, (Calls{"down", "move", "cancel", "down", "up"}));
}

TEST_F(PointerArbiterTest, APressBegunOnAnAdvertIsItsUntilTheReleaseAfterTheAdvertClosed) {
    advert.covers = true;
    Press(kButton);
    EXPECT_EQ(pointer.Capturer(), &advert);
    advert.covers = false; // closed by the back key, say, while the press is held
    Hold(kButton);
    Back();
    EXPECT_EQ(pointer.Capturer(), &advert); // the keys too
    Release(kButton);
    EXPECT_EQ(pointer.Capturer(), &advert); // the release's frame is still the advert's
    EXPECT_EQ(advert.calls, (Calls{"down", "move", "move", "back", "up"}));
    EXPECT_TRUE(board.calls.empty());
    EXPECT_TRUE(watcher.calls.empty());
    EXPECT_EQ(buttonClicks, 0);

    // The next frame is the game's again.
    Press(kButton);
    Release(kButton);
    EXPECT_EQ(pointer.Capturer(), nullptr);
    EXPECT_EQ(buttonClicks, 1);
}

TEST_F(PointerArbiterTest, AnAdvertThatComesUpMidPressHoldsThePointerFromTheOwnerWhileItCovers) {
    // Shown and closed before the release: the owner misses those frames, then carries on.
    Press(kBare);
    advert.covers = true;
    Hold(kButton);
    Hold(kButton);
    advert.covers = false;
    Hold(kBare);
    Release(kBare);
    EXPECT_EQ(board.calls, (Calls{"down", "move", "up"}));

    // Released under it: the release is not the owner's to act on, and a button under the
    // advert does not click.
    Press(kBare);
    advert.covers = true;
    Release(kBare);
    EXPECT_EQ(board.calls, (Calls{"down", "move", "up", "down", "cancel"}));
    advert.covers = false;
    Press(kButton);
    EXPECT_TRUE(button->IsPressed());
    advert.covers = true;
    Hold(kButton);
    Release(kButton);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(buttonClicks, 0);
    EXPECT_EQ(advert.calls, (Calls{"down", "down", "down"})); // offered them, not covering
}

TEST_F(PointerArbiterTest, TheBackKeyGoesDownTheStackUntilALayerKeepsItAndACoverKeepsItAlone) {
    Back();
    EXPECT_EQ(advert.calls, Calls{"back"});
    EXPECT_EQ(board.calls, Calls{"back"});
    EXPECT_EQ(watcher.calls, Calls{"back"});

    // A press held on a control does not change where the key goes.
    Press(kButton);
    Back();
    EXPECT_EQ(watcher.calls, (Calls{"back", "back"}));
    Release(kButton);

    board.keepsBackKey = true;
    Back();
    EXPECT_EQ(board.calls, (Calls{"back", "back", "back"}));
    EXPECT_EQ(watcher.calls, (Calls{"back", "back"}));

    advert.covers = true;
    Back();
    EXPECT_EQ(advert.calls, (Calls{"back", "down", "back", "back", "back"}));
    EXPECT_EQ(board.calls, (Calls{"back", "back", "back"}));
    EXPECT_EQ(watcher.calls, (Calls{"back", "back"}));
}
