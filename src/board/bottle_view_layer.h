#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "board/bottle_view.h"
#include "board/color_symbols.h"
#include "engine/node.h"

namespace decant {

class BottleController;
class BottlesManager;
class SpoutController;

// Draws the board: the dividing wall and the pipes, the pour streams, then every bottle, the
// ones lifted toward the viewer (a pour's source) last. The board's own nodes (bottles, pipes,
// spouts) draw nothing themselves; this one node draws them all, so their order follows depth
// rather than their places in the pools.
class BottleViewLayer : public engine::Node {
public:
    // Reads the colour symbols (a missing asset leaves the board without them, with a warning).
    BottleViewLayer();

    // The view that drew `bottle` last (null before its first frame).
    const BottleView* ViewOf(const BottleController& bottle) const;

protected:
    void DrawSelf(engine::DrawContext& context) override;

private:
    // The stream's symbols, falling with it.
    void DrawStreamSymbols(const engine::DrawContext& context, const SpoutController& spout,
                           const ColorSymbols& symbols);

    std::unordered_map<uint64_t, BottleView> m_views;  // by bottle node id
    std::vector<const BottleController*> m_order;      // reused every frame
    ColorSymbols m_symbols;
};

// Adds the board's drawing to `board`: the background (first, behind everything), the bottle
// layer and the particle player, and points the board's particle hook at the player. Idempotent.
void InstallBoardDrawing(BottlesManager& board);

}  // namespace decant
