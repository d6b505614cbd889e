#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/file_bytes.h"

namespace engine {

// A malformed asset: the message names the file, the JSON path and what was expected.
class AssetError : public std::runtime_error {
public:
    AssetError(const std::string& file, const std::string& jsonPath, const std::string& what);
    const std::string& file() const { return m_file; }
    const std::string& jsonPath() const { return m_jsonPath; }

private:
    std::string m_file;
    std::string m_jsonPath;
};

// Data assets by resource name: Resources::Load<T>("AppConfigs") reads
// "<asset folder>/data/AppConfigs.json" into T through nlohmann's from_json.
class Resources {
public:
    // nullopt when the asset does not exist; AssetError when it is not valid JSON or does not fit
    // T.
    template <class T>
    static std::optional<T> Load(const std::string& name) {
        auto json = LoadJson(name);
        if (!json)
            return std::nullopt;
        try {
            return json->template get<T>();
        } catch (const nlohmann::json::exception& e) {
            throw FromJsonError(DataPath(name), e);
        }
    }

    // The parsed JSON of a data asset; nullopt when missing; AssetError when it is not JSON.
    static std::optional<nlohmann::json> LoadJson(const std::string& name);

    // Any file below the asset folder, by relative path ("i18n/en.json"): nullopt when nothing
    // is there; AssetError when what is there is no regular file (a folder, a pipe, a device, a
    // link to nothing) or larger than its kind allows (MaxAssetBytes).
    static std::optional<std::string> ReadText(const std::string& relativePath);
    // The same file for a reader that keeps it (a font): mapped from the asset folder, or held
    // in memory when a platform reader supplies it. The same nullopt and AssetError as ReadText.
    static std::optional<FileBytes> MapBytes(const std::string& relativePath);

    // The most bytes an asset of this kind may hold: far above what the game ships, so only a
    // wrong file (a device, a runaway tool) is refused.
    static std::uintmax_t MaxAssetBytes(const std::string& relativePath);

    // Nesting past this is refused before the text is parsed: no asset nests more than a few
    // levels, and every later copy, comparison or message (`dump`) recurses once per level.
    static constexpr int kMaxJsonDepth = 64;
    // AssetError for `file` when `text` nests deeper than kMaxJsonDepth.
    static void CheckJsonDepth(const std::string& file, std::string_view text);
    // The parsed text, refused (AssetError naming `file`) when too deep or not JSON.
    static nlohmann::json ParseJson(const std::string& file, std::string_view text);

    // How files are read: the platform backend may replace the plain file reader (Android reads
    // from the APK); relative paths below the asset folder.
    using Reader = std::function<std::optional<std::string>(const std::string& relativePath)>;
    static void SetReader(Reader reader);

    static std::string DataPath(const std::string& name) { return "data/" + name + ".json"; }
    // Turns a nlohmann exception (with JSON_DIAGNOSTICS paths) into an AssetError for `file`.
    static AssetError FromJsonError(const std::string& file, const nlohmann::json::exception& e);
};

}  // namespace engine
