#include "board/game_content.h"

#include "board/color_symbols.h"
#include "board/particle_controller.h"
#include "engine/assets.h"
#include "engine/json_stream.h"
#include "engine/log.h"
#include "puzzle/database_validation.h"

namespace decant {

namespace {

template <class T>
T LoadRequired(const std::string& assetName) {
    std::optional<T> value;
    // The database is the one large asset: read straight into its records, without a tree.
    if constexpr (engine::json_stream::JsonRecord<T>)
        value = engine::json_stream::LoadAsset<T>(assetName);
    else
        value = engine::Resources::Load<T>(assetName);
    if (!value) {
        throw engine::AssetError(engine::Resources::DataPath(assetName), "",
                                 "the asset is missing");
    }
    return std::move(*value);
}

}  // namespace

const PuzzleDatabase& GameContent::LevelDatabase() {
    return Instance().m_database;
}

const decant::GameDefine& GameContent::GameDefine() {
    return Instance().m_define;
}

void GameContent::SetLevelDatabase(PuzzleDatabase database) {
    Instance().m_database = std::move(database);
    Instance().m_loaded = true;
}

void GameContent::SetGameDefine(decant::GameDefine define) {
    Instance().m_define = define;
}

PuzzleDatabase GameContent::LoadPuzzleDatabase(const std::string& assetName) {
    auto database = LoadRequired<PuzzleDatabase>(assetName);
    ValidatePuzzleDatabase(database, engine::Resources::DataPath(assetName));
    return database;
}

decant::GameDefine GameContent::LoadGameDefine(const std::string& assetName) {
    auto define = LoadRequired<decant::GameDefine>(assetName);
    ValidateGameDefine(define, engine::Resources::DataPath(assetName));
    return define;
}

void GameContent::Set(ContentAssets assets) {
    m_database = std::move(assets.database);
    m_define = std::move(assets.define);
    m_loaded = true;
}

void GameContent::Load() {
    Instance().LoadAssets();
}

void GameContent::LoadAssets() {
    auto database = LoadPuzzleDatabase();
    auto define = LoadGameDefine();
    // The board reads the effects when it is first built; a broken file must stop the start
    // with its reason instead of surfacing at the first finished bottle.
    (void)LoadParticleDefine();
    (void)LoadColorSymbols();
    m_database = std::move(database);
    m_define = define;
    m_loaded = true;
    engine::Log::Info("GameContent loaded " + std::to_string(m_database.LevelData.size()) +
                      " levels");
}

bool GameContent::IsLoaded() {
    return Instance().m_loaded;
}

}  // namespace decant
