#include "engine/quality_settings.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/assets.h"

namespace engine {

void from_json(const nlohmann::json& json, QualityLevel& level) {
    json.at("name").get_to(level.name);
    level.particleDensity = json.value("particleDensity", 1.0f);
    level.softEdges = json.value("softEdges", true);
    level.particleGlow = json.value("particleGlow", true);
}

namespace {
struct QualityAsset {
    std::vector<QualityLevel> levels;
};
void from_json(const nlohmann::json& json, QualityAsset& asset) {
    json.at("levels").get_to(asset.levels);
}
}  // namespace

void QualitySettings::LoadLevels() {
    if (auto asset = Resources::Load<QualityAsset>("QualitySettings"))
        SetLevels(std::move(asset->levels));
}

void QualitySettings::SetLevels(std::vector<QualityLevel> levels) {
    if (levels.empty())
        levels.push_back(QualityLevel{"High"});
    S().levels = std::move(levels);
    SetQualityLevel(int(S().levels.size()) - 1);
}

void QualitySettings::SetQualityLevel(int index) {
    QualityState& q = S();
    q.current = std::clamp(index, 0, int(q.levels.size()) - 1);
    const QualityLevel& level = q.levels[size_t(q.current)];
    q.particleDensity = std::clamp(level.particleDensity, 0.0f, 1.0f);
    q.softEdges = level.softEdges;
    q.particleGlow = level.particleGlow;
}

}  // namespace engine
