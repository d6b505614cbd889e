/*
 * Builds a row of prototype bottles from the first puzzle and turns pairs of touches into pours.
 * The first touch selects a source and the second names a target; an accepted pour sets flags on
 * the two bottles, while the source's layers stay as they were. What is drawn comes from maps of
 * material properties that each bottle fills from its layers.
 */
#include "puzzle/puzzle_generator_prototype.h"

namespace decant {

WaterBottle::WaterBottle(std::vector<PrototypeLayer> layers, engine::Vec2 meshSize,
                         engine::Vec2 position)
    : m_layers(std::move(layers)), m_meshSize(meshSize), m_position(position) {
    UpdateMaterial();
}

float WaterBottle::TotalAmount() const {
    float total = 0;
    for (const auto& layer : m_layers)
        total += layer.amount;
    return total;
}

std::optional<engine::Color> WaterBottle::SurfaceColor() const {
    if (m_layers.empty())
        return std::nullopt;
    return m_layers.back().color;
}

void WaterBottle::MoveWaterTo(WaterBottle& target) {
    m_busy = true;
    target.m_receiving = true;
}

// Copies the layers into the property maps; a later change made through Layers() shows there only
// after another call. Every band is written, absent ones as clear with amount 0, so values of a
// removed layer do not linger. Layers past the fourth get no band.
void WaterBottle::UpdateMaterial() {
    for (int k = 0; k < kBands; ++k) {
        const std::string prefix = "_Layer" + std::to_string(k);
        const bool present = k < static_cast<int>(m_layers.size());
        m_colors[prefix + "Color"] = present ? m_layers[k].color : engine::Color::Clear();
        m_floats[prefix + "Amount"] = present ? m_layers[k].amount : 0.0f;
    }
    m_floats["_EdgeWidth"] = kEdgeWidth;
}

bool PuzzleGame::Start(const PuzzleDatabase1& database) {
    m_bottles.clear();
    m_selected.reset();
    if (database.puzzles.empty())
        return false;
    const auto& bottles = database.puzzles.front().bottles;
    const int n = static_cast<int>(bottles.size());
    // The outer bottles stand on the edges of the area, centred on 0: three bottles over a width
    // of 10 get x = -5, 0 and 5.
    for (int i = 0; i < n; ++i) {
        // A lone bottle stands in the middle: the spread below would divide by n - 1 = 0.
        const float x =
            n == 1 ? 0.0f : m_gameArea.x / static_cast<float>(n - 1) * i - m_gameArea.x / 2;
        m_bottles.emplace_back(bottles[i], m_meshSize, engine::Vec2{x, 0});
    }
    return true;
}

bool PuzzleGame::Touch(int index) {
    if (index < 0 || index >= static_cast<int>(m_bottles.size()))
        return false;
    if (!m_selected) {
        m_selected = index;
        return false;
    }
    const int source = *m_selected;
    // Cleared before the checks, so a refused pour or a second touch on the same bottle also ends
    // the selection.
    m_selected.reset();
    if (source == index)
        return false;
    WaterBottle& from = m_bottles[source];
    WaterBottle& to = m_bottles[index];
    if (from.IsEmpty())
        return false;
    const bool matches = !to.IsEmpty() && to.SurfaceColor() == from.SurfaceColor() && !to.IsFull();
    if (!to.IsEmpty() && !matches)
        return false;
    // The new layer gives the target the source's surface colour with no amount yet. The source
    // was found non-empty above, so its surface colour has a value.
    if (to.IsEmpty())
        to.Layers().push_back({0, *from.SurfaceColor()});
    from.MoveWaterTo(to);
    return true;
}

}  // namespace decant
