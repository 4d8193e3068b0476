/*
 * Looks up an image name and runs its painter on the given canvas. A name that was not added gets
 * a plain grey panel and a size of one by one, so lookups never fail.
 */
#include "platform/ArtRegistry.h"

#include <algorithm>

void ArtRegistry::Add(std::string name, Vec2 naturalSize, Painter painter) {
    // Adding a name again replaces both its size and its painter.
    entries[std::move(name)] = Entry{naturalSize, std::move(painter)};
}

Vec2 ArtRegistry::NaturalSize(const std::string& name) const {
    const auto it = entries.find(name);
    return it == entries.end() ? Vec2{1, 1} : it->second.naturalSize;
}

void ArtRegistry::Paint(const std::string& name, ArtCanvas& canvas) const {
    const auto it = entries.find(name);
    if (it == entries.end()) {
        PaintUnknown(canvas);
        return;
    }
    it->second.painter(canvas);
}

std::vector<std::string> ArtRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : entries) {
        names.push_back(name);
    }
    // The map iterates in no fixed order, so sorting gives a repeatable list.
    std::sort(names.begin(), names.end());
    return names;
}

void ArtRegistry::PaintUnknown(ArtCanvas& canvas) {
    // Mid grey with a darker rim reads on the light and on the dark parts of the screen.
    const float radius = canvas.Short() * 0.25f;
    DrawCommand& panel = canvas.RoundRect(canvas.center, canvas.size, radius, Color::Hex(0xB8BEC8));
    // The rim is 4% of the short side but at least one pixel: 4 at 100 pixels, 1 at 20.
    panel.outline = std::max(1.0f, canvas.Short() * 0.04f);
    panel.outlineColor = Color::Hex(0x6B7280);
}
