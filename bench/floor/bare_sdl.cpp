// The floor the game's process-level figures are compared with: the least an SDL program can do
// to show a page. It starts SDL the way the game does (headless: no video subsystem, an
// off-screen software renderer; in a window: the software renderer presenting straight to the
// window's surface), makes one texture and draws it every frame.
//
//   decant_floor [--window] [--frames N] [--rate HZ] [--size WxH]
//
// Headless, N frames are drawn as fast as they come (the game's --headless --frames N); in a
// window, a frame is drawn HZ times a second until SDL_QUIT (the game's still window redraws at
// its ambient rate). "frame 1" on stderr marks the first drawing, for the start-up figure.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Options {
    bool window = false;
    long frames = 300;  // 0: until SDL_QUIT
    double rate = 12;
    int width = 540;
    int height = 960;
};

bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--window") {
            options.window = true;
        } else if (arg == "--frames" && hasValue) {
            options.frames = std::strtol(argv[++i], nullptr, 10);
        } else if (arg == "--rate" && hasValue) {
            options.rate = std::strtod(argv[++i], nullptr);
        } else if (arg == "--size" && hasValue) {
            if (std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) != 2)
                return false;
        } else {
            return false;
        }
    }
    return options.frames >= 0 && options.rate > 0 && options.width > 0 && options.height > 0;
}

// A texture with something in it, so the copy is not of a blank.
SDL_Texture* MakeTexture(SDL_Renderer* renderer) {
    constexpr int kSide = 256;
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, kSide, kSide);
    if (!texture)
        return nullptr;
    std::vector<Uint32> pixels(kSide * kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x)
            pixels[y * kSide + x] = 0xFF000000u | Uint32(x) << 16 | Uint32(y) << 8 | 0x80u;
    }
    SDL_UpdateTexture(texture, nullptr, pixels.data(), kSide * 4);
    return texture;
}

int Fail(const char* what) {
    std::fprintf(stderr, "decant_floor: %s: %s\n", what, SDL_GetError());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: decant_floor [--window] [--frames N] [--rate HZ] [--size WxH]\n");
        return 2;
    }
    SDL_Window* window = nullptr;
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (options.window) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            return Fail("SDL_Init");
        window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, 0);
        if (!window)
            return Fail("SDL_CreateWindow");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    } else {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_Init(SDL_INIT_EVENTS) != 0)
            return Fail("SDL_Init");
        target = SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32,
                                                SDL_PIXELFORMAT_ARGB8888);
        if (!target)
            return Fail("SDL_CreateRGBSurfaceWithFormat");
        renderer = SDL_CreateSoftwareRenderer(target);
    }
    if (!renderer)
        return Fail("the renderer");
    SDL_Texture* texture = MakeTexture(renderer);
    if (!texture)
        return Fail("SDL_CreateTexture");

    const Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
    const auto period = static_cast<Uint64>(double(ticksPerSecond) / options.rate);
    Uint64 nextFrame = SDL_GetPerformanceCounter();
    bool running = true;
    for (long frame = 1; running && (options.frames == 0 || frame <= options.frames); ++frame) {
        SDL_SetRenderDrawColor(renderer, 40, 60, 90, 255);
        SDL_RenderClear(renderer);
        const SDL_Rect place{options.width / 4, options.height / 4, 256, 256};
        SDL_RenderCopy(renderer, texture, nullptr, &place);
        SDL_RenderPresent(renderer);
        if (frame == 1)
            std::fprintf(stderr, "frame 1\n");

        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT)
                running = false;
        }
        if (!options.window)
            continue;
        // Asleep in the event wait until the next tick, as a still window should be.
        nextFrame += period;
        for (Uint64 now = SDL_GetPerformanceCounter(); running && now < nextFrame;
             now = SDL_GetPerformanceCounter()) {
            const auto waitMs = static_cast<int>((nextFrame - now) * 1000 / ticksPerSecond);
            if (SDL_WaitEventTimeout(&event, waitMs > 0 ? waitMs : 1) && event.type == SDL_QUIT)
                running = false;
        }
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    if (target)
        SDL_FreeSurface(target);
    if (window)
        SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
