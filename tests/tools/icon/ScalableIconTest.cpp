#include "support/TempDir.h"
#include "tools/PngFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {
const std::filesystem::path kIcons = std::filesystem::path(LW_BINARY_DIR) / "packaging/icons";
constexpr int kSize = 256;
constexpr int kBlock = 16;

// rsvg-convert -w 256 -h 256 SVG -o PNG, started with an argument vector, no shell.
bool Convert(const std::filesystem::path& svg, const std::filesystem::path& png) {
    const std::string size = std::to_string(kSize);
    std::array<std::string, 8> args{LW_RSVG_CONVERT, "-w", size,        "-h", size,
                                    svg.string(),    "-o", png.string()};
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return false;
    }
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A pixel's channels premultiplied by its alpha (as seen over black) and its alpha, 0..255:
// the colour of a transparent pixel counts for nothing.
std::array<double, 4> Channels(std::uint32_t p) {
    const double alpha = static_cast<double>(p >> 24);
    std::array<double, 4> c{};
    for (int k = 0; k < 3; ++k) {
        c[static_cast<std::size_t>(k)] =
            static_cast<double>(p >> (16 - 8 * k) & 0xFF) * alpha / 255;
    }
    c[3] = alpha;
    return c;
}

struct Difference {
    std::array<double, 4> mean{}; // per channel, red green blue alpha, over every pixel
    double coverage = 0;          // the drawn area's relative difference
    double worstBlock = 0;        // the largest mean of a 16 x 16 block, over all channels
    int worstX = 0, worstY = 0;
};

Difference Compare(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    Difference d;
    constexpr int blocks = kSize / kBlock;
    std::vector<double> block(blocks * blocks, 0);
    double coverA = 0, coverB = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const std::size_t i = static_cast<std::size_t>(y * kSize + x);
            const auto ca = Channels(a[i]);
            const auto cb = Channels(b[i]);
            for (std::size_t k = 0; k < 4; ++k) {
                const double off = std::abs(ca[k] - cb[k]);
                d.mean[k] += off;
                block[static_cast<std::size_t>((y / kBlock) * blocks + x / kBlock)] += off;
            }
            coverA += ca[3];
            coverB += cb[3];
        }
    }
    for (double& m : d.mean) {
        m /= kSize * kSize;
    }
    d.coverage = std::abs(coverA - coverB) / std::max(coverA, 1.0);
    for (int k = 0; k < blocks * blocks; ++k) {
        const double mean = block[static_cast<std::size_t>(k)] / (kBlock * kBlock * 4);
        if (mean > d.worstBlock) {
            d.worstBlock = mean;
            d.worstX = k % blocks * kBlock;
            d.worstY = k / blocks * kBlock;
        }
    }
    return d;
}
} // namespace

// The scalable icon drawn by librsvg against the 256 pixel icon the game's renderer drew
// from the same primitives. They differ where anti-aliasing and glyph hinting do, by a
// little spread over every edge; a shape missing, moved or recoloured, a gradient upside
// down or a letter out of place piles its difference into a few blocks of the picture.
TEST(ScalableIcon, DrawnByLibrsvgItLooksLikeTheIconTheRendererDraws) {
    if (!std::filesystem::exists(LW_RSVG_CONVERT)) {
        GTEST_SKIP() << "rsvg-convert is missing (scripts/setup test installs librsvg2-bin)";
    }
    TempDir dir("lw-icon");
    const std::filesystem::path drawn = dir.path / "scalable.png";
    ASSERT_TRUE(Convert(kIcons / "scalable/io.github.letterwheel.svg", drawn));
    const PngFile::Picture svg = PngFile::Read(drawn);
    const PngFile::Picture png = PngFile::Read(kIcons / "256/io.github.letterwheel.png");
    ASSERT_EQ(svg.width, kSize);
    ASSERT_EQ(svg.height, kSize);
    ASSERT_EQ(png.width, kSize);
    ASSERT_EQ(png.height, kSize);

    const Difference d = Compare(svg.pixels, png.pixels);
    std::printf("mean difference r %.3f g %.3f b %.3f a %.3f; coverage %.4f; worst block "
                "%.2f at %d,%d\n",
                d.mean[0], d.mean[1], d.mean[2], d.mean[3], d.coverage, d.worstBlock, d.worstX,
                d.worstY);
    // Measured on Debian 12 (SDL 2.26, librsvg 2.54, DejaVu Sans 2.37): colour 1.30, 1.52,
    // 1.67; alpha 0.09; coverage 0.0004; worst block 10.8, on the W's stems. The colours'
    // floor is SDL's software blend, a little darker than exact (the translucent disc
    // comes out 2 to 3 levels darker), and hinting moves stems by part of a pixel. Broken
    // on purpose, the icon gave: a tile's gradient upside down 3.5 in green, block 18;
    // tiles 2 px too small 3.4 in blue; the W's red and blue swapped block 20; the N 2 px to
    // the right block 26; the connecting line left out block 56; backdrop corners of
    // radius 48 for 51 alpha 1.06; the backdrop 1 px smaller coverage 0.018.
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_LT(d.mean[k], 2.5) << "channel " << k;
    }
    EXPECT_LT(d.mean[3], 0.5) << "alpha";
    EXPECT_LT(d.coverage, 0.002);
    EXPECT_LT(d.worstBlock, 14.0) << "at " << d.worstX << "," << d.worstY;
}
