#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "debug/debugger_window.h"
#include "engine/app.h"
#include "engine/paths.h"
#include "engine/quality_settings.h"
#include "engine/sdl/sdl_backend.h"
#include "support/asset_folder.h"
#include "support/engine_fixture.h"

namespace testsupport {

// A headless backend and app loop with the debugger installed: frames run through App::Frame,
// so SDL events pushed here take the real path (backend hook, ImGui, the app's pointer handler).
class DebuggerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Paths::SetAssetFolder(GameAssetFolder());
        std::string error;
        backend =
            engine::SdlBackend::Create({.headless = true, .width = 540, .height = 960}, &error);
        ASSERT_TRUE(backend) << error;
        app = std::make_unique<engine::App>(*backend, engine::App::Config{});
        app->SetPointerHandler([this](const engine::PlatformEvent& event) {
            if (event.kind == engine::PlatformEvent::Kind::PointerDown)
                ++gamePointerDowns;
        });
    }
    void TearDown() override {
        debugger.reset();
        app.reset();
        backend.reset();
        EngineTest::TearDown();
    }

    void MakeDebugger(bool enabled) {
        debugger = std::make_unique<decant::DebuggerWindow>(*backend, enabled);
        debugger->Install(*app);
    }
    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(app->Frame());
    }
    static void PushMouse(Uint32 type, float x, float y) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = int(x);
            event.motion.y = int(y);
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = int(x);
            event.button.y = int(y);
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
        }
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    // A press and release at a screen point, over two frames, then one more to settle.
    void ClickAt(float x, float y) {
        PushMouse(SDL_MOUSEMOTION, x, y);
        PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
        Frames();
        PushMouse(SDL_MOUSEBUTTONUP, x, y);
        Frames();
    }
    // Clicks the widget drawn with this label in the last frame.
    void Click(const std::string& label) {
        auto rect = debugger->WidgetRect(label);
        ASSERT_TRUE(rect) << "no widget \"" << label << "\" in the last frame";
        ClickAt(rect->x + rect->w / 2, rect->y + rect->h / 2);
    }
    static void PushKey(SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        event.key.state = SDL_PRESSED;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    std::unique_ptr<engine::SdlBackend> backend;
    std::unique_ptr<engine::App> app;
    std::unique_ptr<decant::DebuggerWindow> debugger;
    int gamePointerDowns = 0;
};

}  // namespace testsupport
