// The board frame's floor: every pixel of a frame written once, into the same kind of surface the
// off-screen software renderer draws into (32-bit ARGB), at the sizes BM_BoardFrame draws. A
// frame that does less than this cannot be drawn; scripts/bench.py prints the board against it.
#include <SDL.h>
#include <benchmark/benchmark.h>

namespace {

void BM_FloorEveryPixel(benchmark::State& state) {
    const auto width = static_cast<int>(state.range(0));
    const auto height = static_cast<int>(state.range(1));
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    Uint32 shade = 0xFF102030u;
    for (auto _ : state) {
        // A new colour each frame, so no write is of what is already there.
        ++shade;
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                                  y * surface->pitch);
            for (int x = 0; x < width; ++x)
                row[x] = shade;
        }
        benchmark::DoNotOptimize(surface->pixels);
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(surface);
}

}  // namespace

BENCHMARK(BM_FloorEveryPixel)
    ->Args({1080, 1920})
    ->Args({1440, 3200})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);
