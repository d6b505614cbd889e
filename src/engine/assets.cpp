/*
 * Reads assets as text or bytes and turns JSON text into parsed values. ReadText and MapBytes
 * first look for a reader in the current engine state and otherwise go to the asset folder, where
 * absence gives nullopt and a failed read throws. LoadJson builds the path, reads the text, then
 * has ParseJson check the depth and parse. Parser exceptions pass through FromJsonError, so
 * callers see AssetError instead.
 */
#include "engine/assets.h"

#include "engine/engine_state.h"
#include "engine/file_io.h"
#include "engine/json_depth.h"
#include "engine/paths.h"

namespace engine {

namespace {

// Returned by reference so that SetReader can assign through it; the reader belongs to the engine
// state, not to the process.
Resources::Reader& CurrentReader() {
    return EngineState::Get().assetReader;
}

// The file below the asset folder through `read` (a bounded read or a mapping): nullopt when
// nothing is there, AssetError when what is there cannot be read.
template <class Read>
auto ReadFromFolder(const std::string& relativePath, Read read)
    -> decltype(read(std::filesystem::path(), 0, nullptr)) {
    const std::filesystem::path path = Paths::AssetFolder() / relativePath;
    std::error_code ec;
    // symlink_status looks at the link itself, so a link to nothing still counts as present and
    // ends in an error, not in nullopt.
    const auto entry = std::filesystem::symlink_status(path, ec);
    if (!std::filesystem::exists(entry))
        return std::nullopt;
    std::string error;
    auto bytes = read(path, Resources::MaxAssetBytes(relativePath), &error);
    if (!bytes) {
        // exists(path) follows the link, unlike the check above, which is how a dangling link is
        // told apart from other failures.
        if (std::filesystem::is_symlink(entry) && !std::filesystem::exists(path, ec))
            error = "it is a symbolic link to nothing";
        throw AssetError(relativePath, "", "cannot be read: " + error);
    }
    return bytes;
}

}  // namespace

// An empty JSON path is left out of the message: "data/a.json: /b/0: text" becomes "data/a.json:
// text".
AssetError::AssetError(const std::string& file, const std::string& jsonPath,
                       const std::string& what)
    : std::runtime_error(file + ": " + (jsonPath.empty() ? "" : jsonPath + ": ") + what),
      m_file(file),
      m_jsonPath(jsonPath) {}

void Resources::SetReader(Reader reader) {
    CurrentReader() = std::move(reader);
}

std::uintmax_t Resources::MaxAssetBytes(const std::string& relativePath) {
    constexpr std::uintmax_t kMiB = 1024 * 1024;
    // The level database is the one large data asset (1.4 MB); the text font is 5 MB.
    struct Kind {
        std::string_view ending;
        std::uintmax_t limit;
    };
    static constexpr Kind kKinds[] = {
        {".json", 64 * kMiB}, {".ttf", 64 * kMiB}, {".ttc", 64 * kMiB}, {".otf", 64 * kMiB}};
    // The match is case-sensitive: "a.ttf" gets 64 MiB, while "a.TTF" falls through to 16 MiB.
    for (const Kind& kind : kKinds) {
        if (relativePath.ends_with(kind.ending))
            return kind.limit;
    }
    return 16 * kMiB;
}

std::optional<std::string> Resources::ReadText(const std::string& relativePath) {
    if (auto& reader = CurrentReader())
        return reader(relativePath);
    return ReadFromFolder(relativePath, ReadBoundedFile);
}

std::optional<FileBytes> Resources::MapBytes(const std::string& relativePath) {
    if (CurrentReader()) {
        auto text = ReadText(relativePath);
        if (!text)
            return std::nullopt;
        return FileBytes::Hold(std::move(*text));
    }
    return ReadFromFolder(relativePath, FileBytes::Map);
}

void Resources::CheckJsonDepth(const std::string& file, std::string_view text) {
    if (JsonNestsDeeperThan(text, kMaxJsonDepth)) {
        throw AssetError(file, "",
                         "nests deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    }
}

nlohmann::json Resources::ParseJson(const std::string& file, std::string_view text) {
    CheckJsonDepth(file, text);
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Not only syntax: a number too large for a double is an out_of_range error.
        throw FromJsonError(file, e);
    }
}

std::optional<nlohmann::json> Resources::LoadJson(const std::string& name) {
    std::string file = DataPath(name);
    auto text = ReadText(file);
    if (!text)
        return std::nullopt;
    return ParseJson(file, *text);
}

AssetError Resources::FromJsonError(const std::string& file, const nlohmann::json::exception& e) {
    // With JSON_DIAGNOSTICS the text reads "[json.exception.type_error.302] (/a/0/b) type must
    // ...".
    std::string what = e.what();
    // Searching backwards from position 0 tests only the start of the text.
    if (auto close = what.find("] ");
        what.rfind("[json.exception", 0) == 0 && close != std::string::npos) {
        what = what.substr(close + 2);
    }
    // Stays the root when the message carries no path. From "(/a/0/b) type must be string", the
    // closing bracket at index 7 gives the path "/a/0/b" and leaves "type must be string".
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
