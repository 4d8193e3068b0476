#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

class DrawList;

// A primitive SvgFile cannot write; the message names its kind.
struct SvgError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Writes a draw list as a standalone SVG 1.1 document: each primitive becomes SVG elements
// drawn as the SDL renderer draws it (outlines inside the shape, gradients from the box's
// top to its bottom, blurred drop shadows), so the picture scales without a raster in it.
// Numbers have three decimals in the C locale: the same list gives the same bytes anywhere.
class SvgFile {
public:
    // The document for a `width` x `height` pixel list, in those units. Throws SvgError for
    // Image and Particle primitives and for clipped ones.
    static std::string Document(const DrawList& list, float width, float height);
    // False when the file cannot be written; throws as Document.
    static bool Write(const std::filesystem::path& path, const DrawList& list, float width,
                      float height);
};
