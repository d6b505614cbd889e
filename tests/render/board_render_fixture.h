#pragma once

// A board with its drawing, a camera and an off-screen software renderer: frames drawn the way
// the app draws the world, read back as pixels or written as PNGs.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "board/bottle_view_layer.h"
#include "board/camera_controller.h"
#include "board/game_content.h"
#include "engine/camera.h"
#include "engine/scene.h"
#include "engine/sdl/sdl_renderer.h"
#include "support/board_fixture.h"

namespace testsupport {

class BoardRenderTest : public BoardTest {
protected:
    void SetUpScreen(int width, int height) {
        camera = engine::Scene::World().AddChild<engine::Camera>("Main Camera");
        camera->SetScreenSize({float(width), float(height)});
        camera->SetSiblingIndex(0);
        engine::Camera::SetMain(camera);
        decant::InstallBoardDrawing(*board);
        std::string error;
        renderer = engine::SdlRenderer::CreateOffscreen(width, height, &error);
        ASSERT_TRUE(renderer) << error;
    }
    void SetUp() override {
        BoardTest::SetUp();
        SetUpScreen(720, 1280);
    }
    void TearDown() override {
        BoardTest::TearDown();
        renderer.reset();
    }

    // One frame of the world, as the app draws it.
    engine::PixelImage Draw() {
        renderer->Clear(engine::Color::Black());
        camera->SetScreenSize(renderer->OutputSize());
        engine::DrawContext world{*renderer, camera->WorldToDrawMatrix()};
        engine::Scene::World().DrawTree(world);
        std::string error;
        auto image = renderer->ReadPixels(&error);
        EXPECT_TRUE(image) << error;
        return image ? *image : engine::PixelImage{};
    }

    // The pixel under a world point (clamped to the image).
    engine::Color PixelAt(const engine::PixelImage& image, engine::Vec2 world) const {
        engine::Vec2 p = camera->WorldToDrawMatrix().Apply(world);
        int x = std::clamp(int(p.x), 0, image.width - 1);
        int y = std::clamp(int(p.y), 0, image.height - 1);
        uint32_t px = image.At(x, y);
        return {engine::PixelImage::Red(px) / 255.0f, engine::PixelImage::Green(px) / 255.0f,
                engine::PixelImage::Blue(px) / 255.0f, 1};
    }

    // Where screenshots for people go: DECANT_SCREENSHOT_DIR (the docs folder when refreshing
    // them), else the test's working folder.
    static std::filesystem::path ScreenshotPath(const std::string& name) {
        const char* dir = std::getenv("DECANT_SCREENSHOT_DIR");
        std::filesystem::path base = dir && *dir ? dir : "screenshots";
        return base / name;
    }
    void SaveScreenshot(const std::string& name) {
        Draw();
        std::string error;
        EXPECT_TRUE(renderer->SavePng(ScreenshotPath(name), &error)) << error;
    }

    engine::Camera* camera = nullptr;
    std::unique_ptr<engine::SdlRenderer> renderer;
};

}  // namespace testsupport
