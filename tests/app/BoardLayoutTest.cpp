// The board panel's layout over every board of the shipped pack: controls a finger can
// tell apart, and no part of the board drawn over another.
#include "app/BoardLayout.h"

#include "app/Game.h"
#include "app/ScriptRunner.h"
#include "board/BlockWord.h"
#include "board/BoardController.h"
#include "board/CharObject.h"
#include "platform/Button.h"
#include "platform/MemoryKeyValueStore.h"
#include "support/Offscreen.h"
#include "support/ShippedPack.h"

#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace {
constexpr float kHalfWidth = 2.7f, kHalfHeight = 4.8f;
constexpr float kFinger = 0.45f;

struct Box {
    std::string name;
    Vec2 low, high;
    bool Overlaps(const Box& o) const {
        return low.x < o.high.x && o.low.x < high.x && low.y < o.high.y && o.low.y < high.y;
    }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << b.name << " [" << b.low.x << "," << b.low.y << " .. " << b.high.x << ","
               << b.high.y << "]";
}

// The world box of `size` in a node's local units, centred on it.
Box BoxOf(const Node* node, Vec2 size, std::string name) {
    const Vec2 at = node->WorldPosition();
    const Vec2 half = Vec2{size.x * node->WorldScale().x, size.y * node->WorldScale().y} * 0.5f;
    return {std::move(name), at - half, at + half};
}

Box SpriteBox(const Node* node) {
    return BoxOf(node, node->sprite->size, node->name);
}

class BoardLayoutTest : public ::testing::Test {
protected:
    BoardLayoutTest() {
        Game::Setup setup;
        setup.store = std::make_unique<MemoryKeyValueStore>();
        setup.store->SetInt("fop", 1); // no guide over the board
        setup.levels = ShippedPack();
        game = std::make_unique<Game>(std::move(setup));
        runner = std::make_unique<ScriptRunner>(*game, out);
    }

    BoardLayout& Layout() { return game->boardLayout(); }
    // Sets the level up at once, as the board panel's start does after its fade.
    void SetUp(int level) {
        game->runtime().store->SetInt(Board().KEY_LASTLEVEL, level);
        Board().OnStart();
    }
    BoardController& Board() { return game->board(); }
    int LevelCount() const { return static_cast<int>(game->levels().data.size()); }

    std::vector<const Node*> Buttons() {
        const BoardLayout& l = Layout();
        return {l.mapButton->node, l.freeCoinsButton->node, l.settingsButton->node,
                l.shuffleButton->node, l.hintButton->node};
    }

    // Every control of the board that takes the pointer now, by name, with its centre.
    std::vector<std::pair<std::string, Vec2>> Controls() {
        std::vector<std::pair<std::string, Vec2>> controls;
        for (const Node* button : Buttons()) {
            controls.emplace_back(button->name, button->WorldPosition());
        }
        for (const CharObject* tile : Board().selectableChars) {
            controls.emplace_back("tile " + tile->node->name, tile->node->WorldPosition());
        }
        return controls;
    }

    // The parts that stand still around the grid: the top bar, the wheel and its buttons.
    std::vector<Box> Fixtures(Offscreen& screen) {
        const BoardLayout& l = Layout();
        std::vector<Box> boxes;
        std::vector<const Node*> parts = Buttons();
        parts.push_back(l.wheelDisc);
        parts.push_back(l.panel->FindChild("coins"));
        for (const Node* node : parts) {
            boxes.push_back(SpriteBox(node));
        }
        // The caption as wide as the longest level number makes it, measured in the game's font.
        const Node* caption = Board().txtlevel;
        const std::string longest = "Level " + std::to_string(LevelCount());
        const float ppu = 100;
        const float width =
            screen.renderer->Glyphs().Measure(longest, caption->text->fontSize * ppu) / ppu;
        const Vec2 at = caption->WorldPosition();
        const float h = caption->text->fontSize * 0.75f;
        boxes.push_back(
            {"caption '" + longest + "'", {at.x, at.y - h / 2}, {at.x + width, at.y + h / 2}});
        return boxes;
    }

    std::unique_ptr<Game> game;
    std::ostringstream out;
    std::unique_ptr<ScriptRunner> runner;
};
} // namespace

TEST_F(BoardLayoutTest, ControlsStayAFingerApartAndFromTheEdgesOnEveryShippedBoard) {
    std::map<std::size_t, int> seen; // one level of each wheel size is enough
    for (int level = 1; level <= LevelCount(); ++level) {
        SetUp(level);
        if (!seen.emplace(Board().selectableChars.size(), level).second) {
            continue;
        }
        // The bottom buttons where they stand with a banner advert and without one.
        for (const auto* places : {&Board().BannerOnPosition, &Board().BannerOffPosition}) {
            SCOPED_TRACE("level " + std::to_string(level) +
                         (places == &Board().BannerOnPosition ? ", banner" : ", no banner"));
            ASSERT_EQ(places->size(), Board().UIObjects.size());
            for (std::size_t k = 0; k < places->size(); ++k) {
                Board().UIObjects[k]->position = {(*places)[k].x, (*places)[k].y, 0};
            }
            const auto controls = Controls();
            for (std::size_t i = 0; i < controls.size(); ++i) {
                const auto& [name, at] = controls[i];
                EXPECT_GE(kHalfWidth - std::abs(at.x), kFinger) << name;
                EXPECT_GE(kHalfHeight - std::abs(at.y), kFinger) << name;
                for (std::size_t j = i + 1; j < controls.size(); ++j) {
                    EXPECT_GE(Distance(at, controls[j].second), kFinger)
                        << name << " and " << controls[j].first;
                }
            }
        }
    }
    EXPECT_GE(seen.size(), 3u);
}

TEST_F(BoardLayoutTest, TheGridStaysClearOfTheTopBarThePreviewAndTheWheelOnEveryShippedBoard) {
    Offscreen screen(54, 96); // only for its font
    const std::vector<Box> fixtures = Fixtures(screen);
    for (std::size_t i = 0; i < fixtures.size(); ++i) {
        for (std::size_t j = i + 1; j < fixtures.size(); ++j) {
            EXPECT_FALSE(fixtures[i].Overlaps(fixtures[j]))
                << fixtures[i] << " and " << fixtures[j];
        }
    }
    int failures = 0;
    std::map<std::size_t, int> widest; // wheel size: a level of it
    for (int level = 1; level <= LevelCount() && failures < 5; ++level) {
        SetUp(level);
        widest.emplace(Board().selectableChars.size(), level);
        for (const BlockWord* slot : Board().blockWords) {
            for (const CharObject* cell : slot->charObjects) {
                const Box box = SpriteBox(cell->background);
                const bool inside = box.low.x >= -kHalfWidth && box.high.x <= kHalfWidth;
                const auto hit = std::find_if(fixtures.begin(), fixtures.end(),
                                              [&](const Box& f) { return f.Overlaps(box); });
                if (!inside || hit != fixtures.end()) {
                    ADD_FAILURE() << "level " << level << ": " << slot->content << "'s cell " << box
                                  << " " << (inside ? "overlaps " : "leaves the screen")
                                  << (inside ? hit->name : "");
                    ++failures;
                    break;
                }
            }
        }
    }
    // The preview of a word of every wheel letter, between the grid's area and the wheel.
    for (const auto& [tiles, level] : widest) {
        SCOPED_TRACE("level " + std::to_string(level));
        game->OpenBoard(level);
        runner->RunLine("wait 1"); // the board panel fades in
        bool first = true;
        for (const CharObject* tile : Board().selectableChars) {
            const Vec2 at = tile->node->WorldPosition();
            runner->RunLine((first ? "down " : "move ") + std::to_string(at.x) + " " +
                            std::to_string(at.y));
            runner->RunLine("frames 2");
            first = false;
        }
        ASSERT_EQ(Board().ShowCharObjects.size(), tiles);
        const Box preview = SpriteBox(Board().showCharparent);
        EXPECT_GE(preview.low.x, -kHalfWidth + 0.1f) << preview;
        EXPECT_LE(preview.high.x, kHalfWidth - 0.1f) << preview;
        for (const Box& f : fixtures) {
            EXPECT_FALSE(f.Overlaps(preview)) << preview << " and " << f;
        }
        const Vec2 area = Board().areaSize;
        const Box grid = BoxOf(Board().drawArea, area, "grid area");
        EXPECT_FALSE(grid.Overlaps(preview)) << preview << " and " << grid;
        runner->RunLine("up");
        runner->RunLine("wait 2");
    }
}
