// The dump's `clipped` and `missing`: every text on screen laid out as the draw pass lays it
// out, with the fonts the window uses.
#include "app/Game.h"
#include "app/ScriptRunner.h"
#include "platform/DrawPass.h"
#include "platform/Node.h"
#include "platform/TextFit.h"
#include "platform/sdl/TtfTextMeasure.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace {
// DejaVu Sans sets lines about 1.16 em apart and its capitals stand 0.73 em.
constexpr float kLineSkip = 1.16f;
constexpr float kCapHeight = 0.73f;
constexpr float kSlack = 0.5f; // a pixel's rounding is no cut

// Walks the node tree depth first and appends to two arrays owned by DumpTexts, which it holds by
// reference and must not outlive.
struct Walk {
    const Camera& camera;
    ITextMeasure& measure;
    nlohmann::json& clipped;
    nlohmann::json& missing;

    // An inactive node hides its whole subtree. `underClip` is passed by value, so a clip image
    // marks its own node and everything below it, but not its siblings.
    void Visit(const Node& node, bool underClip) {
        if (!node.active) {
            return;
        }
        underClip = underClip || (node.sprite && node.sprite->image == DrawPass::kClipImage);
        // The text's colour is multiplied by the node's world colour, so a label under a faded-out
        // parent is skipped although its own alpha is 1.
        if (node.text && node.text->visible && !node.text->text.empty() &&
            (node.text->color * node.WorldColor()).a > 0.002f) {
            Check(node, underClip);
        }
        for (const auto& child : node.Children()) {
            Visit(*child, underClip);
        }
    }

    void Check(const Node& node, bool underClip) {
        const Text& text = *node.text;
        const Transform2D world = node.WorldTransform();
        const float ppu = camera.PixelsPerUnit();
        // `sx` is the length of the transformed x axis, and area divided by it gives the height
        // scale, which holds under rotation: scales 2 and 3 give a determinant of 6, so `sy` is 3.
        // A zero `sx` must not reach the division.
        const float sx = std::sqrt(world.a * world.a + world.b * world.b);
        const float sy = sx == 0 ? 0 : std::abs(world.Determinant()) / sx;
        const float pixels = text.fontSize * sy * ppu;
        if (pixels < 1) {
            return;
        }
        const float box = text.boxWidth * sx * ppu;
        const TextFit::Result fit = TextFit::Fit(text.text, pixels, box, measure, text.maxLines);
        const float size = pixels * fit.scale;
        const Vec2 at = camera.WorldToScreen({world.tx, world.ty});
        const float left = text.align == TextAlign::Left    ? at.x
                           : text.align == TextAlign::Right ? at.x - fit.width
                                                            : at.x - fit.width / 2;
        // Half the height from the first line's capitals to the last baseline. Two lines at size
        // 20 give (23.2 + 14.6) / 2 = 18.9 pixels either side of the centre.
        const float half =
            (kLineSkip * size * static_cast<float>(fit.lines - 1) + kCapHeight * size) / 2;
        // A box width of 0 sets no limit. Text under a clip is still held to its box, but not to
        // the window, since lying outside is normal for scrolled content.
        const bool overBox = box > 0 && (fit.width > box + kSlack || fit.lines > text.maxLines);
        const bool offWindow =
            !underClip && (left < -kSlack || left + fit.width > camera.screenSize.x + kSlack ||
                           at.y - half < -kSlack || at.y + half > camera.screenSize.y + kSlack);
        if (overBox || offWindow) {
            clipped.push_back(text.text);
        }
        // Independent of the test above, so one text can land in both lists.
        if (measure.Missing(text.text)) {
            missing.push_back(text.text);
        }
    }
};
} // namespace

void ScriptRunner::DumpTexts(nlohmann::json& dump) {
    if (!measure) {
        measure = std::make_unique<TtfTextMeasure>();
    }
    nlohmann::json clipped = nlohmann::json::array();
    nlohmann::json missing = nlohmann::json::array();
    Walk walk{game.runtime().camera, *measure, clipped, missing};
    walk.Visit(game.runtime().root, false);
    dump["clipped"] = clipped;
    dump["missing"] = missing;
}
