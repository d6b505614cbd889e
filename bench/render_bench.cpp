// One full 1080 x 1920 frame of a board-like scene on the software renderer: the cost of a
// headless frame (screenshots, CI) and an upper bound for phones' GPU paths.
//
//   decant_bench --benchmark_filter=RenderFrame
//   DECANT_BENCH_PNG=/tmp/frame.png decant_bench --benchmark_filter=RenderFrame  (to look at it)

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench_assets.h"
#include "engine/geometry.h"
#include "engine/paths.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/shapes.h"

namespace {

using engine::Color;

// The world scales with kHeight, but the text boxes and icon buttons in DrawFrame sit at fixed
// pixel positions chosen for this size, so changing it means moving those too.
constexpr int kWidth = 1080, kHeight = 1920;

// DrawBottle picks from these with a literal `% 12`, so the number of colours and that modulus
// must change together.
const Color kLiquids[] = {Color::Hex("#E8413C"), Color::Hex("#3D6FE0"), Color::Hex("#F7D038"),
                          Color::Hex("#2FA84F"), Color::Hex("#8E4FC9"), Color::Hex("#F28C28"),
                          Color::Hex("#37C8E0"), Color::Hex("#F06BB4"), Color::Hex("#8B5A2B"),
                          Color::Hex("#B5E04A"), Color::Hex("#9AA0A6"), Color::Hex("#2E3A87")};

// The first three members are set up once before timing and only read while drawing; the polygons
// below are overwritten by every bottle, so nothing in them survives from one DrawBottle call to
// the next.
struct Scene {
    engine::FlaskShape flask;
    engine::Polygon outline, inside;
    // Reused every frame: a frame allocates nothing once these have grown.
    engine::Polygon world, band, scratch;
};

// Paints back to front: glass back, liquid, surface line, glass front. `at` is in world units, and
// `seed` only selects the colours.
void DrawBottle(const engine::DrawContext& world, Scene& scene, engine::Vec2 at, float tilt,
                int seed) {
    engine::Affine2 local = engine::Affine2::TRS(at, tilt, {1, 1});
    engine::DrawGlassBack(world, local, scene.outline);

    // The liquid: the inside of the glass in world space, cut into level bands.
    scene.world.clear();
    // Clipping after the tilt is applied keeps the liquid level; bands cut in the flask's own
    // coordinates would lean with the glass.
    for (engine::Vec2 p : scene.inside)
        scene.world.push_back(local.Apply(p));
    engine::Rect bounds = engine::PolygonBounds(scene.world);
    // Four bands of 0.19 fill 76% of the tilted shape's height. With bounds 2 units high, each
    // band is 0.38 and the surface lies 1.52 above the lowest point.
    float bandHeight = bounds.h * 0.19f;
    for (int i = 0; i < 4; ++i) {
        float y0 = bounds.y + bandHeight * float(i);
        // The lowest band starts one unit further down, so the bottom of the glass lies well
        // inside it and not on the clipping edge.
        engine::ClipPolygonToBand(scene.world, i == 0 ? y0 - 1 : y0, y0 + bandHeight, scene.band,
                                  scene.scratch);
        // 7 shares no factor with 12, so a bottle's four colours differ: seed 1 gives indices 5,
        // 0, 7 and 2.
        const Color& color = kLiquids[(seed * 5 + i * 7) % 12];
        engine::FillPolygon(world, {}, scene.band, color, engine::Edge::SoftSides);
    }
    // A light line on the surface.
    float surface = bounds.y + bandHeight * 4;
    // About 5 pixels thick at DrawFrame's scale; it overlaps the top band, so it must be drawn
    // after it.
    engine::ClipPolygonToBand(scene.world, surface - 0.035f, surface, scene.band, scene.scratch);
    engine::FillPolygon(world, {}, scene.band, Color(1, 1, 1, 0.25f), engine::Edge::SoftSides);

    engine::DrawGlassFront(world, local, scene.outline);
}

void DrawIconButton(engine::SdlRenderer& renderer, engine::Vec2 center, Color color,
                    const char* icon) {
    engine::DrawContext screen{renderer, {}, 1};
    const float radius = 85;
    // A darker disc 6 pixels lower, mostly covered by the next one, leaves a rim showing below the
    // button.
    engine::FillCircle(screen, {}, center + engine::Vec2(0, 6), radius,
                       Color(color.r * 0.7f, color.g * 0.7f, color.b * 0.7f));
    engine::FillCircle(
        screen, {}, center, radius,
        engine::Fill::Vertical(color, Color(color.r * 0.9f, color.g * 0.9f, color.b * 0.9f)));
    engine::TextStyle style;
    style.face = engine::FontFace::Icon;
    style.pixelSize = 80;
    renderer.DrawText(icon, style, {center.x - radius, center.y - radius, 2 * radius, 2 * radius},
                      1);
}

void DrawFrame(engine::SdlRenderer& renderer, Scene& scene) {
    engine::DrawContext screen{renderer, {}, 1};
    renderer.Clear(Color::Black());
    engine::FillRect(screen, {}, {0, 0, kWidth, kHeight},
                     engine::Fill::Vertical(Color::Hex("#2B3F73"), Color::Hex("#0D1330")));

    // The world: 7 units above and below the centre (a camera size of 7), y up.
    const float ppu = kHeight / 14.0f;
    // Maps world (x, y) to pixel (540 + ppu * x, 960 - ppu * y), with ppu about 137.1. The first
    // bottle, at (-3.1, 0.6), lands near (115, 878).
    engine::DrawContext world{renderer, {ppu, 0, 0, -ppu, kWidth / 2.0f, kHeight / 2.0f}, 1};
    for (int i = 0; i < 12; ++i) {
        int row = i / 6, column = i % 6;
        engine::Vec2 at{-3.1f + 1.24f * float(column), row == 0 ? 0.6f : -3.9f};
        // Tilts run from -24 to 25.5 in steps of 4.5 and skip zero, so every bottle has slanted
        // edges to rasterise.
        DrawBottle(world, scene, at, -24.0f + 4.5f * float(i), i);
    }

    engine::TextStyle title;
    title.pixelSize = 72;
    title.shadowColor = Color(0, 0, 0, 0.45f);
    title.shadowOffset = 3;
    renderer.DrawText("Level 128", title, {0, 140, kWidth, 90}, 1);
    engine::TextStyle number = title;
    number.pixelSize = 64;
    number.hAlign = engine::HAlign::Right;
    renderer.DrawText("12,450", number, {600, 40, 420, 80}, 1);
    engine::TextStyle body = title;
    body.pixelSize = 38;
    const char* lines[] = {"Tap a bottle, then another",
                           "倒水到另一个瓶子",
                           "Moves 14",
                           "Best 11",
                           "挑战",
                           "Daily challenge",
                           "Undo 3",
                           "金币 +50"};
    for (int i = 0; i < 8; ++i) {
        float x = float(i % 2) * 540, y = 260 + float(i / 2) * 54;
        renderer.DrawText(lines[i], body, {x, y, 540, 54}, 1);
    }

    // Paired by index with `colors`. These are private use code points, which is why
    // DrawIconButton selects the Icon face.
    const char* icons[] = {"\uF0E2", "\uF021", "\uF067", "\uF04E", "\uF290", "\uF013"};
    const Color colors[] = {Color::Hex("#34C759"), Color::Hex("#34C759"), Color::Hex("#FFB020"),
                            Color::Hex("#FFB020"), Color::Hex("#3D6FE0"), Color::Hex("#8E4FC9")};
    for (int i = 0; i < 6; ++i) {
        DrawIconButton(renderer, {135 + 162 * float(i), 1640}, colors[i], icons[i]);
    }
}

void BM_RenderFrame(benchmark::State& state) {
    engine::Paths::SetAssetFolder(BenchAssetFolder());
    std::string error;
    auto renderer = engine::SdlRenderer::CreateOffscreen(kWidth, kHeight, &error);
    if (!renderer || !renderer->LoadFonts(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Scene scene;
    // Built outside the timed loop, so the frame time excludes making the flask's shape.
    scene.outline = engine::FlaskPath(scene.flask);
    scene.inside = engine::FlaskPath(scene.flask, 0.06f);
    for (auto _ : state) {
        DrawFrame(*renderer, scene);
        SDL_RenderFlush(renderer->native());  // the software renderer draws queued commands here
    }
    // Saved after timing ends. Each repetition overwrites the same file, an empty variable counts
    // as unset, and a failed save is only printed, leaving the measurement valid.
    if (const char* png = std::getenv("DECANT_BENCH_PNG"); png && *png) {
        if (!renderer->SavePng(png, &error))
            std::fprintf(stderr, "%s\n", error.c_str());
    }
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace
