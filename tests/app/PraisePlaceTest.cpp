// The combo praise stands clear of the grid it praises: at its largest it covers no answer
// cell of a level of the shipped pack, and it stays above the wheel.
#include "app/BoardLayout.h"
#include "board/BlockWord.h"
#include "board/BoardController.h"
#include "board/CharObject.h"
#include "board/GrowPopup.h"
#include "platform/Node.h"
#include "support/PlayedGame.h"
#include "support/ShippedPack.h"

namespace {
using PraisePlace = PlayedGame;

struct Rect {
    float left, right, bottom, top;
    bool Overlaps(const Rect& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};

Rect WorldRect(const Node& node, Vec2 size) {
    const Vec2 at = node.WorldPosition();
    const Vec2 scale{node.WorldTransform().ApplyVector({1, 0}).x,
                     node.WorldTransform().ApplyVector({0, 1}).y};
    const Vec2 half{size.x * scale.x / 2, size.y * scale.y / 2};
    return {at.x - half.x, at.x + half.x, at.y - half.y, at.y + half.y};
}
} // namespace

TEST_F(PraisePlace, ClearOfEveryAnswerCellAndAboveTheWheel) {
    std::vector<int> levels{1, 12, 94, 160, 722};
    for (int level = 25; level <= static_cast<int>(ShippedPack().data.size()); level += 50) {
        levels.push_back(level);
    }
    for (const int level : levels) {
        SCOPED_TRACE(level);
        Launch(level, {}, false, [](Game::Setup& setup) { setup.levels = ShippedPack(); });
        const GrowPopup& praise = *game->board().growPopup;
        // The largest praise, grown to its full scale.
        const Vec2 biggest = praise.bgSprites.back().size;
        const Vec2 centre = praise.bg->Parent()->WorldPosition();
        const Rect drawn{centre.x - biggest.x / 2, centre.x + biggest.x / 2,
                         centre.y - biggest.y / 2, centre.y + biggest.y / 2};
        for (const BlockWord* slot : game->board().blockWords) {
            for (const CharObject* cell : slot->charObjects) {
                EXPECT_FALSE(drawn.Overlaps(WorldRect(*cell->node, {0.92f, 0.92f})))
                    << slot->content;
            }
        }
        const Node& wheel = *game->boardLayout().wheelDisc;
        EXPECT_GT(drawn.bottom, WorldRect(wheel, wheel.sprite->size).top);
    }
}

// The praise comes and goes by its alpha: a light word must never pass through grey.
TEST_F(PraisePlace, FadesByItsAlphaAlone) {
    Launch(7);
    Run("spell ALE\nspell SEA\nframes 6");
    const GrowPopup& praise = *game->board().growPopup;
    for (const Node* layer : {praise.bg, praise.render}) {
        EXPECT_GT(layer->color.a, 0);
        EXPECT_LT(layer->color.a, 1);
        EXPECT_EQ(layer->color.r, 1);
        EXPECT_EQ(layer->color.b, 1);
    }
    Run("wait 0.8");
    for (const Node* layer : {praise.bg, praise.render}) {
        EXPECT_EQ(layer->color.r, 1);
    }
}
