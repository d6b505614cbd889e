/*
 * Builds a JSON snapshot of the running game from the flow, the board, the record and the user
 * interface, and can write it to a file. GameStateJson gathers the data, and WriteStateDump turns
 * it into text and saves it. The ordered JSON type keeps keys in the order they are assigned, so
 * the output layout follows the code. Without a current GameContext the snapshot has just the
 * scene and frame, so readers must not count on the other keys.
 */
#include "app/state_dump.h"

#include "app/game_context.h"

#include "board/bottles_manager.h"
#include "engine/file_io.h"
#include "engine/json_record.h"
#include "engine/scene_loader.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "flow/game_controller.h"
#include "record/record_json.h"
#include "record/record_manager.h"
#include "ui/ui_controller.h"

namespace decant {

namespace {

using Json = nlohmann::ordered_json;

// Having no default lets compiler warnings reveal a state added without a name; an unmatched value
// gives an empty string.
const char* StateName(BottleState state) {
    switch (state) {
        case BottleState::Idle:
            return "Idle";
        case BottleState::PourIn:
            return "PourIn";
        case BottleState::PourViaTap:
            return "PourViaTap";
        case BottleState::MoveTo:
            return "MoveTo";
        case BottleState::PourOut:
            return "PourOut";
        case BottleState::MoveBack:
            return "MoveBack";
    }
    return "";
}

// The first match wins, so "challenge" is reported if both flags are set.
const char* LevelKind() {
    if (GameController::enterChallengeLevel())
        return "challenge";
    if (GameController::enterNormalChallengeLevel())
        return "normal";
    return "ordinary";
}

Json BoardJson() {
    Json board = Json::array();
    for (const BottleController* bottle : BottlesManager::bottleControllers()) {
        Json layers = Json::array();
        for (const WaterLayer& layer : bottle->Layers()) {
            // Each layer is a pair, amount first and colour index second, in the order Layers()
            // yields them.
            layers.push_back(
                Json::array({engine::json_record::FloatForJson(layer.Amount), layer.ColorIndex}));
        }
        board.push_back({{"type", ToString(bottle->bottleType())},
                         {"layers", std::move(layers)},
                         {"state", StateName(bottle->State())}});
    }
    return board;
}

}  // namespace

Json GameStateJson() {
    if (!GameContext::Current()) {
        // Before the game scene (the loading scene): nothing to read, and nothing may be made by
        // asking, or the game scene would find stand-ins in its place.
        Json state;
        state["scene"] = engine::SceneLoader::ActiveScene();
        state["frame"] = engine::Time::frameCount();
        return state;
    }
    Json open = Json::array();
    for (UIPageId id : UIController::OpenPages())
        open.push_back(ToString(id));
    Json state;
    state["scene"] = "Game";
    state["frame"] = engine::Time::frameCount();
    state["timeScale"] = engine::Time::timeScale();
    state["openPages"] = std::move(open);
    state["level"] = {{"index", GameController::LevelIndexOnBoard()}, {"kind", LevelKind()}};
    state["board"] = BoardJson();
    state["moves"] = BottlesManager::MoveOpStack().size();
    // The record arrives as text and is parsed so that it nests as an object instead of one quoted
    // string. Invalid text would make parse throw.
    state["record"] = Json::parse(RecordToJson(RecordManager::RecordData()));
    Json clickable = Json::array();
    // With no canvas the list stays empty, but the key is still written.
    if (engine::Canvas* canvas = UIController::uiCanvas()) {
        for (const engine::ClickablePath& target : engine::ClickablePaths(*canvas))
            clickable.push_back({{"path", target.path}, {"interactable", target.interactable}});
    }
    state["clickable"] = std::move(clickable);
    return state;
}

// Returns false when the file cannot be written; `error` may be null if the reason is not wanted.
bool WriteStateDump(const std::filesystem::path& path, std::string* error) {
    const std::string text = GameStateJson().dump(2) + "\n";
    std::string reason;
    if (engine::WriteFileAtomically(path, text, &reason))
        return true;
    if (error)
        *error = "cannot write the state dump " + path.string() + ": " + reason;
    return false;
}

}  // namespace decant
