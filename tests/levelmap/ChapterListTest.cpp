#include "MapFixture.h"
#include "platform/Node.h"
#include "ui/UI.h"

#include <vector>

namespace {
class ChapterListTest : public MapFixture {};

std::vector<int> WindowChapters(const ChapterController& c) {
    std::vector<int> shown;
    for (const ChapterItem* row : c.ChapterList) {
        if (row->rectTransform->active) {
            shown.push_back(row->levelid);
        }
    }
    return shown;
}
} // namespace

TEST_F(ChapterListTest, ThePackMakesWholeChaptersAndTheStoredStartIsClamped) {
    struct Case {
        int chapters, extraLevels, stored;
        int itemCount, index;
    };
    const Case cases[] = {
        {12, 4, 0, 12, 0},   // 100 levels: 12 chapters, 97 to 100 get no row
        {12, 4, 50, 12, 11}, // past the end: the last chapter
        {12, 4, -3, 12, 0},  {12, 4, 5, 12, 5},
        {0, 7, 4, 0, 0}, // less than one chapter: no row and no chapter 0
        {0, 0, 0, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.chapters * 8 + k.extraLevels) + " levels, stored " +
                     std::to_string(k.stored));
        Start(k.chapters, 0, k.stored, k.extraLevels);
        EXPECT_EQ(map().ItemCount, k.itemCount);
        EXPECT_EQ(map().lastIndex(), k.index);
        EXPECT_EQ(startedAt, k.index);
        EXPECT_EQ(map().MaxToShow, 8);
        Settle();
        Check(true);
        if (k.itemCount == 0) {
            EXPECT_TRUE(WindowChapters(map()).empty());
        }
    }

    // The last row of 100 levels is chapter 12, however far the list is pulled.
    Start(12, 0, 0, 4);
    for (int k = 0; k < 4; ++k) {
        Drag(6, 12);
        Settle();
    }
    EXPECT_EQ(WindowChapters(map()).back(), 12);
    EXPECT_EQ(map().ChapterList.back()->levelid, 12);
    Check(true);
}

TEST_F(ChapterListTest, AFreshInstallShowsChapterOneAtNoughtOfEightAndTheRestLocked) {
    Start(12);
    ASSERT_EQ(WindowChapters(map()), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    const ChapterItem* first = map().ChapterList[0];
    EXPECT_EQ(first->chaptext->text->text, "Chapter 01");
    EXPECT_EQ(first->State, 0);
    EXPECT_TRUE(first->comCount->active);
    EXPECT_EQ(first->comCount->text->text, "0/8");
    EXPECT_EQ(first->render->sprite->image, "map/chapter");
    for (std::size_t k = 1; k < 8; ++k) {
        const ChapterItem* row = map().ChapterList[k];
        EXPECT_EQ(row->State, -1);
        EXPECT_FALSE(row->comCount->active);
        EXPECT_EQ(row->render->sprite->image, "map/chapter/locked");
    }

    // A complete chapter shows its own card without a counter; chapter 123 keeps three digits.
    Start(130, 8 * 122, 118);
    const ChapterItem* done = Row(122);
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->State, 8);
    EXPECT_FALSE(done->comCount->active);
    EXPECT_EQ(done->render->sprite->image, "map/chapter/complete");
    EXPECT_EQ(Row(123)->chaptext->text->text, "Chapter 123");
    EXPECT_EQ(Row(123)->comCount->text->text, "0/8");
}

TEST_F(ChapterListTest, FewerChaptersThanWindowRowsNeverRecycle) {
    // Five chapters fit the view; a start stored further down still starts at the top, as a
    // list that cannot scroll could never bring back the chapters above.
    Start(5, 0, 3);
    EXPECT_EQ(map().index, 0);
    EXPECT_EQ(WindowChapters(map()), (std::vector<int>{1, 2, 3, 4, 5}));
    const std::vector<ChapterItem*> rows = map().ChapterList;
    for (float dy : {5.0f, -5.0f, 9.0f, -9.0f}) {
        Drag(dy, 3);
        Settle();
        EXPECT_EQ(map().ChapterList, rows);
        Check(true);
    }
    EXPECT_EQ(map().RowsMade(), 8u);
}

TEST_F(ChapterListTest, ScrollingRecyclesOneRowANotificationAtTheLimits) {
    Start(100);
    ChapterController& c = map();
    const float top = c.limitTop->WorldPosition().y;
    const float threshold = top + c.subItemSize * 0.5f + c.safe;
    EXPECT_NEAR(c.subItemSize, 1.2f, 1e-4);
    EXPECT_FLOAT_EQ(c.safe, 0.2f);

    // Down, steadily: the top row is never past the upper threshold, nor a row short of it.
    const Vec2 from = game->map().viewport->WorldPosition();
    Press(from);
    for (int k = 1; k <= 400; ++k) {
        Hold(from + Vec2{0, 0.05f * static_cast<float>(k)});
        const float first = c.ChapterList.front()->rectTransform->WorldPosition().y;
        ASSERT_LE(first, threshold + 1e-4f) << k;
        if (c.index > 0) {
            ASSERT_GT(first, threshold - c.subItemSize) << k;
        }
    }
    EXPECT_EQ(c.index, 16); // 20 units carry 16 rows past the threshold
    EXPECT_EQ(mostRecycledInOneReport, 1);
    // Back up: the bottom row is never below the lower limit, nor a row above it.
    const float bottom = c.limitBot->WorldPosition().y - c.safe;
    for (int k = 399; k >= 0; --k) {
        Hold(from + Vec2{0, 0.05f * static_cast<float>(k)});
        if (c.index == 0) {
            break;
        }
        const float last = c.ChapterList.back()->rectTransform->WorldPosition().y;
        ASSERT_GE(last, bottom - 1e-4f) << k;
        ASSERT_LT(last, bottom + c.subItemSize) << k;
    }
    Release(from);
    Settle();
    EXPECT_EQ(c.index, 0);
    EXPECT_EQ(mostRecycledInOneReport, 1);
    EXPECT_EQ(c.RowsMade(), 8u) << "rows are recycled, never made while scrolling";
    Check(true);
}

TEST_F(ChapterListTest, EveryStartRebuildsTheSameWindowFromTheStore) {
    Start(20, 8 * 3);
    ASSERT_TRUE(TapChapter(2));
    Settle();
    Drag(4, 10);
    Settle();
    const int rows = static_cast<int>(map().RowsMade());

    // The board and back: the list is rebuilt from the store, every chapter closed.
    for (int k = 0; k < 3; ++k) {
        UI::LoadScene(1);
        Wait(1.1f);
        UI::LoadScene(0);
        Wait(1.1f);
        open.clear();
        EXPECT_EQ(map().MaxToShow, 8) << "the window keeps its size start after start";
        EXPECT_EQ(static_cast<int>(map().RowsMade()), rows);
        EXPECT_TRUE(map().CacheList.empty());
        EXPECT_EQ(map().index, game->runtime().store->GetInt("lastindex", 0));
        Settle();
        Check(true);
    }
}
