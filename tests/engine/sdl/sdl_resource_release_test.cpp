// What the renderer frees when asked to let go of what only its caches hold, and the backend's
// hook that sees SDL events before the game does.
#include <SDL.h>

#include "engine/sdl/screenshot.h"
#include "engine/sdl/sdl_backend.h"
#include "renderer_fixture.h"
#include "support/error_log_guard.h"
#include "support/temp_dir.h"

namespace {

using rendertest::OffscreenTest;

TEST_F(OffscreenTest, ReleasingUnusedResourcesKeepsPicturesInUseAndDropsTexts) {
    testsupport::TempDir assets;
    // Each image is 4 x 2 pixels at 4 bytes a pixel, which gives the 32 bytes expected for the one
    // released texture.
    for (const char* name : {"kept", "dropped"}) {
        engine::PixelImage image{4, 2, std::vector<uint32_t>(8, 0x2FA84FFF)};
        ASSERT_TRUE(
            engine::SavePng(image, assets.path() / "sprites" / (std::string(name) + ".png")));
    }
    engine::Paths::SetAssetFolder(assets.path());
    engine::TextureRef kept = renderer->LoadTexture("sprites/kept.png");
    // The returned reference dies with this statement, so from here only the renderer's cache
    // holds this texture, while `kept` still holds the other.
    ASSERT_TRUE(renderer->LoadTexture("sprites/dropped.png"));
    testsupport::ExpectErrorLog("sprites/missing.png");
    EXPECT_FALSE(renderer->LoadTexture("sprites/missing.png"));
    // Text needs the game's fonts, and the temporary folder holds only the two pictures.
    engine::Paths::SetAssetFolder(testsupport::GameAssetFolder());
    engine::TextStyle style;
    style.pixelSize = 20;
    renderer->DrawText("hello", style, {0, 0, 200, 40}, 1);
    ASSERT_EQ(renderer->textCache().size(), 1u);

    const auto released = renderer->ReleaseUnusedResources();
    EXPECT_EQ(released.textures, 1);
    EXPECT_EQ(released.textureBytes, 4u * 2 * 4);
    EXPECT_EQ(released.texts, 1);
    EXPECT_GT(released.textBytes, 0u);
    EXPECT_EQ(renderer->textCache().size(), 0u);
    // What is still held is the same texture; the missing one stays reported once.
    EXPECT_EQ(renderer->LoadTexture("sprites/kept.png"), kept);
    // The failed load must be remembered through the release: a second attempt on disk would log
    // again and make the count 2.
    EXPECT_FALSE(renderer->LoadTexture("sprites/missing.png"));
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    // Nothing left to free.
    EXPECT_EQ(renderer->ReleaseUnusedResources().textures, 0);
}

class SdlBackendHookTest : public testsupport::EngineTest {};

TEST_F(SdlBackendHookTest, TheHookSeesEventsFirstAndKeepsTheOnesItTakes) {
    engine::Paths::SetAssetFolder(testsupport::GameAssetFolder());
    std::string error;
    auto backend = engine::SdlBackend::Create({.headless = true}, &error);
    ASSERT_TRUE(backend) << error;
    int seen = 0;
    // Returning true takes the event, so PollEvent does not report it; false lets it through.
    backend->SetEventHook([&](const SDL_Event& event) {
        ++seen;
        return event.type == SDL_MOUSEBUTTONDOWN && event.button.x < 100;  // the left strip
    });
    auto press = [](int x) {
        SDL_Event event{};
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = 10;
        SDL_PushEvent(&event);
    };
    press(50);
    press(300);
    engine::PlatformEvent event;
    // One call passes over the press at 50, which the hook takes, and reports the one at 300. The
    // hook has then run twice, once for each press.
    ASSERT_TRUE(backend->PollEvent(event));
    EXPECT_EQ(event.kind, engine::PlatformEvent::Kind::PointerDown);
    EXPECT_FLOAT_EQ(event.point.x, 300);
    EXPECT_FALSE(backend->PollEvent(event));
    EXPECT_EQ(seen, 2);

    // An empty function removes the hook, so a press in the left strip now reaches the caller.
    backend->SetEventHook({});
    press(50);
    EXPECT_TRUE(backend->PollEvent(event));
}

}  // namespace
