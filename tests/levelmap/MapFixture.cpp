/*
 * Plays a real Game frame by frame with a scripted pointer and compares its chapter list with a
 * small model kept beside it. The pointer helpers fill `next` and run frames, and Poll hands
 * `next` to the game. The model is `open`, the set of chapters that should be open: TapChapter
 * updates it and Check derives from it where each row belongs. A test calls Start first, since
 * everything else works on the game it makes.
 */
#include "MapFixture.h"

#include "platform/Node.h"
#include "settings/SoundManger.h"

#include <algorithm>
#include <cmath>
#include <utility>

// Levels 1 to `passed` are stored as passed. Start(12, 8, 0, 4) gives 100 levels with the first
// chapter complete and level 9 unlocked.
void MapFixture::Start(int chapters, int passed, int startIndex, int extraLevels) {
    Game::Setup setup;
    setup.store = std::make_unique<MemoryKeyValueStore>();
    setup.store->SetInt("fop", 1);
    for (int level = 1; level <= passed; ++level) {
        setup.store->SetInt("lv" + std::to_string(level), 1);
    }
    // A stored 0 means unlocked but not passed, while a missing key reads as locked. With nothing
    // passed no key is written, as on a fresh install.
    if (passed > 0) {
        setup.store->SetInt("lv" + std::to_string(passed + 1), 0);
    }
    if (startIndex != 0) {
        setup.store->SetInt("lastindex", startIndex);
    }
    setup.levels.data.resize(static_cast<std::size_t>(chapters * 8 + extraLevels),
                             WordLevel{{"CAT"}, {}, {}});
    setup.recordSounds = true;
    game.reset();
    open.clear();
    reports = 0;
    mostRecycledInOneReport = 0;
    game = std::make_unique<Game>(std::move(setup));
    // Added after the game is built, so reports sent during its construction are not counted. An
    // index going from 12 to 13 within one report counts as one recycled row.
    scroll().onValueChanged += [this](float) {
        if (!scroll().vertical) {
            reportIndex = map().index; // ignored by the map; closing moves rows on its own
            return;
        }
        ++reports;
        mostRecycledInOneReport =
            std::max(mostRecycledInOneReport, std::abs(map().index - reportIndex));
        reportIndex = map().index;
    };
    reportIndex = map().index;
    // Read before the first frame, so it is the start the map chose itself.
    startedAt = map().index;
    Frames(40); // the fade from black
    // Discards the sounds of the start, so that EffectsPlayed returns only what the test caused.
    game->runtime().mixer.TakePlayed();
}

void MapFixture::Poll(InputState& state) {
    state.pointerWentDown = next.pointerWentDown;
    state.pointerHeld = next.pointerHeld;
    state.pointerWentUp = next.pointerWentUp;
    state.pointerScreen = next.pointerScreen;
    // Comes after the copy, so the game sees what a helper set before `next` is readied for
    // another frame.
    next.BeginFrame();
}

void MapFixture::Frames(int count) {
    for (int k = 0; k < count; ++k) {
        game->Frame(kFrame, *this);
        reportIndex = map().index; // closing a chapter may move the window outside a report
        if (everyFrame) {
            everyFrame();
        }
    }
}

void MapFixture::Press(Vec2 at) {
    next.pointerScreen = game->runtime().camera.WorldToScreen(at);
    next.pointerWentDown = true;
    next.pointerHeld = true;
    Frames();
}

void MapFixture::Hold(Vec2 at) {
    next.pointerScreen = game->runtime().camera.WorldToScreen(at);
    next.pointerHeld = true;
    Frames();
}

void MapFixture::Release(Vec2 at) {
    next.pointerScreen = game->runtime().camera.WorldToScreen(at);
    next.pointerHeld = false;
    next.pointerWentUp = true;
    Frames();
}

void MapFixture::Tap(Vec2 at) {
    Press(at);
    Release(at);
}

// Drags from the view's centre by `dy` world units; a positive one leads to later chapters. The
// move is spread evenly, -2.7 over 6 frames being -0.45 a frame, and the release is at the last
// held point, so it adds no movement. The wait is at most 64 frames, one second, and an opening
// chapter locks the list for 0.6 s.
void MapFixture::Drag(float dy, int frames) {
    // Begun while a chapter opens or closes, the list would not take it and a row would
    // keep the press: a drag waits until it can be one.
    for (int k = 0; k < 64 && !scroll().vertical; ++k) {
        Frames();
    }
    const Vec2 from = game->map().viewport->WorldPosition();
    Press(from);
    for (int k = 1; k <= frames; ++k) {
        Hold(from + Vec2{0, dy * static_cast<float>(k) / static_cast<float>(frames)});
    }
    Release(from + Vec2{0, dy});
}

// Zero velocity alone is not rest: the list may be locked or rows still sliding by a tween. So the
// list must also be unlocked, unmoved over a whole frame and without running tweens. It gives up
// after 640 frames, ten seconds.
void MapFixture::Settle() {
    for (int k = 0; k < 64 * 10; ++k) {
        const float before = scroll().AnchoredY();
        Frames();
        if (scroll().vertical && scroll().Velocity() == 0 && scroll().AnchoredY() == before &&
            game->runtime().tweener.ActiveCount() == 0) {
            return;
        }
    }
    FAIL() << "the list never came to rest";
}

// Looks only at the window; an open chapter set aside beyond its edge gives null here and is found
// by AnyRow.
ChapterItem* MapFixture::Row(int chapter) {
    for (ChapterItem* row : map().ChapterList) {
        if (row->levelid == chapter) {
            return row;
        }
    }
    return nullptr;
}

ChapterItem* MapFixture::AnyRow(int chapter) {
    if (ChapterItem* row = Row(chapter)) {
        return row;
    }
    for (ChapterItem* row : map().CacheList) {
        if (row->levelid == chapter) {
            return row;
        }
    }
    return nullptr;
}

// The hit area's offset is in the card's own units, so it goes through the card's world transform
// to give a point that can be tapped.
Vec2 MapFixture::CardCentre(const ChapterItem* row) const {
    return row->render->WorldTransform().Apply(row->render->hitArea->offset);
}

// The margin narrows the view on every side, and a point exactly on the edge counts as outside.
bool MapFixture::InView(Vec2 world, float margin) const {
    const Node* view = game->map().viewport;
    const Vec2 centre = view->WorldPosition();
    const Vec2 half = game->map().scroll->viewportSize * 0.5f;
    return std::abs(world.x - centre.x) < half.x - margin &&
           std::abs(world.y - centre.y) < half.y - margin;
}

// Taps the chapter's card and returns whether the map opened or closed it. A tap that took is
// recognised by the map's write to "lastindex", which replaces the -1000 put there beforehand.
bool MapFixture::TapChapter(int chapter) {
    ChapterItem* row = Row(chapter);
    EXPECT_NE(row, nullptr) << "chapter " << chapter << " is not in the window";
    if (row == nullptr) {
        return false;
    }
    const Vec2 at = CardCentre(row);
    EXPECT_TRUE(InView(at)) << "chapter " << chapter << " is out of view";
    // The map stores its start each time it opens or closes a chapter.
    IKeyValueStore& store = *game->runtime().store;
    const int stored = store.GetInt("lastindex", 0);
    store.SetInt("lastindex", -1000);
    // The per-frame check waits for the record of what the tap did.
    const std::function<void()> check = std::exchange(everyFrame, nullptr);
    Tap(at);
    const bool took = store.GetInt("lastindex", 0) != -1000;
    if (!took) {
        // A tap that was ignored must leave the store as it was, or the marker would be read as
        // the start by the next rebuild.
        store.SetInt("lastindex", stored);
    } else if (!open.erase(chapter)) {
        // erase returned 0, so the chapter was closed before and this tap opened it; had it been
        // open, erase would already have recorded the closing.
        open.insert(chapter);
    }
    everyFrame = check;
    if (everyFrame) {
        everyFrame();
    }
    return took;
}

// Empties the mixer's record, so each call covers the time since the last one. Players that are
// not effects are skipped.
std::vector<int> MapFixture::EffectsPlayed() {
    std::vector<int> effects;
    for (const auto& record : game->runtime().mixer.TakePlayed()) {
        if (const auto effect = game->sounds().EffectOf(record.player)) {
            effects.push_back(*effect);
        }
    }
    return effects;
}

// Where a chapter's row belongs at rest, from the content's centre with y upwards. With 12 rows of
// 120 and chapter 2 open by 552, the content is 1992 high and chapter 3 stands at 996 - 240 - 60 -
// 552 = 144.
float MapFixture::RowLocalY(int chapter) const {
    const ChapterController& c = *game->map().chapters;
    // lower_bound stops before the chapter itself, so only open chapters above it count; its own
    // block hangs below its card.
    const auto below = std::distance(open.begin(), open.lower_bound(chapter));
    return c.ContentHeight() / 2 - c.ItemSize * static_cast<float>(chapter - 1) - c.ItemSize / 2 -
           c.BlockHeight() * static_cast<float>(below);
}

// Without `atRest` only what must hold in every frame is checked, even while rows slide; with it,
// places and buttons are checked too. A failed ASSERT leaves this function, not the test that
// called it.
void MapFixture::Check(bool atRest) {
    ChapterController& c = map();
    ASSERT_EQ(static_cast<int>(c.ChapterList.size()), c.MaxToShow);
    std::set<int> seen;
    std::set<int> shownOpen;
    for (std::size_t k = 0; k < c.ChapterList.size(); ++k) {
        const ChapterItem* row = c.ChapterList[k];
        ASSERT_EQ(row->levelid, c.index + 1 + static_cast<int>(k)) << "consecutive chapters";
        // With 5 chapters and 8 rows, the rows numbered 6 to 8 exist but stay hidden.
        EXPECT_EQ(row->rectTransform->active, row->levelid <= c.ItemCount) << row->levelid;
        EXPECT_TRUE(seen.insert(row->levelid).second) << "chapter twice: " << row->levelid;
        if (row->isShow) {
            shownOpen.insert(row->levelid);
        }
    }
    for (const ChapterItem* row : c.CacheList) {
        EXPECT_TRUE(row->isShow) << "only open rows are set aside";
        // `seen` already holds the window's chapters, so one that is both in the window and set
        // aside fails here.
        EXPECT_TRUE(seen.insert(row->levelid).second) << "chapter twice: " << row->levelid;
        shownOpen.insert(row->levelid);
    }
    ASSERT_EQ(shownOpen, open) << "an open chapter was lost or a closed one kept";
    // Holds during the animation too, as the height takes its final value at the tap and only the
    // rows slide.
    EXPECT_FLOAT_EQ(c.ContentHeight(), c.ItemSize * static_cast<float>(c.ItemCount) +
                                           c.BlockHeight() * static_cast<float>(open.size()));
    for (const ChapterItem* row : c.poolList) {
        EXPECT_FALSE(row->rectTransform->active) << "a pooled row is hidden";
    }
    if (!atRest) {
        return;
    }

    // Every row shown stands where its chapter belongs, in view or not: a row set aside that
    // stayed behind would be drawn over the others.
    for (const auto* list : {&c.ChapterList, &c.CacheList}) {
        for (const ChapterItem* row : *list) {
            if (row->rectTransform->active) {
                EXPECT_NEAR(row->rectTransform->position.y, RowLocalY(row->levelid), 1e-2)
                    << "chapter " << row->levelid;
                // The row's own record of how far the open chapters above push it down must agree
                // with the model.
                EXPECT_NEAR(row->bonus,
                            c.BlockHeight() * static_cast<float>(std::distance(
                                                  open.begin(), open.lower_bound(row->levelid))),
                            1e-2)
                    << "chapter " << row->levelid;
            }
        }
    }
    // Every chapter whose card the view shows is drawn where it belongs.
    const Node* rows = c.content;
    // Turns content units into world units, in which the view's edges are given.
    const float unit = rows->scale.y;
    const float top = game->map().viewport->WorldPosition().y + scroll().viewportSize.y / 2;
    const float bottom = top - scroll().viewportSize.y;
    for (int chapter = 1; chapter <= c.ItemCount; ++chapter) {
        const float y = rows->WorldPosition().y + RowLocalY(chapter) * unit;
        // Any row's card will do for measuring, and a chapter without a row has none of its own.
        const Node* render = c.ChapterList[0]->render;
        const float cardTop = y + (render->position.y + render->sprite->size.y / 2) * unit;
        const float cardBottom = y + (render->position.y - render->sprite->size.y / 2) * unit;
        // Any overlap counts as seen, but a card that only touches the edge does not.
        const bool seenInView = cardBottom < top && cardTop > bottom;
        ChapterItem* row = AnyRow(chapter);
        if (!seenInView) {
            continue;
        }
        ASSERT_NE(row, nullptr) << "a gap: chapter " << chapter << " is in view with no row";
        EXPECT_TRUE(row->rectTransform->active) << chapter;
        EXPECT_EQ(row->isShow, open.contains(chapter)) << chapter;
    }
    for (const int chapter : open) {
        const ChapterItem* row = AnyRow(chapter);
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->contents.size(), 8u) << chapter;
        for (std::size_t k = 0; k < 8; ++k) {
            const ChapterContentItem* button = row->contents[k];
            // Chapter 2 holds levels 9 to 16.
            EXPECT_EQ(button->LevelId, 8 * (chapter - 1) + 1 + static_cast<int>(k));
            EXPECT_EQ(button->rectTransform->Parent(), row->rectTransform);
            EXPECT_TRUE(button->rectTransform->active);
            // The buttons hang below the card 71 apart, from -77 for the first to -574 for the
            // eighth.
            EXPECT_FLOAT_EQ(button->rectTransform->position.y,
                            -71.0f * static_cast<float>(k + 1) - 6);
        }
    }
    for (const ChapterContentItem* button : c.contentitempool) {
        EXPECT_FALSE(button->rectTransform->active) << "a pooled button is hidden";
    }
}
