#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/engine_state.h"

namespace engine {

// One named level of drawing quality: how much the renderer spends on effects.
struct QualityLevel {
    std::string name;
    float particleDensity = 1;  // share of each emitter's bursts and rate that is emitted
    bool softEdges = true;     // filled shapes fade out over a pixel or two instead of cutting hard
    bool particleGlow = true;  // halos around glowing particles
};

// "name" required; the rest optional. Throws nlohmann's exceptions (with their JSON path).
void from_json(const nlohmann::json& json, QualityLevel& level);

// The quality levels, lowest first, and the one in use. Until levels are set there is one, the
// full look, so code that never touches quality draws as it always has. Read on every shape and
// particle: the current values are copied out of the level.
class QualitySettings {
public:
    // The debug console steps through them one by one; more is a wrong file.
    static constexpr size_t kMaxLevels = 16;
    // An empty list keeps the single full level. The current level becomes the highest.
    static void SetLevels(std::vector<QualityLevel> levels);
    static const std::vector<QualityLevel>& Levels() { return S().levels; }
    // The levels of the data asset "QualitySettings" ({"levels": [...]}), when there is one.
    // A malformed asset throws engine::AssetError.
    static void LoadLevels();

    static int GetQualityLevel() { return S().current; }
    // Clamped to the levels there are.
    static void SetQualityLevel(int index);
    static void IncreaseLevel() { SetQualityLevel(S().current + 1); }
    static void DecreaseLevel() { SetQualityLevel(S().current - 1); }
    static const QualityLevel& Current() { return S().levels[size_t(S().current)]; }

    static float particleDensity() { return S().particleDensity; }
    static bool softEdges() { return S().softEdges; }
    static bool particleGlow() { return S().particleGlow; }

private:
    static QualityState& S() { return EngineState::Get().quality; }
};

}  // namespace engine
