#pragma once

#include <string>
#include <vector>

#include "engine/render.h"

namespace testsupport {

// An IRenderer that draws nothing and keeps every call, for tests of what gets drawn.
class RecordingRenderer : public engine::IRenderer {
public:
    struct GeometryCall {
        std::vector<engine::Vertex> vertices;
        std::vector<int> indices;
        const engine::Texture* texture = nullptr;
    };
    struct TextCall {
        std::string text;
        engine::TextStyle style;
        engine::Rect rect;
        float alpha = 1;
    };
    // A texture of a given size that draws nothing.
    class FakeTexture : public engine::Texture {
    public:
        FakeTexture(int width, int height) : m_width(width), m_height(height) {}
        int width() const override { return m_width; }
        int height() const override { return m_height; }

    private:
        int m_width, m_height;
    };

    explicit RecordingRenderer(engine::Vec2 outputSize = {1080, 1920}) : m_size(outputSize) {}

    engine::Vec2 OutputSize() const override { return m_size; }
    void Clear(engine::Color color) override { clears.push_back(color); }
    void DrawGeometry(std::span<const engine::Vertex> vertices, std::span<const int> indices,
                      const engine::Texture* texture) override;
    engine::TextureRef LoadTexture(const std::string& assetPath) override;
    engine::TextureRef CreateTexture(int width, int height,
                                     std::span<const uint32_t> rgba) override;
    // Every character is half the pixel size wide and one pixel size high; no wrapping.
    engine::Vec2 MeasureText(std::string_view utf8, const engine::TextStyle& style,
                             float wrapWidth) override;
    void DrawText(std::string_view utf8, const engine::TextStyle& style,
                  const engine::Rect& screenRect, float alpha) override;
    void SetClip(std::optional<engine::Rect> screenRect) override { m_clip = screenRect; }
    std::optional<engine::Rect> Clip() const override { return m_clip; }

    // Sum of the screen areas of every recorded triangle (counting overlaps twice).
    static float TriangleArea(const GeometryCall& call);

    std::vector<GeometryCall> geometry;
    std::vector<TextCall> texts;
    std::vector<engine::Color> clears;
    std::vector<std::string> loadedTextures;

private:
    engine::Vec2 m_size;
    std::optional<engine::Rect> m_clip;
};

}  // namespace testsupport
