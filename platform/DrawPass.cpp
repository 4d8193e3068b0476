#include "platform/DrawPass.h"

#include "platform/ParticleEmitter.h"

#include <cmath>
#include <numbers>

namespace {
// Far more boxed texts than any screen shows.
constexpr std::size_t kMaxFits = 256;

struct Box {
    Vec2 center;
    Vec2 size;
    float rotation; // screen degrees, clockwise
};

// The node's local rectangle of `size` in pixels. Screen y runs down, so a turn that is
// anticlockwise in the world is clockwise on screen.
Box ScreenBox(const Transform2D& world, Vec2 size, const Camera& camera, float ppu) {
    const float sx = std::sqrt(world.a * world.a + world.b * world.b);
    const float sy = sx == 0 ? 0 : std::abs(world.Determinant()) / sx;
    const float degrees =
        sx == 0 ? 0 : -std::atan2(world.b, world.a) * 180.0f / std::numbers::pi_v<float>;
    return {camera.WorldToScreen({world.tx, world.ty}),
            {size.x * sx * ppu, size.y * sy * ppu},
            degrees};
}

bool OffScreen(const Box& box, const Camera& camera) {
    // A generous margin keeps shadows and outlines of edge items.
    const float reach = 0.75f * (box.size.x + box.size.y) + 8;
    return box.center.x + reach < 0 || box.center.y + reach < 0 ||
           box.center.x - reach > camera.screenSize.x || box.center.y - reach > camera.screenSize.y;
}
} // namespace

void DrawPass::Build(const Node& root, const Camera& cam, DrawList& out) {
    camera = &cam;
    list = &out;
    pixelsPerUnit = cam.PixelsPerUnit();
    out.Clear();
    out.SetClip({});
    // Nodes come and go; their old fits are let go now and then, never within a frame.
    if (fits.size() > kMaxFits) {
        fits.clear();
    }
    if (!backdrop.empty()) {
        ArtCanvas canvas(out, cam.screenSize * 0.5f, cam.screenSize, 0, Color::White());
        art.Paint(backdrop, canvas);
    }
    Visit(root, Transform2D{}, Color::White());
    list = nullptr;
    camera = nullptr;
}

void DrawPass::Visit(const Node& node, const Transform2D& parent, Color parentColor) {
    if (!node.active) {
        return;
    }
    const Transform2D world = parent * node.LocalTransform();
    const Color color = node.color * parentColor;
    const ClipRect outerClip = list->Clip();

    if (node.sprite && node.sprite->visible) {
        const Box box = ScreenBox(world, node.sprite->size, *camera, pixelsPerUnit);
        if (node.sprite->image == kClipImage) {
            // The bounding rectangle of the box; clips are axis-aligned.
            const float radians = box.rotation * std::numbers::pi_v<float> / 180.0f;
            const float c = std::abs(std::cos(radians));
            const float s = std::abs(std::sin(radians));
            const float w = box.size.x * c + box.size.y * s;
            const float h = box.size.x * s + box.size.y * c;
            list->SetClip(
                Intersect(outerClip, {box.center.x - w / 2, box.center.y - h / 2, w, h, true}));
        } else if (color.a > 0.002f && box.size.x >= 0.25f && box.size.y >= 0.25f &&
                   !OffScreen(box, *camera)) {
            ArtCanvas canvas(*list, box.center, box.size, box.rotation, color);
            art.Paint(node.sprite->image, canvas);
        }
    }

    if (node.text && node.text->visible && !node.text->text.empty()) {
        const Color textColor = node.text->color * color;
        const Box box =
            ScreenBox(world, {node.text->fontSize, node.text->fontSize}, *camera, pixelsPerUnit);
        if (textColor.a > 0.002f && box.size.y >= 1.0f) {
            std::string_view shown = node.text->text;
            float pixels = box.size.y;
            if (measure != nullptr && node.text->boxWidth > 0) {
                const float boxPixels = node.text->boxWidth * box.size.x / node.text->fontSize;
                Fitted& last = fits[&node];
                const int lines = node.text->maxLines;
                if (last.text != shown || last.pixels != pixels || last.boxPixels != boxPixels ||
                    last.maxLines != lines) {
                    last = {std::string(shown), pixels, boxPixels, lines,
                            TextFit::Fit(shown, pixels, boxPixels, *measure, lines)};
                }
                if (last.fit.text != shown || last.fit.scale != 1) {
                    shown = last.fit.text;
                    pixels *= last.fit.scale;
                }
            }
            DrawCommand& text =
                list->Text(box.center, shown, pixels, node.text->align, Color::White());
            text.tint = textColor;
            text.rotation = box.rotation;
        }
    }

    // An emitter's particles stand where they were emitted, in world units, between the node
    // and its children; each fades with its age.
    if (node.particles) {
        const ParticleEmitter& emitter = *node.particles;
        const Color tint = emitter.startColor * color;
        for (const Particle& particle : emitter.Particles()) {
            const float alpha = emitter.Alpha(particle) * tint.a;
            const float pixels = particle.size * pixelsPerUnit;
            if (alpha > 0.002f && pixels >= 0.5f) {
                list->Particle(camera->WorldToScreen(particle.position), pixels, particle.rotation,
                               tint.WithAlpha(alpha));
            }
        }
    }

    for (const auto& child : node.Children()) {
        Visit(*child, world, color);
    }
    list->SetClip(outerClip);
}
