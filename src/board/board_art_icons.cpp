// The shop's pictures of the skins, drawn with the board's own glass and liquid.

#include <array>

#include "board/board_art.h"
#include "board/board_art_fill.h"
#include "board/bottle_view_liquid.h"

namespace decant::art {

namespace {

// Three layers of the starter palette, bottom first, filling three of the four units.
constexpr std::array<engine::Color, 3> kIconLayers = {
    engine::Color::Hex("#3D6FE0"), engine::Color::Hex("#F7D038"), engine::Color::Hex("#E8413C")};
// The surface of a full bottle lies a fifth of the glass below its mouth.
constexpr float kFullLine = 1.6f - 0.2f * 3.1f;

}  // namespace

void DrawBottleIcon(const engine::DrawContext& context, const engine::Affine2& local,
                    std::string_view bottleSprite, std::string_view waterSprite) {
    const BottleArt& art = BottleArtFor(bottleSprite, waterSprite);
    thread_local ShapeFiller filler;
    thread_local engine::Polygon inner, outline, band, work;
    thread_local liquid::Scratch scratch;
    inner.resize(art.inner.size());
    for (size_t i = 0; i < art.inner.size(); ++i)
        inner[i] = local.Apply(art.inner[i]);
    outline.resize(art.outline.size());
    for (size_t i = 0; i < art.outline.size(); ++i)
        outline[i] = local.Apply(art.outline[i]);

    // Three units of four, by area: the bands follow the glass's own outline.
    const float fullArea = liquid::AreaBelow(inner, local.Apply({0, kFullLine}).y, scratch);
    const float surface = liquid::LevelForArea(inner, fullArea * 0.75f, scratch);
    const std::array<float, 3> amounts = {1, 1, 1};
    liquid::Bands bands;
    liquid::SplitByArea(inner, surface, amounts, bands, scratch);

    filler.Begin();
    DrawGlassBody(filler, context, outline, surface, art);
    for (int b = 0; b < bands.count; ++b) {
        engine::ClipPolygonToBand(inner, bands.levels[size_t(b)], bands.levels[size_t(b) + 1], band,
                                  work);
        if (band.size() >= 3)
            filler.Add(context, {}, band, kIconLayers[size_t(bands.layer[size_t(b)])], true, false);
    }
    const float gloss = (local.Apply({0, 0.045f}) - local.Apply({0, 0})).Length();
    engine::ClipPolygonToBand(inner, surface - gloss, surface, band, work);
    if (band.size() >= 3)
        filler.Add(context, {}, band, kSurfaceGloss, true, false);
    filler.Submit(context);
    DrawGlassFront(filler, context, local, art);
}

}  // namespace decant::art
