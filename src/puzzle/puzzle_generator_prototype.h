#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/math.h"
#include "puzzle/puzzle_generator.h"

namespace decant {

// The early prototype board that the generator was first written for. The game's board does not
// use it; it stays as a small, self-contained reference for the generator's output format.

struct PuzzleData {
    std::vector<std::vector<PrototypeLayer>> bottles;
};

struct PuzzleDatabase1 {
    std::vector<PuzzleData> puzzles;
};

// One prototype bottle: layers from the bottom, drawn as up to four bands of a material.
class WaterBottle {
public:
    static constexpr int kBands = 4;
    static constexpr float kEdgeWidth = 0.05f;

    WaterBottle(std::vector<PrototypeLayer> layers, engine::Vec2 meshSize, engine::Vec2 position);

    const std::vector<PrototypeLayer>& Layers() const { return m_layers; }
    std::vector<PrototypeLayer>& Layers() { return m_layers; }
    engine::Vec2 Position() const { return m_position; }
    // The mesh's width times its height.
    float Capacity() const { return m_meshSize.x * m_meshSize.y; }
    float TotalAmount() const;
    bool IsEmpty() const { return m_layers.empty(); }
    bool IsFull() const { return TotalAmount() >= Capacity(); }
    std::optional<engine::Color> SurfaceColor() const;
    bool IsBusy() const { return m_busy; }
    bool IsReceiving() const { return m_receiving; }

    // Marks this bottle busy and the target receiving; the prototype never moved liquid.
    void MoveWaterTo(WaterBottle& target);

    // The material the bands are drawn with: "_Layer<k>Color", "_Layer<k>Amount", "_EdgeWidth".
    void UpdateMaterial();
    const std::map<std::string, float>& FloatProperties() const { return m_floats; }
    const std::map<std::string, engine::Color>& ColorProperties() const { return m_colors; }

private:
    std::vector<PrototypeLayer> m_layers;
    engine::Vec2 m_meshSize;
    engine::Vec2 m_position;
    bool m_busy = false;
    bool m_receiving = false;
    std::map<std::string, float> m_floats;
    std::map<std::string, engine::Color> m_colors;
};

class PuzzleGame {
public:
    PuzzleGame(engine::Vec2 gameArea, engine::Vec2 bottleMeshSize)
        : m_gameArea(gameArea), m_meshSize(bottleMeshSize) {}

    // Lays out one bottle per entry of the first puzzle across the game area. False when the
    // database holds no puzzle.
    bool Start(const PuzzleDatabase1& database);

    // A touch on bottle `index`: selects it, or tries a pour from the selected bottle into it.
    // Returns true when a pour was started.
    bool Touch(int index);

    const std::vector<WaterBottle>& Bottles() const { return m_bottles; }
    std::optional<int> Selected() const { return m_selected; }

private:
    engine::Vec2 m_gameArea;
    engine::Vec2 m_meshSize;
    std::vector<WaterBottle> m_bottles;
    std::optional<int> m_selected;
};

}  // namespace decant
