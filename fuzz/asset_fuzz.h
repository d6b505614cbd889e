// The shape every asset target shares: the fuzzer's bytes stand in for the asset file (the asset
// reader answers them for any path), and the loader either accepts them or refuses them with an
// AssetError naming the file. Anything else (a crash, undefined behaviour, another exception, a
// hang) is a finding.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/assets.h"
#include "engine/log.h"

namespace fuzz {

inline std::string& AssetText() {
    static std::string text;
    return text;
}

inline void InstallAssetReader() {
    engine::Log::SetEchoToStderr(false);
    engine::Resources::SetReader(
        [](const std::string&) -> std::optional<std::string> { return AssetText(); });
}

// Runs `load` over the bytes; an AssetError must name `file`.
template <class Load>
int FuzzAsset(const uint8_t* data, size_t size, const std::string& file, Load load) {
    AssetText().assign(reinterpret_cast<const char*>(data), size);
    try {
        load();
    } catch (const engine::AssetError& e) {
        if (e.file() != file)
            std::abort();
    }
    return 0;
}

}  // namespace fuzz
