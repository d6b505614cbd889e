/*
 * Keeps a JSON object in memory as the working copy of the settings file. The first access through
 * Values reads the file into the cache held by EngineState, and later calls use that copy until
 * Reload drops it. Getters check the stored type and fall back to the caller's default, while
 * setters and deletions change the copy and then write the whole of it out. A file that cannot be
 * used leaves an empty object, so callers get defaults.
 */
#include "engine/settings.h"

#include <limits>
#include <memory>

#include "engine/engine_state.h"
#include "engine/file_io.h"
#include "engine/json_depth.h"
#include "engine/log.h"
#include "engine/paths.h"

namespace engine {

namespace {

std::filesystem::path SettingsFile() {
    return Paths::DataFolder() / "settings.json";
}

std::unique_ptr<nlohmann::json>& Cache() {
    return EngineState::Get().settings;
}

// Why the settings text cannot be used, or empty when it can.
std::string Refusal(const std::string& text, nlohmann::json& parsed) {
    // Checked on the raw text, before the parser builds anything from it.
    if (JsonNestsDeeperThan(text, Settings::kMaxDepth))
        return "nests deeper than " + std::to_string(Settings::kMaxDepth) + " levels";
    // With exceptions off, malformed text gives a discarded value, which the object check below
    // turns down together with arrays and bare values.
    parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_object())
        return "is not a JSON object";
    return "";
}

// Keeps an unusable file for inspection; the defaults take over.
void KeepAside(const std::string& why) {
    // With an error code, a failed rename ends up in the warning instead of throwing.
    std::error_code ec;
    const std::filesystem::path target = KeptAsideName(SettingsFile());
    std::filesystem::rename(SettingsFile(), target, ec);
    Log::Warning("Settings: " + SettingsFile().string() + " " + why +
                 (ec ? "; cannot keep it aside (" + ec.message() + ")"
                     : "; kept aside as " + target.string()));
}

}  // namespace

nlohmann::json& Settings::Values() {
    auto& cache = Cache();
    if (cache)
        return *cache;
    // The empty object goes in before any reading, so each early return has something to hand out
    // and a failed read is not tried again until Reload.
    cache = std::make_unique<nlohmann::json>(nlohmann::json::object());
    std::error_code ec;
    if (!std::filesystem::exists(SettingsFile(), ec))
        return *cache;
    std::string error;
    auto text = ReadBoundedFile(SettingsFile(), kMaxFileBytes, &error);
    if (!text) {
        if (std::filesystem::is_regular_file(SettingsFile(), ec) &&
            std::filesystem::file_size(SettingsFile(), ec) > kMaxFileBytes) {
            KeepAside("is larger than " + std::to_string(kMaxFileBytes) + " bytes");
        } else {
            Log::Warning("Settings: cannot read " + SettingsFile().string() + " (" + error +
                         "); the defaults are used");
        }
        return *cache;
    }
    nlohmann::json parsed;
    if (std::string why = Refusal(*text, parsed); !why.empty()) {
        KeepAside(why);
    } else {
        *cache = std::move(parsed);
    }
    return *cache;
}

void Settings::Save() {
    std::string error;
    // A failed write is only logged; the new value stays in memory for this run.
    if (!WriteFileAtomically(SettingsFile(), Values().dump(2), &error)) {
        Log::Error("Settings: cannot write " + SettingsFile().string() + ": " + error);
    }
}

int Settings::GetInt(const std::string& key, int defaultValue) {
    auto& v = Values();
    auto it = v.find(key);
    if (it == v.end() || !it->is_number())
        return defaultValue;
    // Converted only when it fits: a cast of 1e300 to int is undefined.
    double value = it->get<double>();
    // The negated range test refuses NaN too. A stored 3000000000 gives the default.
    if (!(value >= double(std::numeric_limits<int>::min()) &&
          value <= double(std::numeric_limits<int>::max())))
        return defaultValue;
    // A stored 2.7 gives 2.
    return it->is_number_float() ? int(value) : it->get<int>();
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
    // Nothing is saved here, and references got from Values earlier are dead afterwards.
    Cache().reset();
}

}  // namespace engine
