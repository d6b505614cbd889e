#include "engine/settings.h"

#include <optional>

#include "engine/file_io.h"
#include "engine/log.h"
#include "engine/paths.h"

namespace engine {

namespace {

std::filesystem::path SettingsFile() {
    return Paths::DataFolder() / "settings.json";
}

std::optional<nlohmann::json>& Cache() {
    static std::optional<nlohmann::json> cache;
    return cache;
}

}  // namespace

nlohmann::json& Settings::Values() {
    auto& cache = Cache();
    if (!cache) {
        cache = nlohmann::json::object();
        if (auto text = ReadWholeFile(SettingsFile())) {
            auto parsed = nlohmann::json::parse(*text, nullptr, false);
            if (parsed.is_object()) {
                cache = std::move(parsed);
            } else {
                // Keep the unreadable file for inspection; the defaults take over.
                std::error_code ec;
                std::filesystem::rename(SettingsFile(), SettingsFile().string() + ".corrupt", ec);
                Log::Warning("Settings: " + SettingsFile().string() +
                             " is not a JSON object; kept aside");
            }
        }
    }
    return *cache;
}

void Settings::Save() {
    if (!WriteFileAtomically(SettingsFile(), Values().dump(2))) {
        Log::Error("Settings: cannot write " + SettingsFile().string());
    }
}

int Settings::GetInt(const std::string& key, int defaultValue) {
    auto& v = Values();
    auto it = v.find(key);
    return it != v.end() && it->is_number() ? it->get<int>() : defaultValue;
}

void Settings::SetInt(const std::string& key, int value) {
    Values()[key] = value;
    Save();
}

float Settings::GetFloat(const std::string& key, float defaultValue) {
    auto& v = Values();
    auto it = v.find(key);
    return it != v.end() && it->is_number() ? it->get<float>() : defaultValue;
}

void Settings::SetFloat(const std::string& key, float value) {
    Values()[key] = value;
    Save();
}

std::string Settings::GetString(const std::string& key, const std::string& defaultValue) {
    auto& v = Values();
    auto it = v.find(key);
    return it != v.end() && it->is_string() ? it->get<std::string>() : defaultValue;
}

void Settings::SetString(const std::string& key, const std::string& value) {
    Values()[key] = value;
    Save();
}

bool Settings::HasKey(const std::string& key) {
    return Values().contains(key);
}

void Settings::DeleteKey(const std::string& key) {
    Values().erase(key);
    Save();
}

void Settings::DeleteAll() {
    Values() = nlohmann::json::object();
    Save();
}

void Settings::Reload() {
    Cache().reset();
}

}  // namespace engine
