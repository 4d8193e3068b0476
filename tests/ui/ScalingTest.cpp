/*
 * Checks how the view's size and the scales and places of UI items follow the screen's shape and
 * orientation code. Code 1 keeps the view 9.6 units high; codes 2 and 3 keep it 9.6 wide and
 * derive the height from the pixels. The table calls the layout steps directly, while the later
 * tests reach them through ui.Awake, frames and the test keys.
 */
#include "UiFixture.h"
#include "ui/ScalerCamera.h"
#include "ui/UIScaler.h"

namespace {
struct ScaleCase {
    const char* name;
    Vec2 pixels;
    int code;
    ::Scale mode;
    bool scaleOrientation;
    float minScale;
    float maxScale;
    float halfHeight;
    float screenWidth;
    float screenHeight;
    Vec3 scale; // from a root scale of (1, 2, 3)
};

class ScalingTest : public UiFixture {
protected:
    ScalingTest() : item(root.AddChild("item")) {
        item->scale = {1, 2, 3};
        // The lambda reads device at each call, so changing the field is enough to turn the
        // device.
        ui.deviceOrientation = [this] { return device; };
    }
    Node* item;
    int device = 1;
};
} // namespace

TEST_F(ScalingTest, TheViewAndTheItemsFollowTheScreensShape) {
    // The horizontal factor is the screen's width over height divided by 9/16, and the vertical
    // factor is its inverse. For 1080x2340 that is 0.46154 / 0.5625 = 0.82051 across and 1.21875
    // down. In landscape, swapping the sides first gives 1, while keeping them gives 1.77778 /
    // 0.5625 = 3.16, which the maximum cuts to 3. With a minimum of 2 above a maximum of 1, the
    // minimum wins.
    const ScaleCase cases[] = {
        {"portrait 1080x1920",
         {1080, 1920},
         1,
         Scale::BOTH,
         true,
         0,
         3,
         4.8f,
         5.4f,
         9.6f,
         {1, 2, 3}},
        {"portrait 1080x2340",
         {1080, 2340},
         1,
         Scale::BOTH,
         true,
         0,
         3,
         4.8f,
         4.43077f,
         9.6f,
         {0.82051f, 2 * 1.21875f, 3}},
        {"portrait 1080x2340 width only",
         {1080, 2340},
         1,
         Scale::WIDTHONLY,
         true,
         0,
         3,
         4.8f,
         4.43077f,
         9.6f,
         {0.82051f, 2, 3}},
        {"portrait 1080x2340 height only",
         {1080, 2340},
         1,
         Scale::HEIGHTONLY,
         true,
         0,
         3,
         4.8f,
         4.43077f,
         9.6f,
         {1, 2 * 1.21875f, 3}},
        {"tablet 1536x2048",
         {1536, 2048},
         1,
         Scale::BOTH,
         true,
         0,
         3,
         4.8f,
         7.2f,
         9.6f,
         {1.33333f, 2 * 0.75f, 3}},
        {"landscape, sides swapped",
         {1920, 1080},
         3,
         Scale::BOTH,
         true,
         0,
         3,
         2.7f,
         9.6f,
         5.4f,
         {1, 2, 3}},
        {"landscape, sides kept",
         {1920, 1080},
         3,
         Scale::BOTH,
         false,
         0,
         3,
         2.7f,
         9.6f,
         5.4f,
         {3, 2 * 0.31641f, 3}},
        {"upside down",
         {1080, 1920},
         2,
         Scale::NONE,
         true,
         0,
         3,
         8.53333f,
         9.6f,
         17.06667f,
         {1, 2, 3}},
        {"minimum above maximum",
         {1080, 1920},
         1,
         Scale::BOTH,
         true,
         2,
         1,
         4.8f,
         5.4f,
         9.6f,
         {2, 4, 3}},
        {"no axis", {1080, 2340}, 1, Scale::NONE, true, 0, 3, 4.8f, 4.43077f, 9.6f, {1, 2, 3}},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        UIScaler scaler;
        UIItem entry(item);
        entry.scale = c.mode;
        entry.ScaleOrientation = c.scaleOrientation;
        entry.MinScale = c.minScale;
        entry.MaxScale = c.maxScale;
        scaler.UIItems.push_back(entry);
        ui.scalers = {&scaler};
        camera.screenSize = c.pixels;
        // Twice, to show that updates never compound.
        for (int pass = 0; pass < 2; ++pass) {
            ui.UpdateUiOrientation(c.code);
            ui.ScaleUIItems(c.code);
        }
        EXPECT_NEAR(camera.orthographicSize, c.halfHeight, 1e-4);
        EXPECT_NEAR(UI::ScreenWidth, c.screenWidth, 1e-4);
        EXPECT_NEAR(UI::ScreenHeight, c.screenHeight, 1e-4);
        EXPECT_NEAR(item->scale.x, c.scale.x, 1e-4);
        EXPECT_NEAR(item->scale.y, c.scale.y, 1e-4);
        EXPECT_FLOAT_EQ(item->scale.z, c.scale.z);
        // The rows share this node and the next UIItem is built from it, so it must be back at the
        // root scale that the expected values assume.
        item->scale = {1, 2, 3};
    }

    // One camera sized once by its own rule.
    const std::pair<Vec2, float> cameras[] = {
        {{1080, 1920}, 4.8f}, {{1536, 2048}, 4.8f}, {{1080, 2340}, 5.84543f}};
    // This rule differs from the table's: the 1080x2340 screen gets a larger half height instead
    // of staying at 4.8, while the wider tablet keeps 4.8.
    for (const auto& [pixels, halfHeight] : cameras) {
        Camera other;
        other.screenSize = pixels;
        ScalerCamera scalerCamera(&other);
        scalerCamera.Start();
        EXPECT_NEAR(other.orthographicSize, halfHeight, 1e-4) << pixels.x << "x" << pixels.y;
    }
}

TEST_F(ScalingTest, TheDeviceTurningResizesTheViewAndTheTestKeysHoldUntilItTurnsAgain) {
    int changes = 0;
    UI::AddOnOrientationChange([&] { ++changes; });
    camera.screenSize = {1080, 1920};
    device = 3; // the creation step lays out the configured portrait, recording the device
    ui.Awake();
    EXPECT_EQ(ui.screenOrientation, 3);
    EXPECT_NEAR(camera.orthographicSize, 4.8f, 1e-5);
    EXPECT_EQ(changes, 1);
    // The device still reads 3, the value Awake recorded, so no frame lays out again although the
    // layout is portrait.
    Frames(2);
    EXPECT_EQ(changes, 1);

    device = 1;
    camera.screenSize = {1080, 1920};
    Frames(1);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(ui.screenOrientation, 1);

    // Landscape keeps 9.6 across, so the half height is 9.6 * 1920 / 1080 / 2 = 8.53333. It holds
    // over the next frames because the device has not changed since its last recorded turn, even
    // though the layout differs from it.
    Key(KeyCode::B); // the landscape test layout on a portrait device
    EXPECT_NEAR(camera.orthographicSize, 8.53333f, 1e-4);
    Frames(3);
    EXPECT_NEAR(camera.orthographicSize, 8.53333f, 1e-4);
    Key(KeyCode::A);
    EXPECT_NEAR(camera.orthographicSize, 4.8f, 1e-4);
    EXPECT_EQ(changes, 4);

    device = 3;
    camera.screenSize = {1920, 1080};
    Frames(1);
    EXPECT_NEAR(camera.orthographicSize, 2.7f, 1e-4);
    EXPECT_NEAR(UI::ScreenWidth, 9.6f, 1e-4);
    EXPECT_EQ(changes, 5);
}

// Every re-lay puts the items at their entries for the orientation, as the device turns, as
// the screen takes another shape in the same orientation, and on the test layouts' keys.
TEST_F(ScalingTest, TurningOrResizingPutsEveryItemAtItsOrientationsPlace) {
    UIScaler scaler;
    UIItem entry(item);
    // Entry n - 1 belongs to orientation code n, and each x equals its code, so the position shows
    // which entry was used.
    entry.OrientationPosition = {{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}};
    scaler.UIItems.push_back(entry);
    ui.scalers = {&scaler};
    int changes = 0;
    UI::AddOnOrientationChange([&] { ++changes; });
    camera.screenSize = {1080, 1920};
    ui.Awake();
    EXPECT_FLOAT_EQ(item->position.x, 1);

    device = 3;
    camera.screenSize = {1920, 1080};
    Frames(1);
    EXPECT_FLOAT_EQ(item->position.x, 3);
    EXPECT_EQ(ui.layoutOrientation, 3);

    // The orientation stays 3, so the shape alone causes this re-lay, with a height of 9.6 * 1080
    // / 2560 = 4.05. It is the third change, after Awake and the turn.
    camera.screenSize = {2560, 1080};
    Frames(1);
    EXPECT_EQ(changes, 3);
    EXPECT_NEAR(UI::ScreenHeight, 4.05f, 1e-4);
    Frames(2);
    EXPECT_EQ(changes, 3);

    Key(KeyCode::A);
    EXPECT_FLOAT_EQ(item->position.x, 1);
    EXPECT_EQ(ui.layoutOrientation, 1);
}
