#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/color.h"
#include "engine/geometry.h"
#include "engine/math.h"
#include "engine/render.h"
#include "engine/shapes.h"

// The board's pictures, all vector shapes or pixels made in code: the glass bottles of each skin,
// caps, the lock and tap markers, pipes, the dividing wall, question marks, coins, the pour stream
// and the backgrounds. Skins, caps and backgrounds are found by the sprite names of the content
// database ("bottle_slim", "cap_cork", "bg_dusk"); an unknown name draws the default.
//
// Units: the bottle's local space, y up, origin at its centre (the glass spans about 0.9 x 3.2).
namespace decant::art {

// ----- bottles -----

struct BottleArt {
    engine::Polygon outline;  // the outside of the glass; its first edge is the open mouth
    engine::Polygon inner;    // the room the liquid fills: inner bottom at y = -1.5
    engine::GlassStyle glass;
    // The glass's front, made once: a shade inside the bottom, the highlight stripe on the left,
    // a fainter glint on the right, and the rim as an open line (the mouth left out).
    engine::Polygon shade, highlight, glint, rim;
};
// The glass's back (its faint body) above `liquidTop` (world), then what the glass holds, then
// the front. `worldOutline` is the outline in world space.
void DrawGlassBody(class ShapeFiller& filler, const engine::DrawContext& context,
                   std::span<const engine::Vec2> worldOutline, float liquidTop,
                   const BottleArt& art);
void DrawGlassFront(class ShapeFiller& filler, const engine::DrawContext& context,
                    const engine::Affine2& local, const BottleArt& art);
// By the skin's BottleSprite (the glass) and WaterSprite (the liquid's shape).
const BottleArt& BottleArtFor(std::string_view bottleSprite, std::string_view waterSprite = {});
// The skin's picture for the shop: the upright glass holding three layers, in `local` (the
// bottle's own units, centre origin).
void DrawBottleIcon(const engine::DrawContext& context, const engine::Affine2& local,
                    std::string_view bottleSprite, std::string_view waterSprite);

// ----- small parts; `local` is the part's own node transform (centre origin, y up) -----

// The cap that closes a complete bottle, about 0.7 x 0.36 around its centre.
void DrawCap(const engine::DrawContext& context, const engine::Affine2& local,
             std::string_view capSprite);
// A padlock over a locked bottle's body.
void DrawLockMarker(const engine::DrawContext& context, const engine::Affine2& local);
// The tap (a valve with a short spout below a bottle); `frame` 0..3 turns the handle open.
inline constexpr int kTapFrameCount = 4;
void DrawTapMarker(const engine::DrawContext& context, const engine::Affine2& local, int frame);
// The glass pipe of a dividing-wall level, hanging around its centre between the rows.
inline constexpr float kPipeHalfLength = 0.42f;
void DrawPipe(const engine::DrawContext& context, const engine::Affine2& local);
// The dividing wall across the board at world height `y`.
void DrawWall(const engine::DrawContext& context, float y, float xMin, float xMax);
// A light question mark `size` units tall centred on `centre`.
void DrawQuestionMark(const engine::DrawContext& context, const engine::Affine2& local,
                      engine::Vec2 centre, float size, engine::Color color);
void DrawCoin(const engine::DrawContext& context, const engine::Affine2& local, engine::Vec2 centre,
              float radius);
// The pour stream hanging from `top` (world), `height` long, `width` across.
void DrawStream(const engine::DrawContext& context, engine::Vec2 top, float height, float width,
                engine::Color color);

// ----- liquid looks -----

// A liquid band is its flat colour (flat fills are the software renderer's fast path), with a
// shade fading up from its bottom so layers read as liquid, not paint.
inline constexpr engine::Color kLayerShade{0.02f, 0.03f, 0.1f, 0.2f};
inline constexpr float kLayerShadeDepth = 0.16f;  // units, at most a third of the band
// The light line along a surface.
inline constexpr engine::Color kSurfaceGloss{1, 1, 1, 0.28f};
// The faint outline of a bottle that carries a remembered tap (quick taps).
inline constexpr engine::Color kPendingTapOutline{1, 1, 1, 0.5f};
inline constexpr float kPendingTapOutlineWidth = 0.07f;  // units
// A refused bottle under reduced motion: outlined in the refusal's warm red instead of shaken.
inline constexpr engine::Color kRefusalOutline{1, 0.42f, 0.36f, 0.9f};
inline constexpr float kRefusalOutlineWidth = 0.09f;  // units
// The two bottles of a hint's move, in the coins' gold like the hint's hand.
inline constexpr engine::Color kHintOutline{1.0f, 0.78f, 0.24f, 0.95f};
inline constexpr float kHintOutlineWidth = 0.09f;  // units
// Question marks on hidden layers.
inline constexpr engine::Color kQuestionMarkColor{0.93f, 0.94f, 0.97f, 0.92f};

// ----- backgrounds -----

struct BackgroundImage {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0xRRGGBBAA, row-major, top row first
};
// The background of the BgSprite name at `width` x `height` screen pixels: stretched over the
// screen when `sliced` (the database's DrawMode 1), its tile repeated at its own size otherwise.
// The tile scales with `tileScreenHeight` (the screen's height; 0: `height`), so a small
// picture of a tiled background shows the tiles at the board's size.
void RenderBackground(std::string_view bgSprite, bool sliced, int width, int height,
                      BackgroundImage& out, float tileScreenHeight = 0);
// The colour of the middle of a background, for a clear colour behind it.
engine::Color BackgroundBaseColor(std::string_view bgSprite);

}  // namespace decant::art
