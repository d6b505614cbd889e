#include "board/board_art_fill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/geometry.h"
#include "support/recording_renderer.h"

namespace decant::art {
namespace {

using engine::Vec2;

// A notched shape: concave, so a triangulation made for other points overlaps or leaves gaps,
// which shows as a triangle area that differs from the polygon's.
engine::Polygon Notched(float notchDepth, float width = 4) {
    return {{0, 0}, {width, 0}, {width, 3}, {width / 2, 3 - notchDepth}, {0, 3}};
}

// The screen area of every triangle drawn (overlaps counted twice) and the polygon's screen
// area under the same transform.
float DrawnArea(const testsupport::RecordingRenderer& renderer) {
    float sum = 0;
    for (const auto& call : renderer.geometry)
        sum += testsupport::RecordingRenderer::TriangleArea(call);
    return sum;
}

float ScreenArea(const engine::Affine2& toScreen, const engine::Polygon& polygon) {
    engine::Polygon screen;
    for (Vec2 p : polygon)
        screen.push_back(toScreen.Apply(p));
    return engine::PolygonArea(screen);
}

TEST(ShapeFillerTest, ReusesTrianglesOnlyForTheSamePointsInTheSamePlace) {
    const engine::Color red(1, 0, 0, 1);
    const engine::Polygon notch = Notched(1), wide = Notched(1, 6);
    // The same count of points with the notch cut from below: the triangles of `notch` would
    // cover the cut.
    const engine::Polygon deeper = {{0, 0}, {2, 2}, {4, 0}, {4, 3}, {0, 3}};
    const engine::Polygon square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    struct Frame {
        const char* what;
        std::vector<const engine::Polygon*> shapes;
        engine::Affine2 toScreen;
        int newTriangulations;
    };
    const engine::Affine2 scaled = engine::Affine2::Scale({40, -40});
    const engine::Affine2 moved = engine::Affine2::TRS({300, 200}, 40, {25, 25});
    const Frame frames[] = {
        {"first frame", {&notch, &square}, scaled, 2},
        {"the same frame again", {&notch, &square}, scaled, 0},
        {"moved, turned and resized: the shapes' own points are the same",
         {&notch, &square},
         moved,
         0},
        {"one shape's points change", {&deeper, &square}, moved, 1},
        {"another size of the same outline", {&wide, &square}, moved, 1},
        {"the order swaps", {&square, &wide}, moved, 2},
        {"a shape more", {&square, &wide, &notch}, moved, 1},
        {"back to two", {&square, &wide}, moved, 0},
    };
    ShapeFiller filler;
    for (const Frame& frame : frames) {
        SCOPED_TRACE(frame.what);
        testsupport::RecordingRenderer renderer;
        engine::DrawContext context{renderer, frame.toScreen};
        const int before = filler.triangulations();
        filler.Begin();
        float expected = 0;
        for (const engine::Polygon* shape : frame.shapes) {
            filler.Add(context, {}, *shape, red, false, false);
            expected += ScreenArea(frame.toScreen, *shape);
        }
        filler.Submit(context);
        EXPECT_EQ(filler.triangulations() - before, frame.newTriangulations);
        EXPECT_NEAR(DrawnArea(renderer), expected, expected * 1e-4f);
    }
}

}  // namespace
}  // namespace decant::art
