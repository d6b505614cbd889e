#pragma once

#include <string>

#include "engine/singleton.h"
#include "puzzle/game_define.h"
#include "puzzle/puzzle_database.h"

namespace decant {

// The two assets the content holds, read ahead of the game (the loading scene's worker, a test
// that reads them once).
struct ContentAssets {
    PuzzleDatabase database;
    decant::GameDefine define;
};

// Holds the one loaded level database and tuning record for the run. The flow's
// GameController::LevelDatabase() / GameDefine() forward here; the record reads the limits and
// starter names from here (it may include board/, not flow/). Before anything is loaded or set,
// both are default-constructed.
class GameContent : public engine::Singleton<GameContent> {
public:
    static const PuzzleDatabase& LevelDatabase();
    static const decant::GameDefine& GameDefine();
    static void SetLevelDatabase(PuzzleDatabase database);
    static void SetGameDefine(decant::GameDefine define);

    // This object's own: takes content read ahead, or loads it (as Load()).
    void Set(ContentAssets assets);
    void LoadAssets();

    // Loads both assets ("PuzzleDatabase", "GameDefine") through engine::Resources, the database
    // straight into its records (engine/json_stream.h), the tuning record as a JSON tree. Throws
    // engine::AssetError when one is missing, malformed or breaks the database's invariants; on a
    // throw nothing held changes.
    static void Load();
    static PuzzleDatabase LoadPuzzleDatabase(const std::string& assetName = "PuzzleDatabase");
    static decant::GameDefine LoadGameDefine(const std::string& assetName = "GameDefine");

    // Whether Load() or the setters have supplied the content.
    static bool IsLoaded();

private:
    PuzzleDatabase m_database;
    decant::GameDefine m_define;
    bool m_loaded = false;
};

}  // namespace decant
