#pragma once

#include "app/command_line.h"
#include "engine/app.h"
#include "engine/sdl/sdl_backend.h"

namespace engine {
class Canvas;
class Text;
}  // namespace engine

namespace decant {

// A small scene that exercises the engine: level liquid in a turning flask, tweened shapes, a
// button with a synthesised click, English and Chinese text and a scroll view.
class DemoScene {
public:
    DemoScene(engine::App& app, engine::SdlBackend& backend, const CommandLine& options);
    ~DemoScene();

private:
    void BuildWorld();
    void BuildCanvas();

    engine::Canvas* m_canvas = nullptr;
    engine::Text* m_counter = nullptr;
    int m_clicks = 0;
};

}  // namespace decant
