// The level database loader as the game runs it: the asset's text through the JSON parser, the
// records' readers and the database's checks. Every input either loads or is refused with an
// AssetError; anything else (a crash, undefined behaviour, another exception) is a finding.
#include <cstdint>
#include <optional>
#include <string>

#include "board/game_content.h"
#include "engine/assets.h"
#include "engine/log.h"

namespace {

std::string g_text;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEchoToStderr(false);
    engine::Resources::SetReader(
        [](const std::string&) -> std::optional<std::string> { return g_text; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    g_text.assign(reinterpret_cast<const char*>(data), size);
    try {
        decant::PuzzleDatabase database = decant::GameContent::LoadPuzzleDatabase();
        // What start-up reads of a loaded database.
        (void)database.GetLevel(0);
        (void)database.GetSkinDataByName(database.Skins.front().Name);
    } catch (const engine::AssetError&) {
    }
    return 0;
}
