#pragma once

#include "board/color_symbols.h"
#include "engine/color.h"
#include "engine/math.h"
#include "engine/render.h"

namespace decant::art {

// Draws `symbol` centred at `centre` (world), `size` units across, upright whatever the bottle's
// tilt (the liquid stays level too). Plain vector shapes, each a few triangles.
void DrawColorSymbol(const engine::DrawContext& context, ColorSymbol symbol, engine::Vec2 centre,
                     float size, engine::Color ink);

// The symbol's colour on liquid of `color`: the colour darkened on a light liquid, lightened on
// a dark one, so the shape stands out by lightness as well as hue (and so in greyscale).
engine::Color SymbolInk(engine::Color color);

}  // namespace decant::art
