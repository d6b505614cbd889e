#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widget.h"
#include "support/engine_fixture.h"
#include "support/recording_renderer.h"

namespace uitest {

// The recording renderer, also noting every SetClip and the clip each draw call was made under.
class ClipRecordingRenderer : public testsupport::RecordingRenderer {
public:
    using RecordingRenderer::RecordingRenderer;

    void SetClip(std::optional<engine::Rect> rect) override {
        clipCalls.push_back(rect);
        RecordingRenderer::SetClip(rect);
    }
    void DrawGeometry(std::span<const engine::Vertex> vertices, std::span<const int> indices,
                      const engine::Texture* texture) override {
        geometryClips.push_back(Clip());
        RecordingRenderer::DrawGeometry(vertices, indices, texture);
    }
    void DrawText(std::string_view utf8, const engine::TextStyle& style, const engine::Rect& rect,
                  float alpha) override {
        textClips.push_back(Clip());
        RecordingRenderer::DrawText(utf8, style, rect, alpha);
    }
    void Reset() {
        geometry.clear();
        texts.clear();
        clipCalls.clear();
        geometryClips.clear();
        textClips.clear();
    }

    std::vector<std::optional<engine::Rect>> clipCalls;
    std::vector<std::optional<engine::Rect>> geometryClips;
    std::vector<std::optional<engine::Rect>> textClips;
};

// Screen bounds of every vertex of one recorded call.
inline engine::Rect Bounds(const testsupport::RecordingRenderer::GeometryCall& call) {
    engine::Vec2 lo = call.vertices.at(0).position, hi = lo;
    for (auto& v : call.vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// A live canvas in the scene's canvas root, at a given window size.
class UiTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas = engine::Scene::Canvas().AddChild<engine::Canvas>();
        canvas->SetScreenSize({540, 960});
    }

    // A page: a stretched widget under the canvas, as the page controller makes them.
    engine::Widget* AddPage(const std::string& name) {
        auto* page = canvas->AddChild<engine::Widget>(name);
        page->SetLayout(engine::RectLayout::Stretch());
        return page;
    }

    // Draws the canvas tree into `renderer` at the canvas's current screen size.
    void Draw(ClipRecordingRenderer& renderer) {
        engine::DrawContext context{renderer, engine::Affine2{}};
        engine::Scene::Canvas().DrawTree(context);
    }

    // Screen point (pixels, top-left origin) of a canvas point.
    engine::Vec2 Screen(engine::Vec2 canvasPoint) const {
        return canvas->CanvasToScreen(canvasPoint);
    }
    engine::Vec2 CentreOf(const engine::Widget& w) const { return w.ScreenRect()->Center(); }

    engine::Canvas* canvas = nullptr;
};

}  // namespace uitest
