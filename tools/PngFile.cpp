/*
 * Converts between pixels packed as 0xAARRGGBB and the R, G, B, A byte order that the stb
 * functions use, and leaves the PNG coding to them. Write and Read mirror each other, so a change
 * to the channel order in one needs the same change in the other.
 */
#include "tools/PngFile.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
// Private to this file: window-shot builds its own copy of the reader.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <memory>
#include <stb_image.h>
#include <vector>

bool PngFile::Write(const std::filesystem::path& path, int width, int height,
                    const std::uint32_t* pixels) {
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width) *
                                    static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < rgba.size() / 4; ++i) {
        // Shifts make the order independent of the machine's endianness: 0x80FF4000 becomes the
        // bytes FF 40 00 80.
        const std::uint32_t p = pixels[i];
        rgba[i * 4 + 0] = static_cast<unsigned char>(p >> 16);
        rgba[i * 4 + 1] = static_cast<unsigned char>(p >> 8);
        rgba[i * 4 + 2] = static_cast<unsigned char>(p);
        rgba[i * 4 + 3] = static_cast<unsigned char>(p >> 24);
    }
    return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

PngFile::Picture PngFile::Read(const std::filesystem::path& path) {
    Picture picture;
    int channels = 0;
    // Asking for 4 channels gives pictures without alpha an opaque one; the unique_ptr frees stb's
    // buffer on every way out.
    const std::unique_ptr<unsigned char, decltype(&stbi_image_free)> rgba(
        stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 4), stbi_image_free);
    if (rgba == nullptr) {
        return {};
    }
    picture.pixels.resize(static_cast<std::size_t>(picture.width) *
                          static_cast<std::size_t>(picture.height));
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        const unsigned char* p = rgba.get() + i * 4;
        // Widened first, because 255 << 24 does not fit a signed int.
        picture.pixels[i] =
            std::uint32_t{p[3]} << 24 | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
    }
    return picture;
}
