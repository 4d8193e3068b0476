// window-shot: the Xvfb tests' eyes. Grabs an X window to a PNG and reads pixels back from
// one, in place of ImageMagick's import and convert.
//   window-shot grab WINDOW FILE.png     the window's contents (WINDOW: an id, as xdotool gives)
//   window-shot pixel FILE.png X Y       prints "r g b"
//   window-shot luma FILE.png X Y HALF   prints "darkest lightest" grey level (Rec. 709 luma)
//                                        in the square of 2 HALF + 1 pixels about X, Y

#include "tools/PngFile.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <stb_image.h>
#include <string>
#include <vector>

namespace {
// Returns 1 so that a caller can print the reason and give the exit code in one statement; main
// keeps 2 for a wrong command line.
int Fail(const std::string& why) {
    std::cerr << "window-shot: " << why << '\n';
    return 1;
}

int Grab(const std::string& windowId, const std::string& file) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return Fail("no X display");
    }
    // Base 0 lets strtoul take decimal and 0x-prefixed ids alike: 31 and 0x1f name the same
    // window.
    const Window window = std::strtoul(windowId.c_str(), nullptr, 0);
    XWindowAttributes attributes{};
    XImage* image = nullptr;
    if (XGetWindowAttributes(display, window, &attributes) != 0) {
        // ZPixmap stores whole pixel values, which is what the masks in the loop below cut apart.
        image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                          static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    }
    if (image == nullptr) {
        XCloseDisplay(display);
        return Fail("cannot read window " + windowId);
    }
    const int w = attributes.width, h = attributes.height;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // A 24-bit TrueColor visual: red, green, blue in the masks' places.
            const unsigned long p = XGetPixel(image, x, y);
            // The shift is the number of zero bits below the mask: a red mask of 0xFF0000 gives
            // 16, so a pixel of 0x14828F gives 0x14. A mask of zero has no set bit to stop at,
            // hence the test for it in the loop. The final 0xFF fits masks eight bits wide.
            const auto channel = [p](unsigned long mask) {
                int shift = 0;
                while (mask != 0 && (mask & 1) == 0) {
                    mask >>= 1;
                    ++shift;
                }
                return static_cast<std::uint32_t>((p >> shift) & 0xFF);
            };
            // Rows run top to bottom without padding, and alpha is set to 255 because the byte
            // above the colour masks is not read.
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                   static_cast<std::size_t>(x)] = 0xFF000000u | channel(image->red_mask) << 16 |
                                                  channel(image->green_mask) << 8 |
                                                  channel(image->blue_mask);
        }
    }
    // The image must live until the loop is done, since the pixel values and the masks both come
    // from it. The vector holds its own copy, so the file can be written after the display is
    // closed.
    XDestroyImage(image);
    XCloseDisplay(display);
    return PngFile::Write(file, w, h, pixels.data()) ? 0 : Fail("cannot write " + file);
}

struct Picture {
    int w = 0, h = 0;
    // The bytes come from stb_image and must go back through its own free function, not delete.
    std::unique_ptr<unsigned char, decltype(&stbi_image_free)> rgb{nullptr, stbi_image_free};
    // A point outside the picture reads the nearest edge pixel: at width 100, x = -3 reads column
    // 0 and x = 100 reads column 99. It needs a loaded picture, because a width or height of 0
    // would leave clamp with its upper bound below its lower one.
    const unsigned char* At(int x, int y) const {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        return rgb.get() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                            static_cast<std::size_t>(x)) *
                               3;
    }
};

bool Load(const std::string& file, Picture& picture) {
    int channels = 0;
    // The last argument makes stb_image deliver three bytes a pixel whatever the file holds, which
    // the stride in At relies on.
    picture.rgb.reset(stbi_load(file.c_str(), &picture.w, &picture.h, &channels, 3));
    return picture.rgb != nullptr;
}

// The weights add up to 1, so the result stays within a byte's range. The cast drops the fraction:
// pure red is 0.2126 * 255 = 54.2, giving 54.
int Luma(const unsigned char* p) {
    return static_cast<int>(0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]);
}
} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "grab") {
        return Grab(args[1], args[2]);
    }
    Picture picture;
    if ((args.size() == 4 && args[0] == "pixel") || (args.size() == 5 && args[0] == "luma")) {
        if (!Load(args[1], picture)) {
            return Fail("cannot read " + args[1]);
        }
        const int x = std::atoi(args[2].c_str()), y = std::atoi(args[3].c_str());
        if (args[0] == "pixel") {
            const unsigned char* p = picture.At(x, y);
            std::cout << int{p[0]} << ' ' << int{p[1]} << ' ' << int{p[2]} << '\n';
            return 0;
        }
        const int half = std::atoi(args[4].c_str());
        // Each starts at the far end of the range, so the first pixel sampled replaces both.
        int darkest = 255, lightest = 0;
        for (int dy = -half; dy <= half; ++dy) {
            for (int dx = -half; dx <= half; ++dx) {
                // Where the square hangs over an edge, At repeats edge pixels that are already in
                // it when X, Y lies in the picture, so the two extremes do not change.
                const int luma = Luma(picture.At(x + dx, y + dy));
                darkest = std::min(darkest, luma);
                lightest = std::max(lightest, luma);
            }
        }
        std::cout << darkest << ' ' << lightest << '\n';
        return 0;
    }
    std::cerr << "Usage: window-shot grab WINDOW FILE.png | pixel FILE.png X Y | "
                 "luma FILE.png X Y HALF\n";
    return 2;
}
