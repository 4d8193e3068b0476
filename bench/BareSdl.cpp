// The least an SDL2 program does to show what the game shows: the mark the lean bench holds
// the game's start and memory against. It opens the window the game opens (1080 x 1920,
// OpenGL, the same hints and flags), presents once and reports that frame the way the game
// does ("first frame at NS" on the monotonic clock). With --rects FILE (lines of
// "x y w h") it then makes a texture for each rectangle and draws them all, one copy each,
// for --frames frames.
#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {
unsigned long long Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<unsigned long long>(t.tv_sec) * 1000000000ull +
           static_cast<unsigned long long>(t.tv_nsec);
}

std::vector<SDL_Rect> ReadRects(const char* path) {
    std::vector<SDL_Rect> rects;
    FILE* in = std::fopen(path, "r");
    if (in == nullptr) {
        return rects;
    }
    SDL_Rect r{};
    while (std::fscanf(in, "%d %d %d %d", &r.x, &r.y, &r.w, &r.h) == 4) {
        if (r.w > 0 && r.h > 0) {
            rects.push_back(r);
        }
    }
    std::fclose(in);
    return rects;
}
} // namespace

int main(int argc, char** argv) {
    int frames = 1;
    const char* rectsPath = nullptr;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--frames") == 0) {
            frames = std::max(1, std::atoi(argv[i + 1]));
        } else if (std::strcmp(argv[i], "--rects") == 0) {
            rectsPath = argv[i + 1];
        }
    }
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare-sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_Window* window = SDL_CreateWindow(
        "bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1080, 1920,
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer =
        window != nullptr
            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
            : nullptr;
    if (renderer == nullptr) {
        std::fprintf(stderr, "bare-sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_ShowWindow(window);
    SDL_SetRenderDrawColor(renderer, 40, 30, 90, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    std::printf("first frame at %llu\n", Now());
    std::fflush(stdout);

    const std::vector<SDL_Rect> rects =
        rectsPath != nullptr ? ReadRects(rectsPath) : std::vector<SDL_Rect>{};
    std::vector<SDL_Texture*> textures;
    for (const SDL_Rect& r : rects) {
        SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_STATIC, r.w, r.h);
        std::vector<Uint32> pixels(static_cast<std::size_t>(r.w) * static_cast<std::size_t>(r.h),
                                   0xC0FFFFFFu - static_cast<Uint32>(textures.size()) * 997u);
        SDL_UpdateTexture(texture, nullptr, pixels.data(), r.w * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        textures.push_back(texture);
    }
    for (int frame = 1; frame < frames; ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        SDL_RenderClear(renderer);
        for (std::size_t i = 0; i < rects.size(); ++i) {
            SDL_RenderCopy(renderer, textures[i], nullptr, &rects[i]);
        }
        SDL_RenderPresent(renderer);
    }
    for (SDL_Texture* texture : textures) {
        SDL_DestroyTexture(texture);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
