#pragma once

#include <array>

#include "engine/color.h"
#include "engine/math.h"
#include "ui/shell/shell_style.h"

// The game's logo, a glass bottle with three layers and a cap, as rounded rectangles on a
// 300 x 560 grid around its centre (y up). The loading scene and the start page build it from
// widgets; the window icon rasterises the same table.
namespace decant::bottle_logo {

inline constexpr engine::Vec2 kGridSize{300, 560};

struct Shape {
    const char* name;
    engine::Vec2 centre;
    engine::Vec2 size;
    float cornerRadius;
    engine::Color color;
    bool shadedBelow = false;  // a darker bottom edge, for a rounded solid look
};

// In drawing order. Rims first, then the dark glass over their middles, so the neck joins the
// body seamlessly; the bottom layer is rounded like the glass and the layers above it hide its
// upper corners.
inline constexpr std::array<Shape, 12> kShapes = {{
    {"neckRim", {0, 185}, {132, 120}, 30, shell_style::kGlassRim},
    {"bodyRim", {0, -60}, {300, 440}, 96, shell_style::kGlassRim},
    {"neck", {0, 175}, {108, 130}, 20, shell_style::kGlassInside},
    {"body", {0, -60}, {276, 416}, 84, shell_style::kGlassInside},
    {"layer0", {0, -154}, {276, 228}, 84, shell_style::kLiquidBottom},
    {"layer1", {0, -65}, {276, 110}, 0, shell_style::kLiquidMiddle},
    {"layer2", {0, 40}, {276, 100}, 0, shell_style::kLiquidTop},
    {"surface", {0, 86}, {276, 8}, 4, engine::Color(1, 1, 1, 0.28f)},
    {"highlight", {-100, -30}, {22, 300}, 11, shell_style::kGlassHighlight},
    {"bubble0", {52, 10}, {22, 22}, 11, engine::Color(1, 1, 1, 0.45f)},
    {"bubble1", {78, -80}, {14, 14}, 7, engine::Color(1, 1, 1, 0.4f)},
    {"cap", {0, 255}, {156, 50}, 18, shell_style::kCap, true},
}};

// How much darker a shaded shape is at its bottom.
inline constexpr float kShade = 0.78f;

}  // namespace decant::bottle_logo
