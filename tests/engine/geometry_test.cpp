/*
 * Exercises the polygon code on small shapes whose areas can be worked out by hand: clipping to
 * bands and convex windows, measuring, triangulating, and building or offsetting outlines. The
 * helpers turn or reverse the shapes, so one polygon serves for tilted and clockwise cases as
 * well. Clipped bands are compared with a sampled area, and triangulations with the polygon's own
 * area. Many checks rest on area alone, so separate ones cover bounds, winding and vertex order.
 */
#include "engine/geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using engine::Polygon;
using engine::Vec2;

// Applies the transform vertex by vertex and keeps their order, so a turn or a shift also keeps
// the winding.
Polygon Transformed(const Polygon& polygon, const engine::Affine2& m) {
    Polygon out;
    for (Vec2 p : polygon)
        out.push_back(m.Apply(p));
    return out;
}

// The parameter is a copy, so reversing it leaves the shared constants as they are.
Polygon Reversed(Polygon polygon) {
    std::reverse(polygon.begin(), polygon.end());
    return polygon;
}

// Counter-clockwise like the other shapes here, with an area of 2 * 4 = 8.
const Polygon kRect = {{0, 0}, {2, 0}, {2, 4}, {0, 4}};
// An L: a 3x1 foot and a 1x3 upright, area 5.
const Polygon kL = {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
// A U whose two arms any band above y = 1 crosses twice.
const Polygon kU = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};

// The area of the part of `polygon` between two heights, counted on a fine grid of sample points:
// an oracle that shares no code with the clipper.
float SampledBandArea(const Polygon& polygon, float yMin, float yMax) {
    engine::Rect b = engine::PolygonBounds(polygon);
    // 800 by 800 samples over the bounding box. For kRect a cell is 0.0025 by 0.005, and the band
    // from 1 to 3 catches 400 rows of 800 cells, which gives an area of 4.
    const int steps = 800;
    float dx = b.w / steps, dy = b.h / steps;
    int hits = 0;
    for (int i = 0; i < steps; ++i) {
        for (int j = 0; j < steps; ++j) {
            // The half step puts each sample in the middle of its cell, away from the edges of the
            // box, where the containment test could go either way.
            Vec2 p{b.x + (i + 0.5f) * dx, b.y + (j + 0.5f) * dy};
            if (p.y >= yMin && p.y <= yMax && engine::PointInPolygon(polygon, p))
                ++hits;
        }
    }
    return hits * dx * dy;
}

// Sum of the triangle areas, and every triangle's centroid inside the polygon.
float CoveredArea(const Polygon& polygon, const std::vector<int>& indices) {
    EXPECT_EQ(indices.size() % 3, 0u);
    float sum = 0;
    // Testing i + 2 keeps an incomplete last triple from being read past the end; the check above
    // has already reported it.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vec2 a = polygon[indices[i]], b = polygon[indices[i + 1]], c = polygon[indices[i + 2]];
        // The absolute value makes the sum independent of each triangle's winding. It also means
        // that overlapping triangles add up instead of cancelling, so they show as too large an
        // area.
        float area = std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
        // Slivers skip the centroid check because their centroid lies practically on an edge.
        // Their area is still added below.
        if (area > 1e-6f) {
            EXPECT_TRUE(engine::PointInPolygon(polygon, (a + b + c) / 3))
                << "triangle " << i / 3 << " lies outside";
        }
        sum += area;
    }
    return sum;
}

// ----- band clipping -----

struct BandCase {
    // Used both in failure messages and as the test's name, so it has to be unique within the
    // suite and made of letters and digits.
    std::string name;
    Polygon polygon;
    float yMin, yMax;
};

// GoogleTest finds this overload by argument lookup and prints the name instead of the bytes of
// the struct.
void PrintTo(const BandCase& c, std::ostream* os) {
    *os << c.name;
}

class BandClip : public ::testing::TestWithParam<BandCase> {};

TEST_P(BandClip, KeepsTheAreaBetweenTheLinesAndNothingElse) {
    const BandCase& c = GetParam();
    // Both windings are run because a clipper or triangulator that assumes one of them would pass
    // on the constants alone.
    for (const Polygon& polygon : {c.polygon, Reversed(c.polygon)}) {
        Polygon band = engine::ClipPolygonToBand(polygon, c.yMin, c.yMax);
        // Fatal, unlike the checks below, since they need a real polygon to measure.
        ASSERT_GE(band.size(), 3u);
        for (Vec2 p : band) {
            // The slack covers the rounding of points computed where an edge crosses a line.
            EXPECT_GE(p.y, c.yMin - 1e-5f);
            EXPECT_LE(p.y, c.yMax + 1e-5f);
        }
        float expected = SampledBandArea(polygon, c.yMin, c.yMax);
        // One percent allows for the grid, which counts whole cells along slanted edges. For kU
        // between 1.5 and 2.5 both arms, 1 by 1 each, have to come back in a single vertex list
        // with a total area of 2.
        EXPECT_NEAR(engine::PolygonArea(band), expected, expected * 0.01f);
        // The winding survives, so the band can be filled like its source.
        EXPECT_EQ(engine::SignedPolygonArea(band) > 0, engine::SignedPolygonArea(polygon) > 0);
        // And the band fills correctly.
        EXPECT_NEAR(CoveredArea(band, engine::Triangulate(band)), engine::PolygonArea(band), 1e-3f);
    }
}

// A turn and a shift at scale 1, so areas stay the same and hand-computed values such as the 5 of
// kL still hold after it.
const engine::Affine2 kTilt30 = engine::Affine2::TRS({5, 1}, 30, {1, 1});

// The cases cover a cut through two sides, lines at -1 and 5 that miss the rectangle's 0 to 4 and
// so cut nothing, slanted edges, a band holding a single low corner, and a concave shape split in
// two.
INSTANTIATE_TEST_SUITE_P(
    Geometry, BandClip,
    ::testing::Values(BandCase{"AxisAligned", kRect, 1, 3},
                      BandCase{"AxisAlignedCoveringAll", kRect, -1, 5},
                      BandCase{"Tilted30", Transformed(kRect, kTilt30), 2, 3.5f},
                      BandCase{"Tilted30LowCorner", Transformed(kRect, kTilt30), 0.5f, 1.6f},
                      BandCase{"ConcaveTwoArms", kU, 1.5f, 2.5f},
                      BandCase{"TiltedConcave", Transformed(kU, kTilt30), 2.0f, 3.0f}),
    [](const auto& info) { return info.param.name; });

TEST(Geometry, AxisAlignedBandIsExactlyTheCutRectangle) {
    Polygon band = engine::ClipPolygonToBand(kRect, 1, 3);
    // Four vertices mean that the cut leaves no repeated or leftover points; the result is 2 wide
    // and 2 high.
    EXPECT_EQ(band.size(), 4u);
    EXPECT_FLOAT_EQ(engine::PolygonArea(band), 4.0f);
}

TEST(Geometry, BandsThatMissThePolygonAreEmpty) {
    Polygon tilted = Transformed(kRect, kTilt30);
    // The bands are placed from the bounds after tilting, so they miss the shape by just 0.1.
    engine::Rect b = engine::PolygonBounds(tilted);
    EXPECT_TRUE(engine::ClipPolygonToBand(tilted, b.y + b.h + 0.1f, b.y + b.h + 1).empty());
    EXPECT_TRUE(engine::ClipPolygonToBand(tilted, b.y - 1, b.y - 0.1f).empty());
    EXPECT_TRUE(engine::ClipPolygonToBand(tilted, 2, 2).empty()) << "zero height";
    EXPECT_TRUE(engine::ClipPolygonToBand(tilted, 3, 2).empty()) << "upside down";
    EXPECT_TRUE(engine::ClipPolygonToBand(Polygon{}, 0, 1).empty());
}

TEST(Geometry, StackedBandsAddUpToTheWholeTiltedBottle) {
    Polygon liquid = Transformed(engine::FlaskPath({}, 0.05f), kTilt30);
    engine::Rect b = engine::PolygonBounds(liquid);
    float total = 0;
    // Both buffers are reused across the loop. The clipper has to replace their contents, or later
    // areas would include earlier bands.
    Polygon band, scratch;
    for (int i = 0; i < 4; ++i) {
        // The top of one band and the bottom of the next come from the same expression, so no gap
        // or overlap can open between them.
        float y0 = b.y + b.h * i / 4, y1 = b.y + b.h * (i + 1) / 4;
        engine::ClipPolygonToBand(liquid, y0, y1, band, scratch);
        total += engine::PolygonArea(band);
    }
    EXPECT_NEAR(total, engine::PolygonArea(liquid), 1e-4f);
}

TEST(Geometry, AboveAndBelowSplitThePolygon) {
    Polygon tilted = Transformed(kL, kTilt30);
    float above = engine::PolygonArea(engine::ClipPolygonAbove(tilted, 2.5f));
    float below = engine::PolygonArea(engine::ClipPolygonBelow(tilted, 2.5f));
    EXPECT_GT(above, 0);
    EXPECT_GT(below, 0);
    // The tilt keeps kL's area of 5, so whatever one half loses the other has to gain.
    EXPECT_NEAR(above + below, 5.0f, 1e-4f);
}

TEST(Geometry, ConvexClipKeepsTheOverlap) {
    // A 2x2 square centred on the origin and a diamond reaching its corners' middles:
    // the overlap is the square minus four corner triangles.
    Polygon square = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    // The diamond is |x| + |y| <= 1.5. It cuts a right triangle with legs of 0.5 off each corner
    // of the square, 0.125 apiece, which leaves 3.5.
    Polygon diamond = {{0, -1.5f}, {1.5f, 0}, {0, 1.5f}, {-1.5f, 0}};
    Polygon overlap = engine::ClipPolygonToConvex(square, diamond);
    EXPECT_NEAR(engine::PolygonArea(overlap), 4 - 4 * 0.125f, 1e-5f);
    // A concave subject against a convex window.
    Polygon window = {{0.5f, -1}, {2.5f, -1}, {2.5f, 2}, {0.5f, 2}};
    // The window covers x from 0.5 to 2.5 and y up to 2: 2 * 1 from the foot of the L plus 0.5 * 1
    // from its upright make 2.5. The window's own winding must not matter.
    for (const Polygon& clip : {window, Reversed(window)}) {
        EXPECT_NEAR(engine::PolygonArea(engine::ClipPolygonToConvex(kL, clip)), 2.5f, 1e-5f);
    }
    EXPECT_TRUE(engine::ClipPolygonToConvex(kL, Polygon{{5, 5}, {6, 5}, {6, 6}}).empty());
}

// ----- measures -----

TEST(Geometry, AreaWindingAndContainment) {
    EXPECT_FLOAT_EQ(engine::SignedPolygonArea(kL), 5.0f);
    EXPECT_FLOAT_EQ(engine::SignedPolygonArea(Reversed(kL)), -5.0f);
    EXPECT_TRUE(engine::PointInPolygon(kL, {0.5f, 2.5f}));
    EXPECT_TRUE(engine::PointInPolygon(kL, {2.5f, 0.5f}));
    EXPECT_FALSE(engine::PointInPolygon(kL, {2, 2})) << "the notch of the L";
    // This point is level with the foot but to its left, so a ray to the right crosses the outline
    // twice.
    EXPECT_FALSE(engine::PointInPolygon(kL, {-1, 0.5f}));
}

TEST(Geometry, ConvexityTable) {
    // The star's path goes round twice, so checking the sign of each turn is not enough to prove
    // convexity.
    const Polygon star = {{0, 3}, {0.9f, -2.4f}, {-2.4f, 0.9f}, {2.4f, 0.9f}, {-0.9f, -2.4f}};
    // The vertex at (1, 0) lies on the bottom edge and turns by zero, which must not count as a
    // change of direction.
    const Polygon withCollinear = {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}};
    EXPECT_TRUE(engine::IsConvex(kRect));
    EXPECT_TRUE(engine::IsConvex(Reversed(kRect)));
    EXPECT_TRUE(engine::IsConvex(withCollinear));
    EXPECT_FALSE(engine::IsConvex(kL));
    EXPECT_FALSE(engine::IsConvex(star)) << "turns one way everywhere but crosses itself";
    // Two points enclose nothing and do not count as convex.
    EXPECT_FALSE(engine::IsConvex(Polygon{{0, 0}, {1, 1}}));
}

// ----- triangulation -----

struct TriangulationCase {
    std::string name;
    Polygon polygon;
};

void PrintTo(const TriangulationCase& c, std::ostream* os) {
    *os << c.name;
}

class Triangulation : public ::testing::TestWithParam<TriangulationCase> {};

TEST_P(Triangulation, CoversTheAreaExactlyInEitherWinding) {
    for (const Polygon& polygon : {GetParam().polygon, Reversed(GetParam().polygon)}) {
        std::vector<int> indices = engine::Triangulate(polygon);
        // The range is checked before CoveredArea uses the indices to look up vertices.
        for (int i : indices) {
            EXPECT_GE(i, 0);
            EXPECT_LT(i, int(polygon.size()));
        }
        // The area test catches gaps and overlaps, and the centroid test inside CoveredArea
        // catches triangles that bridge a notch.
        EXPECT_NEAR(CoveredArea(polygon, indices), engine::PolygonArea(polygon), 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Geometry, Triangulation,
    ::testing::Values(
        TriangulationCase{"ConcaveL", kL}, TriangulationCase{"ConcaveU", kU},
        TriangulationCase{"Square", kRect},
        TriangulationCase{"CollinearRun", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}},
        TriangulationCase{"Flask", engine::FlaskPath({})},
        TriangulationCase{"TiltedFlask", Transformed(engine::FlaskPath({}, 0.04f), kTilt30)},
        TriangulationCase{"Arrow", {{0, 0}, {2, 1}, {4, 0}, {2, 4}}},
        // y-monotone, with reflex turns on both sides and runs of equal y.
        TriangulationCase{"SawtoothSides",
                          {{0, 0},
                           {4, 0},
                           {3, 1},
                           {4, 2},
                           {3, 3},
                           {4, 4},
                           {2, 4},
                           {0, 4},
                           {1, 3},
                           {0, 2},
                           {1, 1}}},
        // Notches in the bottom and top edges: not monotone, ear clipping.
        TriangulationCase{"NotchedTopAndBottom",
                          {{0, 0},
                           {1, 0},
                           {1.5f, 0.5f},
                           {2, 0},
                           {3, 0},
                           {3, 2},
                           {2, 2},
                           {1.5f, 1.5f},
                           {1, 2},
                           {0, 2}}},
        TriangulationCase{"Hourglass", {{0, 0}, {2, 0}, {1.2f, 1}, {2, 2}, {0, 2}, {0.8f, 1}}}),
    [](const auto& info) { return info.param.name; });

TEST(Geometry, TriangulationOfDegenerateInputIsEmpty) {
    EXPECT_TRUE(engine::Triangulate(Polygon{{0, 0}, {1, 1}}).empty());
    // The four points lie on one line, so no triangle has any area and none may be returned.
    EXPECT_TRUE(engine::Triangulate(Polygon{{0, 0}, {1, 1}, {2, 2}, {3, 3}}).empty());
}

TEST(Geometry, TriangulateAppendsWithAnOffset) {
    std::vector<int> indices = {7, 7, 7};
    engine::Triangulate(kL, indices, 10);
    // A simple polygon of n vertices gives n - 2 triangles: 4 for kL, so 12 indices follow the 3
    // already there.
    ASSERT_EQ(indices.size(), 3u + 3u * (kL.size() - 2));
    for (size_t i = 3; i < indices.size(); ++i) {
        // The offset is added to each new index, as when the polygon's vertices follow 10 others
        // in a shared buffer. The valid range is then 10 to 15.
        EXPECT_GE(indices[i], 10);
        EXPECT_LT(indices[i], 10 + int(kL.size()));
    }
}

// ----- outline paths -----

TEST(Geometry, RoundedRectangles) {
    const engine::Rect rect{1, 2, 4, 2};
    Polygon sharp = engine::RoundedRectPath(rect, 0);
    EXPECT_EQ(sharp.size(), 4u);
    EXPECT_FLOAT_EQ(engine::PolygonArea(sharp), 8.0f);

    Polygon round = engine::RoundedRectPath(rect, 0.5f, 32);
    // Rounding turns four r by r corner squares into one full disc, a loss of (4 - pi) * r * r.
    // With r = 0.5 that is about 0.215 of the 8.
    EXPECT_NEAR(engine::PolygonArea(round), 8 - (4 - engine::kPi) * 0.25f, 1e-3f);
    EXPECT_GT(engine::SignedPolygonArea(round), 0) << "counter-clockwise in a y-up space";
    EXPECT_EQ(engine::PolygonBounds(round), rect);
    EXPECT_EQ(round.front(), Vec2(4.5f, 2)) << "starts at the max-x end of the min-y edge";

    // A radius past half the short side makes a capsule, with no repeated vertices.
    Polygon capsule = engine::RoundedRectPath(rect, 5, 16);
    // The radius of 5 is limited to 1, half the height of 2. A 2 by 2 middle and two half discs of
    // radius 1 remain.
    EXPECT_NEAR(engine::PolygonArea(capsule), 2 * 2 + engine::kPi, 0.01f);
    // The modulo also compares the last vertex with the first, where a closed path could repeat
    // its start.
    for (size_t i = 0; i < capsule.size(); ++i) {
        EXPECT_FALSE(capsule[i] == capsule[(i + 1) % capsule.size()]) << i;
    }
}

TEST(Geometry, FlaskOutlineAndItsInside) {
    engine::FlaskShape shape;
    Polygon outside = engine::FlaskPath(shape);
    engine::Rect bounds = engine::PolygonBounds(outside);
    EXPECT_NEAR(bounds.x, -shape.width / 2, 1e-5f);
    EXPECT_NEAR(bounds.w, shape.width, 1e-5f);
    EXPECT_NEAR(bounds.y, 0, 1e-5f);
    EXPECT_NEAR(bounds.h, shape.height, 1e-5f);
    // The mouth comes first: the edge from vertex 0 to 1 spans the neck at the top.
    EXPECT_EQ(outside[0], Vec2(shape.neckWidth / 2, shape.height));
    EXPECT_EQ(outside[1], Vec2(-shape.neckWidth / 2, shape.height));
    EXPECT_GT(engine::SignedPolygonArea(outside), 0);

    Polygon inside = engine::FlaskPath(shape, 0.05f);
    // The loop skips vertices 0 and 1, the mouth, since the inset outline need not lie strictly
    // inside the outer one there.
    for (size_t i = 2; i < inside.size(); ++i) {
        EXPECT_TRUE(engine::PointInPolygon(outside, inside[i])) << "vertex " << i;
    }
    EXPECT_NEAR(engine::PolygonBounds(inside).y, 0.05f, 1e-5f);
    // The inset of 0.05 is taken from both sides, hence 0.1 off the width, while the base rises by
    // 0.05.
    EXPECT_NEAR(engine::PolygonBounds(inside).w, shape.width - 0.1f, 1e-5f);

    // A neck as wide as the body is a plain tube; a bottom radius of half the width rounds it off.
    engine::FlaskShape tube{.width = 1, .height = 3, .bottomRadius = 0.5f, .neckWidth = 1};
    Polygon tubePath = engine::FlaskPath(tube);
    // The bottom 0.5 is a half disc of radius 0.5 with area pi / 8, below a straight part 1 wide
    // and 2.5 high.
    EXPECT_NEAR(engine::PolygonArea(tubePath), 1 * 2.5f + engine::kPi / 8, 0.01f);
}

TEST(Geometry, OffsetGrowsAndShrinksInEitherWinding) {
    for (const Polygon& polygon : {kRect, Reversed(kRect)}) {
        // Each side moves by 0.5, so 2 by 4 becomes 3 by 5 outwards and 1 by 3 inwards. The full
        // 15 also needs sharp corners; rounded ones would cover less.
        EXPECT_NEAR(engine::PolygonArea(engine::OffsetPolygon(polygon, 0.5f)), 3 * 5, 1e-4f);
        EXPECT_NEAR(engine::PolygonArea(engine::OffsetPolygon(polygon, -0.5f)), 1 * 3, 1e-4f);
    }
    // Per edge: only the edges given an offset move (the bottom edge, 0 to 1, stays).
    const float offsets[4] = {0, 0.5f, 0.5f, 0.5f};
    Polygon partly;
    engine::OffsetPolygonEdges(kRect, offsets, partly);
    // Left and right both move, giving a width of 3, but only the top adds height, giving 4.5.
    EXPECT_NEAR(engine::PolygonArea(partly), 3 * 4.5f, 1e-4f);
    EXPECT_NEAR(engine::PolygonBounds(partly).y, 0, 1e-6f);
    // Repeated vertices do not break the corners.
    Polygon repeated = {{0, 0}, {2, 0}, {2, 0}, {2, 4}, {0, 4}};
    // The repeated point makes an edge of zero length, which has no direction to offset along; the
    // area still has to be 15.
    EXPECT_NEAR(engine::PolygonArea(engine::OffsetPolygon(repeated, 0.5f)), 3 * 5, 1e-4f);
}

}  // namespace
