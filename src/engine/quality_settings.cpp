/*
 * Turns a JSON asset into checked levels and keeps the chosen one's settings as plain values in
 * the engine state. LoadLevels parses, SetLevels stores the list, and SetQualityLevel copies out
 * the settings, so a changed list needs a new selection.
 */
#include "engine/quality_settings.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets.h"

namespace engine {

namespace {

[[noreturn]] void Refuse(const nlohmann::json& json, const std::string& what) {
    throw nlohmann::json::type_error::create(302, what, &json);
}

}  // namespace

void from_json(const nlohmann::json& json, QualityLevel& level) {
    if (!json.is_object())
        Refuse(json, std::string("a quality level is an object, not ") + json.type_name());
    json.at("name").get_to(level.name);
    level.particleDensity = json.value("particleDensity", 1.0f);
    // A share of the particles: a density past 1 or below 0 was once taken without a word.
    if (!(level.particleDensity >= 0 && level.particleDensity <= 1))
        Refuse(json.at("particleDensity"), "particleDensity must be from 0 to 1");
    level.softEdges = json.value("softEdges", true);
    level.particleGlow = json.value("particleGlow", true);
}

namespace {
struct QualityAsset {
    std::vector<QualityLevel> levels;
};
void from_json(const nlohmann::json& json, QualityAsset& asset) {
    const auto& levels = json.at("levels");
    if (!levels.is_array() || levels.empty() || levels.size() > QualitySettings::kMaxLevels) {
        Refuse(levels, "levels must be a list of 1 to " +
                           std::to_string(QualitySettings::kMaxLevels) + " quality levels");
    }
    levels.get_to(asset.levels);
}
}  // namespace

void QualitySettings::LoadLevels() {
    if (auto asset = Resources::Load<QualityAsset>("QualitySettings"))
        SetLevels(std::move(asset->levels));
}

void QualitySettings::SetLevels(std::vector<QualityLevel> levels) {
    // SetQualityLevel needs at least one level: its clamp would otherwise get an upper bound of
    // -1.
    if (levels.empty())
        levels.push_back(QualityLevel{"High"});
    S().levels = std::move(levels);
    SetQualityLevel(int(S().levels.size()) - 1);
}

void QualitySettings::SetQualityLevel(int index) {
    QualityState& q = S();
    // With three levels, index 5 becomes 2 and -1 becomes 0.
    q.current = std::clamp(index, 0, int(q.levels.size()) - 1);
    const QualityLevel& level = q.levels[size_t(q.current)];
    // Levels given straight to SetLevels skipped the JSON check, so the range is enforced here
    // too.
    q.particleDensity = std::clamp(level.particleDensity, 0.0f, 1.0f);
    q.softEdges = level.softEdges;
    q.particleGlow = level.particleGlow;
}

}  // namespace engine
