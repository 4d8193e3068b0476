#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Writes and reads PNG files of ARGB8888 pixels (0xAARRGGBB, rows of `width`), the format
// the SDL backends read frames back in.
class PngFile {
public:
    // False when the file cannot be written.
    static bool Write(const std::filesystem::path& path, int width, int height,
                      const std::uint32_t* pixels);

    struct Picture {
        int width = 0, height = 0;
        std::vector<std::uint32_t> pixels; // straight alpha; empty when the file was unreadable
    };
    static Picture Read(const std::filesystem::path& path);
};
