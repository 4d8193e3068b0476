// Sequences that once left the map wrong, each pinned to what it broke.
#include "MapFixture.h"
#include "platform/Node.h"
#include "ui/UI.h"

namespace {
class ChapterEdgeTest : public MapFixture {
protected:
    void ScrollToIndex(int target) {
        for (int k = 0; k < 400 && map().index != target; ++k) {
            Drag(map().index < target ? 0.3f : -0.3f, 3);
            Settle();
            Check(true);
        }
        ASSERT_EQ(map().index, target);
    }
    void Rebuild() {
        UI::LoadScene(1);
        Wait(1.1f);
        UI::LoadScene(0);
        Wait(1.1f);
        open.clear();
        Settle();
    }
};
} // namespace

// Closing a chapter leaves the list's last position at the top; read as it was, the first
// scroll back up would go unseen and the row coming in at the top would be late.
TEST_F(ChapterEdgeTest, TheFirstScrollAfterAChapterClosesKeepsTheTopFilled) {
    Start(40, 8 * 35, 10);
    ASSERT_TRUE(TapChapter(13));
    Settle();
    ASSERT_TRUE(TapChapter(13));
    Settle();
    everyFrame = [this] { Check(scroll().vertical); };
    Drag(-2.7f, 6); // 0.45 a frame, under one report a frame
    Settle();
    everyFrame = nullptr;
    EXPECT_LT(map().index, 10);
    Check(true);
}

// A rebuild pools open rows with their open flag; one taken fresh when an open row leaves at
// the bottom must still be placed below the open chapters above it.
TEST_F(ChapterEdgeTest, ARowFromThePoolThatOnceWasOpenIsPlacedByTheChaptersAboveIt) {
    Start(40, 8 * 35, 10);
    ASSERT_TRUE(TapChapter(12));
    Settle();
    ASSERT_TRUE(TapChapter(11));
    Settle();
    ScrollToIndex(12); // both set aside at the top
    ASSERT_EQ(map().CacheList.size(), 2u);
    Rebuild(); // both pooled, still flagged open
    ASSERT_EQ(map().index, 10);
    ASSERT_EQ(map().poolList.size(), 2u);

    ASSERT_TRUE(TapChapter(11));
    Settle();
    ScrollToIndex(14); // 11 set aside at the top
    ASSERT_TRUE(TapChapter(20));
    Settle();
    ScrollToIndex(12); // 20 is the last row
    ASSERT_EQ(map().ChapterList.back()->levelid, 20);
    ScrollToIndex(11); // 20 leaves at the bottom; 12 comes in on a pooled row
    EXPECT_EQ(map().CacheList.size(), 2u);
    Check(true);
}
