// The browser build's answers to the page: the game's state and where a widget or a bottle is on
// the canvas, so a browser test can click what a player would click (the clicks come through the
// browser like a player's), and, for measuring, a way to put a given level on the board.
#if defined(__EMSCRIPTEN__)

#include <emscripten.h>

#include <string>

#include "app/play_script.h"
#include "app/state_dump.h"
#include "flow/game_controller.h"
#include "record/record_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widget.h"

namespace {

std::string& Answer() {
    static std::string text;
    return text;
}

const char* Reply(std::string text) {
    Answer() = std::move(text);
    return Answer().c_str();
}

const char* Point(engine::Vec2 point) {
    return Reply("{\"x\":" + std::to_string(point.x) + ",\"y\":" + std::to_string(point.y) + "}");
}

}  // namespace

extern "C" {

// The --dump-state JSON of the running game.
EMSCRIPTEN_KEEPALIVE const char* decant_state_json() {
    return Reply(decant::GameStateJson().dump());
}

// {"x", "y"}: the canvas pixel (origin top-left) at the centre of the widget at `path` below the
// UI canvas ("Start/startBtn"); "null" when it is missing or not shown.
EMSCRIPTEN_KEEPALIVE const char* decant_widget_point(const char* path) {
    engine::Canvas* canvas = engine::Canvas::main();
    auto* widget = canvas ? canvas->FindAs<engine::Widget>(path) : nullptr;
    if (!widget || !widget->activeInHierarchy())
        return Reply("null");
    canvas->RefreshLayout();
    auto toScreen = widget->LocalToScreen();
    if (!toScreen)
        return Reply("null");
    return Point(toScreen->Apply(widget->localRect().Center()));
}

// {"x", "y"}: the canvas pixel of bottle `index`'s body (or its tap); "null" when there is none.
EMSCRIPTEN_KEEPALIVE const char* decant_bottle_point(int index, int tap) {
    engine::Canvas* canvas = engine::Canvas::main();
    if (!canvas)
        return Reply("null");
    std::string error;
    auto point = decant::BottleScreenPoint(*canvas, index, tap != 0, &error);
    return point ? Point(*point) : Reply("null");
}

// Puts ordinary level `index` on the board as if the record had reached it (for measuring a full
// board); ignored before the game scene is up.
EMSCRIPTEN_KEEPALIVE void decant_start_level(int index) {
    if (!decant::GameController::HasInstance() || !decant::RecordManager::HasInstance())
        return;
    decant::RecordManager::RecordData().SetCurLevelIndex(index);
    decant::GameController::Instance().StartLevel(index);
}

}  // extern "C"

#endif
