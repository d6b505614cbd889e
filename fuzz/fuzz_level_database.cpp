// The level database loader as the game runs it: the asset's text read straight into the records
// and the database's checks. Every input either loads or is refused with an AssetError; anything
// else (a crash, undefined behaviour, another exception) is a finding. The JSON tree reader the
// tools use reads the same text alongside: what the loader accepts it must read to the same
// records, and a syntax error must be refused by both with the same message.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "board/game_content.h"
#include "engine/assets.h"
#include "engine/engine_state.h"
#include "engine/log.h"

namespace {

std::string g_text;

[[noreturn]] void Disagree(const std::string& loader, const std::string& tree) {
    std::fprintf(stderr, "the readers disagree\n  loader: %s\n  tree:   %s\n",
                 loader.substr(0, 400).c_str(), tree.substr(0, 400).c_str());
    std::abort();
}

// The records as text, or the refusal.
std::string TreeOutcome() {
    try {
        auto database = engine::Resources::Load<decant::PuzzleDatabase>("PuzzleDatabase");
        return nlohmann::ordered_json(*database).dump();
    } catch (const engine::AssetError& e) {
        return std::string("error: ") + e.what();
    }
}

bool IsSyntaxError(const std::string& message) {
    return message.find("parse error") != std::string::npos ||
           message.find("number overflow") != std::string::npos;
}

// The tree reader refuses deep text before parsing it; the loader builds nothing of a deep member
// it skips, and finds a syntax error further on.
bool IsDepthRefusal(const std::string& message) {
    return message.find("nests deeper than") != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static engine::EngineState engineState;  // for the whole run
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
        const std::string loaded = nlohmann::ordered_json(database).dump();
        if (const std::string tree = TreeOutcome(); tree != loaded && !IsDepthRefusal(tree))
            Disagree(loaded, tree);
    } catch (const engine::AssetError& e) {
        const std::string refused = std::string("error: ") + e.what();
        if (const std::string tree = TreeOutcome();
            IsSyntaxError(refused) && tree != refused && !IsDepthRefusal(tree))
            Disagree(refused, tree);
    }
    return 0;
}
