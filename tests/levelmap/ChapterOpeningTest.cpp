#include "MapFixture.h"
#include "board/BoardController.h"
#include "platform/Node.h"
#include "ui/UI.h"

namespace {
class ChapterOpeningTest : public MapFixture {};

int ShownButtons(const ChapterItem& row) {
    int shown = 0;
    for (const ChapterContentItem* button : row.contents) {
        shown += button->rectTransform->active ? 1 : 0;
    }
    return shown;
}

// A row's distance below the content's top edge, content units.
float BelowTop(const ChapterController& c, const ChapterItem& row) {
    return c.ContentHeight() / 2 - row.rectTransform->position.y;
}
} // namespace

TEST_F(ChapterOpeningTest, OpeningChapterTwoGrowsTheContentAndRevealsItsButtonsInTime) {
    Start(12, 8);
    ChapterController& c = map();
    ChapterItem* two = Row(2);
    ASSERT_EQ(two->State, 0);
    EXPECT_FLOAT_EQ(c.SubChapterContentItemSize, 69);
    const float height = c.ContentHeight();
    const float threeBelowTop = BelowTop(c, *Row(3));
    const float threeOnScreen = Row(3)->rectTransform->WorldPosition().y;

    // The tap's frame is time 0: the first button shows at once.
    ASSERT_TRUE(TapChapter(2));
    EXPECT_EQ(EffectsPlayed(), std::vector<int>{0});
    EXPECT_FLOAT_EQ(c.ContentHeight(), height + 552);
    ASSERT_EQ(two->contents.size(), 8u);
    for (int k = 0; k < 8; ++k) {
        const ChapterContentItem* button = two->contents[static_cast<std::size_t>(k)];
        EXPECT_EQ(button->LevelId, 9 + k);
        EXPECT_EQ(button->rectTransform->position,
                  (Vec3{1, -77.0f - 71.0f * static_cast<float>(k), 0}));
    }
    EXPECT_FLOAT_EQ(two->contents.back()->rectTransform->position.y, -574);
    EXPECT_EQ(game->runtime().store->GetInt("lastindex", -1), 0);
    EXPECT_FALSE(scroll().vertical);

    // Frames of 1/64 s: button k shows at 0.0625 k, four frames apart.
    float t = kFrame; // the tap's release frame has run
    for (int frame = 0; frame < 40; ++frame) {
        const int due = std::min(8, static_cast<int>(t / 0.0625f + 1e-4f) + 1);
        ASSERT_EQ(ShownButtons(*two), due) << "at " << t << " s";
        // Rows below slide down linearly by 552 over 0.5 s, in place on the screen's scale.
        const float slid = BelowTop(c, *Row(3)) - threeBelowTop;
        ASSERT_NEAR(slid, 552 * std::min(1.0f, t / 0.5f), 0.05f) << "at " << t << " s";
        ASSERT_EQ(scroll().vertical, t >= 0.6f - 1e-4f) << "at " << t << " s";
        if (frame == 10) {
            // A tap on the row meanwhile changes nothing, though it sounds.
            Tap(CardCentre(two));
            t += 2 * kFrame;
            EXPECT_EQ(EffectsPlayed(), std::vector<int>{0});
            EXPECT_TRUE(two->isShow);
            continue;
        }
        Frames();
        t += kFrame;
    }
    EXPECT_NEAR(threeOnScreen - Row(3)->rectTransform->WorldPosition().y, 5.52f, 1e-3);
    Check(true);
}

TEST_F(ChapterOpeningTest, LockedRowsAndLevelsIgnoreTapsAndLevelOneIsPlayableOnAFreshInstall) {
    Start(12);
    EXPECT_FALSE(TapChapter(2));
    Wait(0.1f);
    EXPECT_TRUE(EffectsPlayed().empty()) << "a locked row plays nothing";
    EXPECT_FALSE(Row(2)->isShow);
    EXPECT_TRUE(scroll().vertical);

    ASSERT_TRUE(TapChapter(1));
    Wait(0.7f);
    ChapterItem* one = Row(1);
    const ChapterContentItem* first = one->contents[0];
    const ChapterContentItem* second = one->contents[1];
    EXPECT_EQ(first->State, 0) << "level 1 reads locked in the store but is playable";
    EXPECT_TRUE(first->ButtonImage->active);
    EXPECT_EQ(first->ButtonImage->sprite->image, "map/play");
    EXPECT_FALSE(first->Fm->active);
    EXPECT_EQ(first->textLevel->text->text, "Level 1");
    EXPECT_EQ(second->State, -1);
    EXPECT_FALSE(second->ButtonImage->active);
    EXPECT_EQ(second->render->sprite->image, "map/level/row/locked");
    EffectsPlayed();

    const Vec2 lockedAt = second->render->WorldPosition();
    Tap(lockedAt);
    Wait(0.6f);
    EXPECT_TRUE(EffectsPlayed().empty());
    EXPECT_EQ(UI::SceneLoadedId(), 0);

    Tap(first->render->WorldPosition());
    EXPECT_EQ(EffectsPlayed(), std::vector<int>{1});
    EXPECT_EQ(game->runtime().store->GetInt("lastlevel", 0), 1);
    EXPECT_EQ(UI::SceneLoadedId(), 1);
    Wait(1.1f);
    EXPECT_EQ(BoardController::boardController->LevelToLoad, 1);
}

TEST_F(ChapterOpeningTest, APassedLevelShowsItsMarkAndCanBeReplayed) {
    Start(12, 10);
    ASSERT_TRUE(TapChapter(2));
    Wait(0.7f);
    const ChapterContentItem* passed = Row(2)->contents[1]; // level 10
    EXPECT_EQ(passed->State, 1);
    EXPECT_TRUE(passed->Fm->active);
    EXPECT_EQ(passed->ButtonImage->sprite->image, "map/play/passed");
    EXPECT_EQ(passed->render->sprite->image, "map/level/row");
    EXPECT_EQ(Row(2)->contents[2]->State, 0); // level 11, unlocked by the last win
    Tap(passed->render->WorldPosition());
    EXPECT_EQ(game->runtime().store->GetInt("lastlevel", 0), 10);
    EXPECT_EQ(UI::SceneLoadedId(), 1);
}

TEST_F(ChapterOpeningTest, ClosingRemovesTheButtonsBottomUpAndStoresTheStart) {
    Start(40, 8 * 30, 3);
    ASSERT_TRUE(TapChapter(5));
    Settle();
    game->runtime().store->SetInt("lastindex", 99);
    ChapterItem* five = Row(5);
    const std::vector<ChapterContentItem*> buttons = five->contents;
    const float height = map().ContentHeight();

    ASSERT_TRUE(TapChapter(5));
    EXPECT_FALSE(five->isShow);
    EXPECT_TRUE(five->contents.empty());
    EXPECT_FLOAT_EQ(map().ContentHeight(), height - 552);
    EXPECT_EQ(game->runtime().store->GetInt("lastindex", -1), 3);
    // The last button goes after 0.0625 s, the first after 0.5 s.
    float t = kFrame;
    for (int frame = 0; frame < 36; ++frame) {
        for (int k = 0; k < 8; ++k) {
            const bool gone = t >= 0.5f - 0.0625f * static_cast<float>(k) - 1e-4f;
            ASSERT_EQ(buttons[static_cast<std::size_t>(k)]->rectTransform->active, !gone)
                << "button " << k << " at " << t << " s";
        }
        Frames();
        t += kFrame;
    }
    EXPECT_EQ(map().contentitempool.size(), 8u);
    open.clear();
    Settle();
    Check(true);
}

TEST_F(ChapterOpeningTest,
       AnOpenChapterScrolledOutAndBackKeepsItsButtonsAndTheRowsBelowTheirPlace) {
    Start(60, 8 * 50);
    ASSERT_TRUE(TapChapter(3));
    Settle();
    ChapterItem* three = Row(3);
    const std::vector<ChapterContentItem*> buttons = three->contents;
    const float gap = Row(3)->rectTransform->position.y - Row(4)->rectTransform->position.y;
    EXPECT_FLOAT_EQ(gap, 120 + 552);

    for (float dy : {7.0f, 7.0f, 7.0f}) { // well past it: set aside at the top
        Drag(dy, 20);
        Settle();
        Check(true);
    }
    EXPECT_EQ(Row(3), nullptr);
    ASSERT_EQ(map().CacheList, std::vector<ChapterItem*>{three});
    EXPECT_EQ(three->contents, buttons);

    while (map().index > 0) {
        Drag(-6, 20);
        Settle();
        Check(true);
    }
    EXPECT_EQ(Row(3), three);
    EXPECT_TRUE(map().CacheList.empty());
    EXPECT_EQ(three->contents, buttons);
    EXPECT_FLOAT_EQ(Row(3)->rectTransform->position.y - Row(4)->rectTransform->position.y, gap);
}

// The chapter entering at the bottom is open and set aside just as the top row leaving is
// open too: both keep their buttons, and the one below, set aside while the other opened
// above it, comes back in its new place.
TEST_F(ChapterOpeningTest, OpenRowsCrossingBothEdgesAtOnceKeepTheirButtons) {
    Start(60, 8 * 50, 14); // the window starts at chapter 15
    auto nudge = [&](float dy) {
        Drag(dy, 3);
        Settle();
        Check(true);
    };
    auto inView = [&](int chapter) { return Row(chapter) && InView(CardCentre(Row(chapter))); };
    ASSERT_TRUE(TapChapter(20));
    Settle();
    while (Row(20) != nullptr) {
        nudge(-0.3f);
    }
    ASSERT_EQ(map().CacheList.size(), 1u);
    for (int k = 0; k < 100 && !(map().index == 11 && inView(12)); ++k) {
        nudge(map().index > 11 || (map().index == 11 && !inView(12)) ? -0.3f : 0.3f);
    }
    ASSERT_TRUE(map().index == 11 && inView(12));
    ChapterItem* twelve = Row(12);
    ChapterItem* twenty = map().CacheList.back();
    ASSERT_TRUE(TapChapter(12)); // 20 is set aside below: it moves down with the rest
    Settle();
    Check(true);

    while (map().index < 12) {
        nudge(0.3f);
    }
    // The same step set 12 aside at the top and brought 20 back at the bottom.
    EXPECT_EQ(map().CacheList, std::vector<ChapterItem*>{twelve});
    EXPECT_EQ(Row(20), twenty);
    for (const ChapterItem* row : {twelve, twenty}) {
        EXPECT_EQ(row->contents.size(), 8u);
        EXPECT_TRUE(row->rectTransform->active);
    }
    while (!inView(20)) {
        nudge(0.6f);
    }
    while (Row(12) == nullptr || !inView(12)) {
        nudge(-0.6f);
    }
    EXPECT_EQ(Row(12), twelve);
    EXPECT_EQ(twelve->contents.size(), 8u);
}
