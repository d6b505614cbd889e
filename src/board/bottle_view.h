#pragma once

#include <array>

#include "board/board_art_fill.h"
#include "board/bottle_view_liquid.h"
#include "engine/geometry.h"
#include "engine/render.h"

namespace decant {

class BottleController;
struct ColorSymbols;

// Draws one bottle from its controller's state: the glass back, the liquid bands (colours from
// its band colours, the surface at its computed height, each band level in world space), the
// surface wave while liquid moves, bubbles, question marks over hidden layers, the glass front,
// the lock and tap markers and the cap. Keeps its scratch geometry between frames, so drawing
// allocates nothing once warm.
class BottleView {
public:
    BottleView();
    // With `symbols`, every unit of liquid whose colour shows carries its colour's symbol.
    void Draw(const engine::DrawContext& context, const BottleController& bottle,
              const ColorSymbols* symbols = nullptr);

    // The liquid of the last Draw, in world space (tests and effects read it).
    const liquid::Bands& bands() const { return m_bands; }
    const engine::Polygon& worldInner() const { return m_worldInner; }
    const engine::Polygon& worldOutline() const { return m_worldOutline; }

private:
    void ComputeBands(const BottleController& bottle);
    void DrawLiquid(const engine::DrawContext& context, const BottleController& bottle);
    void DrawBubbles(const engine::DrawContext& context, const BottleController& bottle);
    void DrawQuestionMarks(const engine::DrawContext& context, const BottleController& bottle);
    // bottle_view_symbols.cpp
    void DrawSymbols(const engine::DrawContext& context, const BottleController& bottle,
                     const ColorSymbols& symbols);
    void DrawParts(const engine::DrawContext& context, const BottleController& bottle);

    art::ShapeFiller m_filler;
    engine::Polygon m_worldInner, m_worldOutline, m_band, m_wavy;
    liquid::Scratch m_scratch;
    liquid::Bands m_bands;
    std::array<float, liquid::kMaxBands> m_amounts{};
};

}  // namespace decant
