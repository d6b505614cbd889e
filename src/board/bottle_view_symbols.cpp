// The colour-symbols option's part of a bottle's drawing: one symbol on each unit of liquid,
// riding the liquid as it moves, none on a layer whose colour is hidden.
#include <algorithm>
#include <cmath>

#include "board/bottle_controller.h"
#include "board/bottle_view.h"
#include "board/color_symbol_art.h"
#include "board/color_symbols.h"
#include "board/game_content.h"

namespace decant {

namespace {

constexpr float kSymbolSize = 0.44f * BottleController::kTemplateScale;  // units across
// A layer this thin (the first or last moment of a pour) carries no symbol yet, or no longer.
constexpr float kLeastAmount = 0.3f;
constexpr float kCentreProbe = 0.01f;  // half the height of the slice that finds a level's middle

}  // namespace

void BottleView::DrawSymbols(const engine::DrawContext& context, const BottleController& bottle,
                             const ColorSymbols& symbols) {
    if (m_bands.count == 0 || m_bands.area <= 0)
        return;
    const LayerList& layers = bottle.Layers();
    float total = 0;
    for (int i = 0; i < layers.size(); ++i)
        total += std::max(0.0f, layers[i].Amount);
    if (total <= 0)
        return;
    const PuzzleDatabase& db = GameContent::LevelDatabase();
    float below = 0;
    for (int i = 0; i < layers.size(); ++i) {
        const float amount = std::max(0.0f, layers[i].Amount);
        const float start = below;
        below += amount;
        const auto symbol = symbols.Of(layers[i].ColorIndex);
        if (amount < kLeastAmount || bottle.IsLayerHidden(i) || !symbol)
            continue;
        const engine::Color ink = art::SymbolInk(db.PaletteColor(layers[i].ColorIndex));
        // As many symbols as whole units, spread evenly over the layer while it grows or shrinks.
        const int count = std::max(1, int(std::lround(amount)));
        for (int k = 0; k < count; ++k) {
            const float share = (start + (float(k) + 0.5f) * amount / float(count)) / total;
            const float y = liquid::LevelForArea(m_worldInner, m_bands.area * share, m_scratch);
            // The middle of the liquid at that height, wherever the tilt puts it.
            engine::ClipPolygonToBand(m_worldInner, y - kCentreProbe, y + kCentreProbe, m_band,
                                      m_scratch.work);
            if (m_band.size() < 3)
                continue;
            const engine::Rect across = engine::PolygonBounds(m_band);
            art::DrawColorSymbol(context, *symbol, {across.x + across.w / 2, y}, kSymbolSize, ink);
        }
    }
}

}  // namespace decant
