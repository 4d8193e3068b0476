#pragma once

#include "platform/ArtCanvas.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

// Maps a sprite's image name to the painter that draws it, with the picture's natural size
// in world units (what "size the display to the image" means). An unknown name draws a
// neutral rounded panel, so a misspelt image is never invisible.
class ArtRegistry {
public:
    using Painter = std::function<void(ArtCanvas&)>;

    void Add(std::string name, Vec2 naturalSize, Painter painter);
    bool Has(const std::string& name) const { return entries.contains(name); }
    // {1, 1} for an unknown name.
    Vec2 NaturalSize(const std::string& name) const;
    void Paint(const std::string& name, ArtCanvas& canvas) const;
    std::vector<std::string> Names() const;

    // The look of an unknown image.
    static void PaintUnknown(ArtCanvas& canvas);

private:
    struct Entry {
        Vec2 naturalSize;
        Painter painter;
    };
    std::unordered_map<std::string, Entry> entries;
};
