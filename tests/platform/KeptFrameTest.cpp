#include "platform/KeptFrame.h"

#include <gtest/gtest.h>
#include <string>

namespace {
// A small frame: a backdrop, a polygon, a text and a picture; `change` alters one thing.
enum class Change { None, Colour, Place, Tint, Clip, Corner, Letter, Picture, OneMore };

void Build(DrawList& list, Change change, std::string_view text = "WHEEL") {
    list.Clear();
    list.SetClip({});
    list.RoundRect({270, 480}, {540, 960}, 0, Color::Hex(0x303070));
    if (change == Change::Clip) {
        list.SetClip({10, 10, 200, 200, true});
    }
    const Vec2 corners[] = {{10, 10}, {60, 10}, {change == Change::Corner ? 36.0f : 35.0f, 50}};
    list.Polygon(corners, change == Change::Colour ? Color::Hex(0xFF8800) : Color::White());
    DrawCommand& label =
        list.Text({change == Change::Place ? 101.0f : 100.0f, 200},
                  change == Change::Letter ? "WHEAL" : text, 40, TextAlign::Center, Color::White());
    if (change == Change::Tint) {
        label.tint.a = 0.99f;
    }
    list.Image({300, 300}, {64, 64}, change == Change::Picture ? "flag/fr" : "flag/en");
    if (change == Change::OneMore) {
        list.Particle({5, 5}, 4, 0, Color::White());
    }
}
} // namespace

TEST(KeptFrame, AFrameIsDrawnOnlyWhenWhatItDrawsChanged) {
    for (const Change change : {Change::Colour, Change::Place, Change::Tint, Change::Clip,
                                Change::Corner, Change::Letter, Change::Picture, Change::OneMore}) {
        SCOPED_TRACE(static_cast<int>(change));
        KeptFrame kept;
        DrawList list;
        Build(list, Change::None);
        EXPECT_FALSE(kept.Unchanged(list)) << "the first frame is always drawn";
        Build(list, Change::None);
        EXPECT_TRUE(kept.Unchanged(list));
        Build(list, change);
        EXPECT_FALSE(kept.Unchanged(list));
        Build(list, change);
        EXPECT_TRUE(kept.Unchanged(list));
        Build(list, Change::None);
        EXPECT_FALSE(kept.Unchanged(list)) << "and back";
    }
}

// The scene's strings change in place or go once a frame is built: the kept frame must
// hold its own characters, or it would compare the new text with itself.
TEST(KeptFrame, TextsAreComparedByTheirCharactersNotWhereTheyLive) {
    KeptFrame kept;
    DrawList list;
    std::string caption = "LEVEL 12";
    Build(list, Change::None, caption);
    EXPECT_FALSE(kept.Unchanged(list));
    caption[7] = '3'; // the same string, rewritten
    Build(list, Change::None, caption);
    EXPECT_FALSE(kept.Unchanged(list));
    const std::string copy = "LEVEL 13"; // the same characters elsewhere
    Build(list, Change::None, copy);
    EXPECT_TRUE(kept.Unchanged(list));
    caption.assign(200, 'W'); // grows past its storage
    Build(list, Change::None, caption);
    EXPECT_FALSE(kept.Unchanged(list));
    const std::string longCopy(200, 'W');
    Build(list, Change::None, longCopy);
    EXPECT_TRUE(kept.Unchanged(list));
}

TEST(KeptFrame, AForgottenFrameIsDrawnAgain) {
    KeptFrame kept;
    DrawList list;
    Build(list, Change::None);
    EXPECT_FALSE(kept.Unchanged(list));
    kept.Forget(); // the window was uncovered
    EXPECT_FALSE(kept.Unchanged(list));
    EXPECT_TRUE(kept.Unchanged(list));
}
