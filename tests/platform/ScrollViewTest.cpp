#include "platform/ScrollView.h"

#include "PointerFixture.h"

#include <vector>

namespace {
// A 4 x 4 viewport at the origin over content 10 tall: 6 units can scroll.
class ScrollViewTest : public PointerFixture {
protected:
    ScrollViewTest()
        : viewport(root.AddChild("viewport")), content(viewport->AddChild("content")),
          scroll(controls, viewport, content, {4, 4}, 10) {
        scroll.onValueChanged += [this](float v) { reports.push_back(v); };
    }

    Node* viewport;
    Node* content;
    ScrollView scroll;
    std::vector<float> reports;
};
} // namespace

TEST_F(ScrollViewTest, ADragMovesTheContentWithThePointerAndReportsTheNormalizedPosition) {
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1);
    // Setting the position by hand is reported once, in the next frame.
    scroll.SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(scroll.AnchoredY(), 3, 1e-5);
    Idle(3);
    EXPECT_EQ(reports, std::vector<float>{0.5f});
    scroll.SetVerticalNormalizedPosition(1);
    Idle(1);
    reports.clear();

    Drag({0, -1}, {0, 0.5f}, 3, false);
    EXPECT_NEAR(scroll.AnchoredY(), 1.5f, 1e-5);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.75f, 1e-5);
    ASSERT_EQ(reports.size(), 3u); // one report per frame that moved
    EXPECT_NEAR(reports.back(), 0.75f, 1e-5);

    // Held still, nothing moves and nothing is reported.
    Hold({0, 0.5f});
    Hold({0, 0.5f});
    EXPECT_EQ(reports.size(), 3u);
}

TEST_F(ScrollViewTest, DisablingVerticalScrollingStopsBothTheDragAndTheReports) {
    scroll.vertical = false;
    Drag({0, -1}, {0, 1}, 4);
    Idle(10);
    EXPECT_FLOAT_EQ(scroll.AnchoredY(), 0);
    EXPECT_TRUE(reports.empty());

    // Switched off in the middle of a fling, the content stops where it is.
    scroll.vertical = true;
    Drag({0, -1.5f}, {0, 1.5f}, 3);
    ASSERT_GT(scroll.Velocity(), 0);
    scroll.vertical = false;
    const float at = scroll.AnchoredY();
    reports.clear();
    Idle(10);
    EXPECT_FLOAT_EQ(scroll.AnchoredY(), at);
    EXPECT_FLOAT_EQ(scroll.Velocity(), 0);
    EXPECT_TRUE(reports.empty());
}

TEST_F(ScrollViewTest, AFlingGoesOnAfterTheReleaseAndSlowsToAStop) {
    Drag({0, -1.5f}, {0, 0.5f}, 4); // 2 units in 4 frames
    const float released = scroll.AnchoredY();
    const float speed = scroll.Velocity();
    ASSERT_GT(speed, 10);
    Idle(1);
    EXPECT_GT(scroll.AnchoredY(), released);
    EXPECT_LT(scroll.Velocity(), speed);

    for (int k = 0; k < 64 * 4 && (scroll.Velocity() != 0 || !reports.empty()); ++k) {
        reports.clear();
        Idle(1);
    }
    EXPECT_FLOAT_EQ(scroll.Velocity(), 0);
    EXPECT_LE(scroll.AnchoredY(), scroll.MaxAnchoredY() + 1e-4f);
    reports.clear();
    Idle(5);
    EXPECT_TRUE(reports.empty()); // at rest it stays quiet
}

TEST_F(ScrollViewTest, PulledBeyondAnEndItGivesLessThanTheDragAndSpringsBack) {
    Drag({0, 1}, {0, -1}, 4, false); // 2 units down past the top
    const float pulled = scroll.AnchoredY();
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -2);
    Release({0, -1});
    Idle(64);
    EXPECT_FLOAT_EQ(scroll.AnchoredY(), 0);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1);

    // Content that shrinks below the scrolled offset comes back within its new end.
    scroll.SetAnchoredY(6);
    scroll.contentHeight = 7;
    Idle(64);
    EXPECT_FLOAT_EQ(scroll.AnchoredY(), 3);
    EXPECT_FLOAT_EQ(reports.back(), 0);

    // Content that fits cannot scroll and reads as at the top.
    scroll.contentHeight = 3;
    Idle(64);
    EXPECT_FLOAT_EQ(scroll.AnchoredY(), 0);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1);
}

TEST_F(ScrollViewTest, WithAReportStepALongTravelIsReportedInStopsWhereTheContentStands) {
    scroll.reportStep = 0.5f;
    std::vector<float> standing; // the content's offset while each report runs
    scroll.onValueChanged += [this, &standing](float) { standing.push_back(scroll.AnchoredY()); };

    // A jerk of 2.4 units in one frame: five stops, evenly spaced, the last where it ended.
    Press({0, -1});
    Hold({0, 1.4f});
    ASSERT_EQ(standing.size(), 5u);
    for (std::size_t k = 0; k < standing.size(); ++k) {
        EXPECT_NEAR(standing[k], 0.48f * static_cast<float>(k + 1), 1e-4) << k;
        EXPECT_NEAR(reports[k], 1 - standing[k] / 6, 1e-4) << "the value matches the stop";
    }
    EXPECT_NEAR(scroll.AnchoredY(), 2.4f, 1e-5);

    // The fling after the release travels less than a stop a frame: one report a frame.
    Release({0, 1.4f});
    standing.clear();
    Idle(3);
    EXPECT_EQ(standing.size(), 3u);

    // Moves made by code are jumps, reported at once in one piece.
    Idle(200);
    standing.clear();
    scroll.SetAnchoredY(0.5f);
    Idle(1);
    EXPECT_EQ(standing, std::vector<float>{0.5f});
}
