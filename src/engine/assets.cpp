#include "engine/assets.h"

#include "engine/engine_state.h"
#include "engine/file_io.h"
#include "engine/paths.h"

namespace engine {

namespace {

Resources::Reader& CurrentReader() {
    return EngineState::Get().assetReader;
}

}  // namespace

AssetError::AssetError(const std::string& file, const std::string& jsonPath,
                       const std::string& what)
    : std::runtime_error(file + ": " + (jsonPath.empty() ? "" : jsonPath + ": ") + what),
      m_file(file),
      m_jsonPath(jsonPath) {}

void Resources::SetReader(Reader reader) {
    CurrentReader() = std::move(reader);
}

std::optional<std::string> Resources::ReadText(const std::string& relativePath) {
    if (auto& reader = CurrentReader())
        return reader(relativePath);
    return ReadWholeFile(Paths::AssetFolder() / relativePath);
}

std::optional<nlohmann::json> Resources::LoadJson(const std::string& name) {
    std::string file = DataPath(name);
    auto text = ReadText(file);
    if (!text)
        return std::nullopt;
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& e) {
        // Not only syntax: a number too large for a double is an out_of_range error.
        throw FromJsonError(file, e);
    }
}

AssetError Resources::FromJsonError(const std::string& file, const nlohmann::json::exception& e) {
    // With JSON_DIAGNOSTICS the text reads "[json.exception.type_error.302] (/a/0/b) type must
    // ...".
    std::string what = e.what();
    if (auto close = what.find("] ");
        what.rfind("[json.exception", 0) == 0 && close != std::string::npos) {
        what = what.substr(close + 2);
    }
    std::string path = "/";
    if (what.size() > 2 && what[0] == '(') {
        if (auto end = what.find(") "); end != std::string::npos) {
            path = what.substr(1, end - 1);
            what = what.substr(end + 2);
        }
    }
    return AssetError(file, path, what);
}

}  // namespace engine
