#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// Persistent key-value settings ("sound", "LastTime"), kept as JSON in "settings.json" in the
// data folder. Every change is written at once, atomically.
class Settings {
public:
    // The file holds a few flat values. A larger or deeper one is not ours: it is kept aside as
    // "settings.json.corrupt" and the defaults take over.
    static constexpr int kMaxDepth = 2;
    static constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;

    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Forgets what was read, so the next access reads the file of the current data folder.
    static void Reload();

private:
    static nlohmann::json& Values();
    static void Save();
};

}  // namespace engine
