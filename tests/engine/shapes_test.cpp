/*
 * Runs the engine's shape functions against a recording renderer and checks the triangles they
 * hand over, so no pixels are drawn. Each test builds a DrawContext from a renderer, a
 * local-to-screen transform and an alpha, calls a shape, then inspects the vertices, indices and
 * texture of the recorded call. One parameterised suite holds every listed shape to the same
 * validity rules, and the tests after it pin down positions, gradients, UVs and areas of single
 * shapes. Each test makes its own renderer, so no recorded calls carry over between them.
 */
#include "engine/shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/geometry.h"
#include "support/recording_renderer.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::Vec2;
using testsupport::RecordingRenderer;

// World-like space: 100 pixels per unit, y up, origin at the bottom-left of a 1000 x 1000 screen.
const engine::Affine2 kWorldToScreen{100, 0, 0, -100, 0, 1000};

// Pairs a test name with a callback that draws one shape. The callback always receives a texture,
// and the shapes that use none ignore it.
struct ShapeCase {
    std::string name;
    std::function<void(const engine::DrawContext&, const engine::Texture*)> draw;
};

// GoogleTest finds this by argument-dependent lookup and prints the name when a case fails,
// instead of the raw bytes of the struct.
void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

const engine::Affine2 kTilted = engine::Affine2::TRS({5, 5}, 30, {1, 1});
// The corner at (1, 1) turns inward, so the outline is not convex. Its area is 3 x 1 + 1 x 2 = 5.
const engine::Polygon kL = {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};

class EveryShape : public ::testing::TestWithParam<ShapeCase> {};

// What SDL_RenderGeometry refuses (a UV outside [0,1], an index count not a multiple of 3, an
// index out of range) must never leave a shape, and each shape is one call.
TEST_P(EveryShape, IsOneValidGeometryCall) {
    RecordingRenderer renderer;
    RecordingRenderer::FakeTexture texture(30, 20);
    engine::DrawContext context{renderer, kWorldToScreen, 0.5f};
    GetParam().draw(context, &texture);
    // These are ASSERTs because the code below reads element 0 and computes an area from the
    // indices. A bad call ends the test here.
    ASSERT_EQ(renderer.geometry.size(), 1u);
    const auto& call = renderer.geometry[0];
    ASSERT_FALSE(call.indices.empty());
    EXPECT_EQ(call.indices.size() % 3, 0u);
    for (int i : call.indices) {
        ASSERT_GE(i, 0);
        ASSERT_LT(i, int(call.vertices.size()));
    }
    // The UV limits have no tolerance: even a rounding error just past 1 fails. Alpha does get a
    // small slack, as it is the result of a multiplication.
    for (const auto& v : call.vertices) {
        EXPECT_GE(v.uv.x, 0.0f);
        EXPECT_LE(v.uv.x, 1.0f);
        EXPECT_GE(v.uv.y, 0.0f);
        EXPECT_LE(v.uv.y, 1.0f);
        EXPECT_LE(v.color.a, 0.5f + 1e-6f) << "the context's alpha multiplies every colour";
    }
    // Valid indices could still describe triangles collapsed to nothing, which only the area
    // shows.
    EXPECT_GT(RecordingRenderer::TriangleArea(call), 0);
}

// The last argument turns each case's name into part of the test's name, so names must be unique
// and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Shapes, EveryShape,
    ::testing::Values(
        ShapeCase{"FillRect",
                  [](auto& c, auto*) {
                      engine::FillRect(c, kTilted, {0, 0, 1, 2}, Color::White());
                  }},
        ShapeCase{"FillRoundedRectGradient",
                  [](auto& c, auto*) {
                      engine::FillRoundedRect(
                          c, kTilted, {0, 0, 1, 2}, 0.3f,
                          engine::Fill::Vertical(Color::Black(), Color::White()));
                  }},
        ShapeCase{"FillConcavePolygon",
                  [](auto& c, auto*) { engine::FillPolygon(c, kTilted, kL, Color::White()); }},
        ShapeCase{"FillCircle",
                  [](auto& c, auto*) {
                      engine::FillCircle(c, {}, {3, 3}, 1, Color::White());
                  }},
        ShapeCase{"FillRing",
                  [](auto& c, auto*) {
                      engine::FillRing(c, {}, {3, 3}, 0.8f, 1, Color::White());
                  }},
        ShapeCase{
            "StrokePolygon",
            [](auto& c, auto*) { engine::StrokePolygon(c, kTilted, kL, 0.05f, Color::White()); }},
        ShapeCase{"StrokeLine",
                  [](auto& c, auto*) {
                      // At 100 pixels per unit this width is 0.2 pixels, so a line thinner than a
                      // pixel must still produce geometry.
                      engine::StrokeLine(c, {}, {1, 1}, {4, 2}, 0.002f, Color::White());
                  }},
        ShapeCase{"SpriteWithUvRect",
                  [](auto& c, auto* t) {
                      // The UV rectangle ends exactly at the limit: 0.5 + 0.5 = 1 across and 0.25
                      // + 0.75 = 1 down.
                      engine::DrawSprite(c, kTilted, t, {0, 0, 2, 1}, Color::White(),
                                         {0.5f, 0.25f, 0.5f, 0.75f});
                  }},
        ShapeCase{"NineSlice",
                  [](auto& c, auto* t) {
                      engine::DrawNineSlice(c, {}, t, {1, 1, 3, 2}, {10, 5, 10, 5},
                                            {0.2f, 0.2f, 0.2f, 0.2f});
                  }},
        ShapeCase{"Tiled",
                  [](auto& c, auto* t) {
                      // This asks for 2.5 / 0.4 = 6.25 tiles across and 1.3 / 0.4 = 3.25 down, so
                      // both directions end in a cut tile.
                      engine::DrawTiled(c, {}, t, {1, 1, 2.5f, 1.3f}, {0.4f, 0.4f});
                  }},
        ShapeCase{"GlassBack",
                  [](auto& c, auto*) { engine::DrawGlassBack(c, kTilted, engine::FlaskPath({})); }},
        ShapeCase{
            "GlassFront",
            [](auto& c, auto*) { engine::DrawGlassFront(c, kTilted, engine::FlaskPath({})); }}),
    [](const auto& info) { return info.param.name; });

TEST(Shapes, HardRectLandsWhereBothTransformsPutIt) {
    RecordingRenderer renderer;
    engine::DrawContext context{renderer, kWorldToScreen, 0.5f};
    // Local (0, 0) moves to world (2, 3) and screen (200, 1000 - 300 = 700); local (1, 2) moves to
    // (3, 5) and (300, 500). Alpha becomes 0.8 x 0.5 = 0.4.
    engine::FillRect(context, engine::Affine2::Translate({2, 3}), {0, 0, 1, 2},
                     Color(1, 0, 0, 0.8f));
    ASSERT_EQ(renderer.geometry.size(), 1u);
    const auto& call = renderer.geometry[0];
    EXPECT_NEAR(RecordingRenderer::TriangleArea(call), 100 * 200, 1e-2f);
    for (const auto& v : call.vertices) {
        EXPECT_TRUE(v.position.x == 200 || v.position.x == 300) << v.position.x;
        EXPECT_TRUE(v.position.y == 700 || v.position.y == 500) << v.position.y;
        EXPECT_FLOAT_EQ(v.color.a, 0.4f);
    }
}

TEST(Shapes, SoftEdgeFadesAcrossTheOutlineOverTwoPixels) {
    RecordingRenderer renderer;
    engine::DrawContext context{renderer, {}, 1};
    engine::FillRoundedRect(context, {}, {100, 100, 200, 100}, 30, Color::White());
    // Using at() makes a shape that recorded nothing fail with an exception instead of reading
    // past the end.
    const auto& call = renderer.geometry.at(0);
    engine::Polygon outline = engine::RoundedRectPath({100, 100, 200, 100}, 30, 64);
    // Mostly inside, so a shape spills at most half a pixel past its rectangle.
    engine::Polygon grown = engine::OffsetPolygon(outline, 0.5f);
    engine::Polygon shrunk = engine::OffsetPolygon(outline, -1.5f);
    // Vertices are either clear or fully opaque; the fade comes from interpolating between them.
    // Clear ones may not lie deeper than 1.5 pixels inside the outline, nor opaque ones more than
    // half a pixel outside it.
    for (const auto& v : call.vertices) {
        if (v.color.a == 0) {
            EXPECT_FALSE(engine::PointInPolygon(shrunk, v.position));
        } else {
            EXPECT_FLOAT_EQ(v.color.a, 1.0f);
            EXPECT_TRUE(engine::PointInPolygon(grown, v.position));
        }
    }
    // Covered: the shape grown by half a pixel.
    EXPECT_NEAR(RecordingRenderer::TriangleArea(call), engine::PolygonArea(grown),
                engine::PolygonArea(grown) * 0.002f);
}

TEST(Shapes, VerticalGradientRunsFromLowToHighLocalY) {
    RecordingRenderer renderer;
    engine::DrawContext context{renderer, kWorldToScreen, 1};
    const Color low = Color::Hex("#102040"), high = Color::Hex("#80A0FF");
    engine::FillRect(context, {}, {1, 1, 2, 5}, engine::Fill::Vertical(low, high));
    const auto& call = renderer.geometry.at(0);
    // The starting values are beyond any vertex here, so the first one replaces both. Local y 1 to
    // 6 maps to screen y 900 to 400, hence the reversed comparisons. Walking the indices counts
    // only vertices that triangles use.
    float lowestY = -1e9f, highestY = 1e9f;  // screen y: large is low in the world
    Color atLowest, atHighest;
    for (int index : call.indices) {
        const auto& v = call.vertices[size_t(index)];
        if (v.position.y > lowestY)
            lowestY = v.position.y, atLowest = v.color;
        if (v.position.y < highestY)
            highestY = v.position.y, atHighest = v.color;
    }
    EXPECT_NEAR(atLowest.b, low.b, 2 / 255.0f);
    EXPECT_NEAR(atHighest.b, high.b, 2 / 255.0f);
    EXPECT_NEAR(RecordingRenderer::TriangleArea(call), 200 * 500, 1);
}

TEST(Shapes, SpritesStayUprightInYUpAndYDownSpaces) {
    struct Case {
        const char* name;
        engine::Affine2 toScreen;
        float vAtLowLocalY;
    };
    for (const Case& c : {Case{"y-up", kWorldToScreen, 1}, Case{"y-down", {}, 0}}) {
        RecordingRenderer renderer;
        RecordingRenderer::FakeTexture texture(8, 8);
        engine::DrawContext context{renderer, c.toScreen, 1};
        engine::DrawSprite(context, {}, &texture, {1, 1, 2, 2});
        const auto& call = renderer.geometry.at(0);
        EXPECT_EQ(call.texture, &texture);
        for (const auto& v : call.vertices) {
            // Mapping back to local space lets one check serve both cases. The rectangle spans 1
            // to 3 on each axis, so comparing with its middle, 2, tells which side a vertex is on.
            Vec2 local = c.toScreen.Inverse().Apply(v.position);
            float expectedV = local.y < 2 ? c.vAtLowLocalY : 1 - c.vAtLowLocalY;
            EXPECT_FLOAT_EQ(v.uv.y, expectedV) << c.name;
            EXPECT_FLOAT_EQ(v.uv.x, local.x < 2 ? 0.0f : 1.0f) << c.name;
        }
    }
}

TEST(Shapes, NineSliceKeepsCornersAndShrinksBordersThatDoNotFit) {
    RecordingRenderer renderer;
    RecordingRenderer::FakeTexture texture(30, 30);
    engine::DrawContext context{renderer, {}, 1};
    // The drawn borders need 6 + 6 = 12 in a height of 8, so each shrinks to 6 x 8 / 12 = 4. The
    // middle row then has no height but keeps its quads, and the UVs still cut the image at 10 /
    // 30.
    engine::DrawNineSlice(context, {}, &texture, {0, 0, 100, 8}, {10, 10, 10, 10}, {5, 6, 5, 6});
    const auto& call = renderer.geometry.at(0);
    ASSERT_EQ(call.vertices.size(), 16u);
    EXPECT_EQ(call.indices.size(), 9u * 6u);
    // Columns at 0, 5, 95, 100 with u 0, 1/3, 2/3, 1; rows squeezed from 6 + 6 into 8: 0, 4, 4, 8.
    const float xs[4] = {0, 5, 95, 100}, us[4] = {0, 1 / 3.0f, 2 / 3.0f, 1};
    const float ys[4] = {0, 4, 4, 8}, vs[4] = {0, 1 / 3.0f, 2 / 3.0f, 1};
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            // Neighbouring patches share vertices, stored row by row: row 2, column 1 is vertex 9.
            const auto& v = call.vertices[row * 4 + col];
            EXPECT_FLOAT_EQ(v.position.x, xs[col]);
            EXPECT_FLOAT_EQ(v.position.y, ys[row]);
            EXPECT_NEAR(v.uv.x, us[col], 1e-6f);
            EXPECT_NEAR(v.uv.y, vs[row], 1e-6f);
        }
    }
}

TEST(Shapes, TilesRepeatAndTheLastOnesAreCut) {
    RecordingRenderer renderer;
    RecordingRenderer::FakeTexture texture(16, 16);
    engine::DrawContext context{renderer, {}, 1};
    engine::DrawTiled(context, {}, &texture, {0, 0, 25, 10}, {10, 10});
    const auto& call = renderer.geometry.at(0);
    // Tiles cannot share vertices, because u starts again at 0 in each. A width of 25 gives two
    // whole tiles and one 5 wide, whose vertices are 8 to 11.
    ASSERT_EQ(call.vertices.size(), 3u * 4u);
    float maxU = 0;
    for (size_t i = 8; i < 12; ++i)
        maxU = std::max(maxU, call.vertices[i].uv.x);
    EXPECT_FLOAT_EQ(maxU, 0.5f) << "the third tile shows half the image";
    EXPECT_NEAR(RecordingRenderer::TriangleArea(call), 250, 1e-3f);

    // A runaway tile count is capped instead of building millions of quads.
    RecordingRenderer many;
    engine::DrawContext manyContext{many, {}, 1};
    // One hundred million tiles are asked for. At most 4200 quads must still cover the full area,
    // so they have to be far larger than the 1 x 1 requested.
    engine::DrawTiled(manyContext, {}, &texture, {0, 0, 10000, 10000}, {1, 1});
    EXPECT_LE(many.geometry.at(0).vertices.size(), 4u * 4200u);
    EXPECT_NEAR(RecordingRenderer::TriangleArea(many.geometry.at(0)), 1e8f, 1e8f * 1e-3f);
}

TEST(Shapes, NothingIsDrawnWithoutATextureOrArea) {
    // All five calls share this renderer, so the single check at the end covers each of them.
    RecordingRenderer renderer;
    engine::DrawContext context{renderer, {}, 1};
    engine::DrawSprite(context, {}, nullptr, {0, 0, 10, 10});
    engine::DrawNineSlice(context, {}, nullptr, {0, 0, 10, 10}, {}, {});
    engine::DrawTiled(context, {}, nullptr, {0, 0, 10, 10}, {1, 1});
    engine::FillPolygon(context, {}, engine::Polygon{{0, 0}, {1, 1}}, Color::White());
    engine::FillRect(context, {}, {0, 0, 0, 10}, Color::White());
    EXPECT_TRUE(renderer.geometry.empty());
}

TEST(Shapes, StrokeCoversLengthTimesWidth) {
    RecordingRenderer renderer;
    engine::DrawContext context{renderer, {}, 1};
    // The scale doubles the length and the width, but the fade stays in screen pixels: 6 + 1 + 1 =
    // 8. The tight tolerance also means the ends add no length.
    engine::StrokeLine(context, engine::Affine2::Scale({2, 2}), {10, 10}, {60, 10}, 3,
                       Color::White());
    const auto& call = renderer.geometry.at(0);
    // 100 px long, 6 px wide, plus a pixel of fade on each side.
    EXPECT_NEAR(RecordingRenderer::TriangleArea(call), 100 * 8, 1e-2f);
}

}  // namespace
