/*
 * Draws the icon from primitives sized as fractions of its side, and recovers transparency from
 * two opaque renderings. Paint adds from back to front: backdrop, disc, joining line, then the
 * tiles with their letters. Unblend works on finished pixels and does not depend on what was
 * drawn.
 */
#include "tools/AppIcon.h"

#include "art/Palette.h"
#include "platform/ArtCanvas.h"
#include "platform/ArtRegistry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
struct Tile {
    const char* letter;
    float degrees;
    bool chosen;
};
// N, O, W around the wheel, NO spelled so far.
constexpr Tile kTiles[] = {{"N", 90, true}, {"O", 210, true}, {"W", 330, false}};

// Subtracting the sine puts 90 degrees at the smaller y: for an icon of size 100, N lands at (50,
// 30) and O near (32.7, 60).
Vec2 OnWheel(Vec2 center, float radius, float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    return {center.x + radius * std::cos(a), center.y - radius * std::sin(a)};
}

void PaintArt(const ArtRegistry& art, DrawList& list, const char* name, Vec2 at, float size) {
    ArtCanvas canvas(list, at, {size, size}, 0, Color::White());
    art.Paint(name, canvas);
}
} // namespace

void AppIcon::Paint(const ArtRegistry& art, DrawList& list, float size) {
    const Vec2 center{size * 0.5f, size * 0.5f};
    // The hicolor theme's square icons keep a small margin inside their box.
    DrawCommand& backdrop =
        list.RoundRect(center, {size * 0.92f, size * 0.92f}, size * 0.2f, Palette::teal);
    backdrop.colorBottom = Palette::indigo;
    PaintArt(art, list, "wheel/disc", center, size * 0.78f);

    const float radius = size * 0.2f;
    const float tile = size * 0.27f;
    // Joins tiles 0 and 1, so the chosen letters must stay first in kTiles. The tiles come later
    // and are painted over its ends.
    list.Line(OnWheel(center, radius, kTiles[0].degrees),
              OnWheel(center, radius, kTiles[1].degrees), size * 0.05f, Palette::accent);
    for (const Tile& t : kTiles) {
        const Vec2 at = OnWheel(center, radius, t.degrees);
        PaintArt(art, list, t.chosen ? "tile/selected" : "tile", at, tile);
        list.Text(at, t.letter, tile * 0.62f, TextAlign::Center,
                  t.chosen ? Palette::paper : Palette::ink);
    }
}

std::vector<std::uint32_t> AppIcon::Unblend(const std::vector<std::uint32_t>& onBlack,
                                            const std::vector<std::uint32_t>& onWhite) {
    // Both inputs need the same length, since onWhite is read at every index of onBlack.
    std::vector<std::uint32_t> out(onBlack.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        int shown = 0;
        int channels[3];
        for (int k = 0; k < 3; ++k) {
            const int black = static_cast<int>(onBlack[i] >> (16 - 8 * k) & 0xFF);
            const int white = static_cast<int>(onWhite[i] >> (16 - 8 * k) & 0xFF);
            shown += white - black;
            channels[k] = black;
        }
        // Over black a channel is c * a, and over white it gains 255 * (1 - a), so alpha is 255
        // minus the mean gain. Channels of 100 and 227 gain 127, giving alpha 128.
        const int alpha = std::clamp(255 - shown / 3, 0, 255);
        std::uint32_t pixel = static_cast<std::uint32_t>(alpha) << 24;
        for (int k = 0; k < 3; ++k) {
            // Dividing by alpha undoes the blend: (100 * 255 + 64) / 128 = 199. Alpha 0 leaves no
            // colour to recover and would divide by zero; rounding can pass 255, hence the cap.
            const int value =
                alpha == 0 ? 0 : std::min(255, (channels[k] * 255 + alpha / 2) / alpha);
            pixel |= static_cast<std::uint32_t>(value) << (16 - 8 * k);
        }
        out[i] = pixel;
    }
    return out;
}
