/*
 * Stores drawing calls as plain data and answers texture and text-size requests with made-up
 * values, so drawing code runs without a screen or font.
 */
#include "support/recording_renderer.h"

#include <cmath>
#include <memory>

namespace testsupport {

void RecordingRenderer::DrawGeometry(std::span<const engine::Vertex> vertices,
                                     std::span<const int> indices, const engine::Texture* texture) {
    // Copies the vertices and indices, since spans don't own their data. The texture stays a
    // borrowed pointer.
    geometry.push_back(
        {{vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}, texture});
}

engine::TextureRef RecordingRenderer::LoadTexture(const std::string& assetPath) {
    loadedTextures.push_back(assetPath);
    // The size is 64 by 64 whatever the path, and no file is opened.
    return std::make_shared<FakeTexture>(64, 64);
}

engine::TextureRef RecordingRenderer::CreateTexture(int width, int height,
                                                    std::span<const uint32_t>) {
    return std::make_shared<FakeTexture>(width, height);
}

engine::Vec2 RecordingRenderer::MeasureText(std::string_view utf8, const engine::TextStyle& style,
                                            float) {
    // Counts bytes: "Start" at pixel size 40 measures 100 by 40, and a two-byte letter counts
    // twice.
    return {float(utf8.size()) * style.pixelSize / 2, style.pixelSize};
}

void RecordingRenderer::DrawText(std::string_view utf8, const engine::TextStyle& style,
                                 const engine::Rect& screenRect, float alpha) {
    texts.push_back({std::string(utf8), style, screenRect, alpha});
}

// Half the absolute cross product of two edges, so winding doesn't matter: (0,0), (10,0), (0,4)
// gives 20. Leftover indices that don't fill a triangle are ignored.
float RecordingRenderer::TriangleArea(const GeometryCall& call) {
    float sum = 0;
    for (size_t i = 0; i + 2 < call.indices.size(); i += 3) {
        engine::Vec2 a = call.vertices[call.indices[i]].position;
        engine::Vec2 b = call.vertices[call.indices[i + 1]].position;
        engine::Vec2 c = call.vertices[call.indices[i + 2]].position;
        sum += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
    }
    return sum;
}

}  // namespace testsupport
