// The whole decoding of a record file: byte-order mark, Base64, AES, JSON. An input starting with
// "{" is taken as plain text and enciphered first, so the JSON behind the cipher gets explored
// too; the cipher must give it back unchanged. A record that decodes is then played: saved as the
// record file, the game scene started on it, the start page's button pressed and a second of
// frames run, as a player opening the game would (under the address and undefined-behaviour
// checks, so an overflow or a hang on a loaded value is a finding).
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/game_context.h"
#include "board/game_content.h"
#include "engine/engine_state.h"
#include "engine/file_io.h"
#include "engine/frame.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/ui/input.h"
#include "record/io_helper.h"
#include "record/record_format_error.h"
#include "support/flow_support.h"

namespace {

std::filesystem::path g_data;
// Read once: parsing the database under the sanitizers costs more than a whole start-up.
decant::PuzzleDatabase g_database;
decant::GameDefine g_define;

// Where every engine state of the run reads and writes, and a quiet log.
void ConfigureEngine() {
    engine::Log::SetEchoToStderr(false);
    engine::Paths::SetDataFolder(g_data);
    engine::Paths::SetAssetFolder(DECANT_FUZZ_ASSETS);
}

void PlayRecord(const std::string& fileText) {
    std::error_code ec;
    std::filesystem::remove_all(g_data, ec);
    if (!engine::WriteFileAtomically(g_data / "Save" / "GameData.sav", fileText))
        std::abort();
    // A fresh engine for each input; its end is the engine's whole reset. The run's own state
    // is current again afterwards.
    engine::EngineState::Scope runState(engine::EngineState::Get());
    engine::EngineState engineState;
    ConfigureEngine();
    engine::Time::Reset();  // the stepped clock, at zero
    engine::Random::InitState(12345);
    testsupport::InstallNullServices("en");
    {
        decant::GameContext session({.content = decant::ContentAssets{g_database, g_define}});
        engine::ClickByPath(session.canvas(), "Start/startBtn");
        for (int frame = 0; frame < 60; ++frame)
            engine::StepFrameLogic(1.0 / 60.0);
        session.OnApplicationQuit();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static engine::EngineState runState;  // the decoding's log, and the assets read once
    g_data = std::filesystem::temp_directory_path() /
             ("decant-fuzz-record-" + std::to_string(::getpid()));
    ConfigureEngine();
    g_database = decant::GameContent::LoadPuzzleDatabase();
    g_define = decant::GameContent::LoadGameDefine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using decant::IOHelper;
    std::string input(reinterpret_cast<const char*>(data), size);
    std::string fileText = input;
    if (input.starts_with('{')) {
        fileText = IOHelper::RijndaelEncrypt(input, IOHelper::KEY);
        if (IOHelper::RijndaelDecrypt(fileText, IOHelper::KEY) != input)
            std::abort();
    }
    // The record's limits come from the content: a part of the game for the decoding alone.
    engine::InstanceTable decoding;
    decoding.MakeCurrent();
    auto* content = engine::Scene::Persistent().AddChild<decant::GameContent>();
    content->Set({g_database, g_define});
    auto leaveDecoding = [&] {
        engine::Scene::Persistent().RemoveChild(content);
        decoding.Release();
    };
    try {
        decant::RecordData record = IOHelper::DecodeRecordText(fileText);
        std::string json = IOHelper::SerializeObject(record);
        decant::RecordData again =
            IOHelper::DecodeRecordText(IOHelper::RijndaelEncrypt(json, IOHelper::KEY));
        if (IOHelper::SerializeObject(again) != json)
            std::abort();
    } catch (const decant::RecordFormatError&) {
        leaveDecoding();
        return 0;
    }
    leaveDecoding();
    PlayRecord(fileText);
    return 0;
}
