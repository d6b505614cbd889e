// The liquid's drawing state: band colours, band heights, capacity.

#include "board/bottle_controller.h"

#include <cmath>

#include "board/game_content.h"

namespace decant {

void BottleController::UpdateMatColor() {
    const PuzzleDatabase& db = GameContent::LevelDatabase();
    int count = m_value.Layers.size();
    engine::Color surface = db.PaletteColor(TopLayer().ColorIndex);
    for (int i = 0; i < kBandCount; ++i) {
        m_look.bandColors[size_t(i)] = i < count ? LayerColor(i) : surface;
    }
    m_waveColor = surface;
}

void BottleController::UpdateBottleCapacity() {
    switch (m_state) {
        case BottleState::Idle:
        case BottleState::PourIn:
        case BottleState::PourViaTap:
            m_realCapacity = MaxAmount;
            break;
        case BottleState::PourOut:
            // The surface stays at the lip while liquid leaves.
            m_realCapacity = m_value.LayerTotal();
            break;
        case BottleState::MoveTo:
        case BottleState::MoveBack:
            break;  // the running move animates it
    }
}

void BottleController::UpdateColorHeight() {
    float top = m_curTopPivot->position().y;
    float bottom = m_curBottomPivot->position().y;
    float centre = position().y;
    float h = top - bottom;
    float s = m_look.topSpacePercent;
    float f = (1 - s) * h;
    float o = s * h / 2 + (centre - (top + bottom) / 2);
    float height = -f / 2 - o;
    float sum = 0;
    int count = m_value.Layers.size();
    for (int i = 0; i < kBandCount; ++i) {
        if (i < count) {
            sum += m_value.Layers[i].Amount;
            if (m_realCapacity > 0)
                height = f * (sum / m_realCapacity - 0.5f) - o;
        }
        m_look.bandHeights[size_t(i)] = height;
    }
    m_look.waterLevel = height;
    // The wave stays level: counter-rotated, at the surface height.
    float counter = -rotation();
    float radians = counter * engine::kDeg2Rad;
    // From the wave's rest x (0), so the turn does not compound frame after frame.
    float y = m_look.waterLevel;
    m_wave->SetLocalRotation(counter);
    m_wave->SetLocalPosition(
        {-y * std::sin(radians), y * std::cos(radians), m_wave->localPosition().z});
    m_bubbleMaskScaleY = h / 2 + m_look.waterLevel;
}

}  // namespace decant
