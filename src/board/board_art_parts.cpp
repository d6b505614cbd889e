// Caps, markers, pipes, the wall, question marks and coins.

#include <algorithm>
#include <cmath>

#include "board/board_art.h"

namespace decant::art {

namespace {

using engine::Color;
using engine::Fill;
using engine::Rect;
using engine::Vec2;

// Scales the colour and keeps its alpha. A k below 1 darkens (0.5 at 0.8 becomes 0.4); above 1 it
// lightens, with each channel capped at 1.
Color Shade(Color c, float k) {
    return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a};
}

// A polyline along an arc (degrees, counter-clockwise from +x).
void AppendArc(engine::Polygon& out, Vec2 centre, float radius, float fromDeg, float toDeg,
               int steps) {
    // Both ends are included, so 20 steps from 0 to 180 add 21 points, 9 degrees apart. `steps`
    // divides, so it must be at least 1. A fromDeg above toDeg runs the arc clockwise. Points are
    // appended, so a reused polygon must be cleared first.
    for (int i = 0; i <= steps; ++i) {
        float a = engine::Lerp(fromDeg, toDeg, float(i) / float(steps)) * engine::kDeg2Rad;
        out.push_back(centre + Vec2(std::cos(a), std::sin(a)) * radius);
    }
}

void DrawPlainCap(const engine::DrawContext& context, const engine::Affine2& local) {
    const Color top = Color::Hex("#F4F7FB"), bottom = Color::Hex("#AEB9C9");
    engine::FillRoundedRect(context, local, {-0.36f, -0.18f, 0.72f, 0.36f}, 0.1f,
                            Fill::Vertical(bottom, top));
    // A darker band where the cap grips the neck, and a gloss across its top.
    engine::FillRect(context, local, {-0.36f, -0.18f, 0.72f, 0.08f},
                     Color::Hex("#8A97AB").WithAlpha(0.7f), engine::Edge::Soft);
    engine::FillRoundedRect(context, local, {-0.27f, 0.05f, 0.54f, 0.07f}, 0.035f,
                            Color(1, 1, 1, 0.55f));
}

void DrawCorkCap(const engine::DrawContext& context, const engine::Affine2& local) {
    // 0.52 wide at the foot and 0.66 at the top, so the cork narrows into the neck.
    const Vec2 shape[] = {{-0.26f, -0.2f}, {0.26f, -0.2f}, {0.33f, 0.16f}, {-0.33f, 0.16f}};
    engine::FillPolygon(context, local, shape,
                        Fill::Vertical(Color::Hex("#9C6B3A"), Color::Hex("#D4A46A")));
    // The lid spans y 0.1 to 0.2 and so covers the body's top edge at 0.16.
    engine::FillRoundedRect(context, local, {-0.33f, 0.1f, 0.66f, 0.1f}, 0.05f,
                            Fill::Vertical(Color::Hex("#B98449"), Color::Hex("#E2B77E")));
    // Fixed places inside the body, so the grain stays still from frame to frame.
    const Vec2 specks[] = {
        {-0.14f, -0.06f}, {0.1f, 0.02f}, {0.02f, -0.13f}, {0.19f, -0.1f}, {-0.2f, 0.06f}};
    for (Vec2 speck : specks)
        engine::FillCircle(context, local, speck, 0.022f, Color::Hex("#7A4F28").WithAlpha(0.8f));
}

void DrawCrownCap(const engine::DrawContext& context, const engine::Affine2& local) {
    // A bottle crown: a flat gold top over a crimped skirt.
    engine::Polygon skirt;
    const int teeth = 9;
    // The outline crosses the top from right to left, then follows the teeth from left to right;
    // the other direction would make it cross itself.
    skirt.push_back({0.36f, 0.02f});
    skirt.push_back({-0.36f, 0.02f});
    // 19 points, 0.04 apart. Even ones lie low at -0.2 and odd ones at -0.13, and since the first
    // and last are even the skirt ends in a full point on both sides.
    for (int i = 0; i <= 2 * teeth; ++i) {
        float x = -0.36f + 0.72f * float(i) / float(2 * teeth);
        skirt.push_back({x, i % 2 == 0 ? -0.2f : -0.13f});
    }
    engine::FillPolygon(context, local, skirt,
                        Fill::Vertical(Color::Hex("#C58B12"), Color::Hex("#F0C24B")));
    // Starts at -0.02, below the skirt's top edge at 0.02, and reaches 0.02 further out on each
    // side, so the seam is hidden.
    engine::FillRoundedRect(context, local, {-0.38f, -0.02f, 0.76f, 0.2f}, 0.08f,
                            Fill::Vertical(Color::Hex("#E0A82A"), Color::Hex("#FFE08A")));
    engine::FillRoundedRect(context, local, {-0.26f, 0.1f, 0.4f, 0.05f}, 0.025f,
                            Color(1, 1, 1, 0.6f));
}

void DrawDomeCap(const engine::DrawContext& context, const engine::Affine2& local) {
    // A soft rubber dome over a ribbed collar, like a dropper's bulb.
    engine::FillRoundedRect(context, local, {-0.35f, -0.2f, 0.7f, 0.15f}, 0.05f,
                            Fill::Vertical(Color::Hex("#1F7A73"), Color::Hex("#3FB5A8")));
    // The x values are the ribs' centres, 0.15 apart; each rib starts half its 0.024 width to the
    // left.
    for (float x : {-0.22f, -0.07f, 0.08f, 0.23f}) {
        engine::FillRect(context, local, {x - 0.012f, -0.18f, 0.024f, 0.11f},
                         Color::Hex("#17605A").WithAlpha(0.7f), engine::Edge::Soft);
    }
    thread_local engine::Polygon dome;  // kept: a cap is drawn every frame
    dome.clear();
    // A half circle from the right over the top to the left. Its flat base at -0.06 lies just
    // under the collar's upper edge at -0.05, so no gap shows between them.
    AppendArc(dome, {0, -0.06f}, 0.29f, 0, 180, 20);
    engine::FillPolygon(context, local, dome,
                        Fill::Vertical(Color::Hex("#D9434F"), Color::Hex("#FF8A7A")));
    engine::FillRoundedRect(context, local, {-0.17f, 0.07f, 0.09f, 0.1f}, 0.045f,
                            Color(1, 1, 1, 0.5f));
}

void DrawStopperCap(const engine::DrawContext& context, const engine::Affine2& local) {
    // A cut-glass stopper: a plug in the neck, a faceted knob above it.
    engine::FillRoundedRect(context, local, {-0.26f, -0.22f, 0.52f, 0.12f}, 0.04f,
                            Fill::Vertical(Color::Hex("#7FA8D8"), Color::Hex("#C9E2FF")));
    // The knob's base at -0.1 is where the plug ends (-0.22 + 0.12), so the two parts meet without
    // a gap.
    const Vec2 knob[] = {{-0.3f, -0.1f}, {0.3f, -0.1f},  {0.36f, 0.04f},
                         {0.16f, 0.2f},  {-0.16f, 0.2f}, {-0.36f, 0.04f}};
    engine::FillPolygon(context, local, knob,
                        Fill::Vertical(Color::Hex("#8FB8EA"), Color::Hex("#E6F2FF")));
    const Vec2 facet[] = {{-0.14f, -0.06f}, {0.14f, -0.06f}, {0.08f, 0.15f}, {-0.08f, 0.15f}};
    engine::FillPolygon(context, local, facet, Color(1, 1, 1, 0.45f));
    // Stroked after the fills, so the bright outline stays on top of the knob.
    engine::StrokePolygon(context, local, knob, 0.02f, Color(1, 1, 1, 0.7f), true);
}

void DrawWaxCap(const engine::DrawContext& context, const engine::Affine2& local) {
    // Sealing wax poured over the mouth: a lumpy dome running down the neck in drips, with a
    // round seal pressed into its front.
    const Color wax = Color::Hex("#A3172B"), light = Color::Hex("#D9364B");
    // Drawn before the dome, which then covers their upper ends.
    const struct { float x, length; } drips[] = {{-0.26f, 0.16f}, {-0.04f, 0.09f}, {0.22f, 0.22f}};
    for (const auto& drip : drips) {
        // The strip's height adds 0.06 to the length, so every drip tops out at -0.06, behind the
        // dome's lower edge at -0.13. The longest, 0.22, reaches down to -0.34.
        const float bottom = -0.12f - drip.length;
        engine::FillRoundedRect(context, local,
                                {drip.x - 0.04f, bottom, 0.08f, drip.length + 0.06f}, 0.04f,
                                Fill::Vertical(Shade(wax, 0.8f), wax));
        // A radius of 0.05 against the strip's half width of 0.04 makes the drip swell at its end.
        engine::FillCircle(context, local, {drip.x, bottom + 0.02f}, 0.05f, Shade(wax, 0.85f));
    }
    thread_local engine::Polygon blob;  // kept: a cap is drawn every frame
    blob.clear();
    // The outline starts at the lower right corner, crosses the top from right to left and ends at
    // the lower left one. The corners lie at 0.37 and the top starts at 0.39, so the sides lean in
    // towards the neck.
    blob.push_back({0.37f, -0.13f});
    const int steps = 16;
    for (int i = 0; i <= steps; ++i) {
        float t = float(i) / float(steps);
        float x = engine::Lerp(0.39f, -0.39f, t);
        // The first sine lifts the middle from 0.06 to about 0.17. The second adds about three
        // small waves over the width for the lumps; it depends on t alone, so the wax keeps its
        // shape between frames.
        float y = 0.06f + 0.11f * std::sin(engine::kPi * t) + 0.015f * std::sin(t * 19.0f);
        blob.push_back({x, y});
    }
    blob.push_back({-0.37f, -0.13f});
    engine::FillPolygon(context, local, blob, Fill::Vertical(wax, light));
    // The disc, ring and dot share one centre and are painted from back to front; moving the seal
    // means moving all three.
    engine::FillCircle(context, local, {0.02f, 0.0f}, 0.12f, Shade(wax, 0.78f));
    engine::FillRing(context, local, {0.02f, 0.0f}, 0.075f, 0.1f, light.WithAlpha(0.85f));
    engine::FillCircle(context, local, {0.02f, 0.0f}, 0.03f, light);
    engine::FillRoundedRect(context, local, {-0.27f, 0.1f, 0.13f, 0.045f}, 0.022f,
                            Color(1, 1, 1, 0.4f));
}

}  // namespace

void DrawCap(const engine::DrawContext& context, const engine::Affine2& local,
             std::string_view capSprite) {
    // A soft shadow on the neck under every cap.
    engine::FillRoundedRect(context, local, {-0.34f, -0.24f, 0.68f, 0.1f}, 0.05f,
                            Color(0, 0, 0, 0.18f));
    // Only the end of the name counts, so any prefix will do. No ending here is the end of
    // another, so the order of the tests does not matter. A name that fits none, an empty one
    // included, gets the plain cap.
    if (capSprite.ends_with("cork"))
        DrawCorkCap(context, local);
    else if (capSprite.ends_with("crown"))
        DrawCrownCap(context, local);
    else if (capSprite.ends_with("dome"))
        DrawDomeCap(context, local);
    else if (capSprite.ends_with("stopper"))
        DrawStopperCap(context, local);
    else if (capSprite.ends_with("wax"))
        DrawWaxCap(context, local);
    else
        DrawPlainCap(context, local);
}

void DrawLockMarker(const engine::DrawContext& context, const engine::Affine2& local) {
    // A dark disc for contrast over glass or liquid, then a white padlock.
    engine::FillCircle(context, local, {0, 0}, 0.27f, Color(0.06f, 0.08f, 0.16f, 0.62f));
    engine::Polygon shackle;
    // Runs from left over the top to right. The leg put in front and the one added at the back
    // keep the points in one continuous line.
    AppendArc(shackle, {0, 0.03f}, 0.095f, 180, 0, 12);
    shackle.insert(shackle.begin(), Vec2(-0.095f, -0.02f));
    shackle.push_back({0.095f, -0.02f});
    engine::StrokePolygon(context, local, shackle, 0.042f, Color::Hex("#E6EAF2"), false);
    // Its top at 0.03 lies above the shackle's ends at -0.02, so drawing it after the shackle
    // hides them.
    engine::FillRoundedRect(context, local, {-0.15f, -0.17f, 0.3f, 0.2f}, 0.04f,
                            Fill::Vertical(Color::Hex("#C9CFDB"), Color::Hex("#FFFFFF")));
    engine::FillCircle(context, local, {0, -0.055f}, 0.03f, Color::Hex("#3A3F4B"));
    engine::FillRect(context, local, {-0.012f, -0.125f, 0.024f, 0.07f}, Color::Hex("#3A3F4B"),
                     engine::Edge::Soft);
}

void DrawTapMarker(const engine::DrawContext& context, const engine::Affine2& local, int frame) {
    // A frame outside the range shows the nearest end of the turn.
    frame = std::clamp(frame, 0, kTapFrameCount - 1);
    const Color metal = Color::Hex("#C7D0DC"), dark = Color::Hex("#7F8A9B");
    // Body and the short spout below it.
    engine::FillRoundedRect(context, local, {-0.14f, -0.08f, 0.28f, 0.18f}, 0.06f,
                            Fill::Vertical(dark, metal));
    engine::FillRoundedRect(context, local, {-0.06f, -0.24f, 0.12f, 0.2f}, 0.04f,
                            Fill::Vertical(Shade(dark, 0.9f), metal));
    // The handle turns a quarter over the four frames; its knob is red, so it reads as a valve.
    float turn = 90.0f * float(frame) / float(kTapFrameCount - 1);
    // The handle's own origin is the pivot at (0, 0.1), so its shapes turn about that point
    // whatever their offsets. With four frames the turns are 0, 30, 60 and 90 degrees.
    engine::Affine2 handle = local * engine::Affine2::TRS({0, 0.1f}, -turn, {1, 1});
    engine::FillRoundedRect(context, handle, {-0.03f, 0, 0.06f, 0.16f}, 0.03f, metal);
    engine::FillRoundedRect(context, handle, {-0.13f, 0.13f, 0.26f, 0.07f}, 0.035f,
                            Fill::Vertical(Color::Hex("#C0392B"), Color::Hex("#F0605A")));
    // Drawn in `local`, not `handle`, at the same pivot, to cover the foot of the turned stem.
    engine::FillCircle(context, local, {0, 0.1f}, 0.035f, dark);
}

void DrawPipe(const engine::DrawContext& context, const engine::Affine2& local) {
    const float half = kPipeHalfLength, w = 0.11f;
    Rect tube{-w, -half, 2 * w, 2 * half};
    engine::FillRect(context, local, tube, Color(0.85f, 0.93f, 1.0f, 0.16f), engine::Edge::Soft);
    engine::FillRect(context, local, {-w, -half, 0.025f, 2 * half}, Color(1, 1, 1, 0.5f),
                     engine::Edge::Soft);
    engine::FillRect(context, local, {w - 0.025f, -half, 0.025f, 2 * half}, Color(1, 1, 1, 0.35f),
                     engine::Edge::Soft);
    // Each collar is centred 0.05 inside its end and is 0.09 high, so it stops 0.005 short of the
    // pipe's end. It stands out 0.04 on both sides of the tube.
    for (float y : {half - 0.05f, -half + 0.05f}) {
        engine::FillRoundedRect(context, local, {-w - 0.04f, y - 0.045f, 2 * w + 0.08f, 0.09f},
                                0.04f,
                                Fill::Vertical(Color::Hex("#8C98AA"), Color::Hex("#D5DDE8")));
    }
}

// `y` is the wall's centre line. With no local transform, the coordinates are in the space that
// the context maps to the screen.
void DrawWall(const engine::DrawContext& context, float y, float xMin, float xMax) {
    const float h = 0.1f;
    engine::FillRoundedRect(
        context, {}, {xMin, y - h / 2, xMax - xMin, h}, h / 2,
        Fill::Vertical(Color(0.75f, 0.85f, 1.0f, 0.18f), Color(0.9f, 0.95f, 1.0f, 0.42f)));
    // Inset by 0.1 at both ends, clear of the rounded corners of radius 0.05, so the wall has to
    // be longer than 0.2 for the gloss to have any width.
    engine::FillRect(context, {}, {xMin + h, y + h * 0.15f, xMax - xMin - 2 * h, h * 0.18f},
                     Color(1, 1, 1, 0.45f), engine::Edge::Soft);
}

void DrawQuestionMark(const engine::DrawContext& context, const engine::Affine2& local, Vec2 centre,
                      float size, Color color) {
    float s = size;
    engine::Polygon hook;
    // The arc sweeps 220 degrees clockwise, from the upper left round to the lower right; the two
    // points after it bring the line back to the middle and straight down.
    AppendArc(hook, centre + Vec2(0, 0.17f * s), 0.17f * s, 160, -60, 14);
    hook.push_back(centre + Vec2(0.0f, -0.06f * s));
    hook.push_back(centre + Vec2(0.0f, -0.14f * s));
    engine::StrokePolygon(context, local, hook, 0.095f * s, color, false);
    // At size 1 the dot's top is at -0.24 and the hook ends at -0.14, which leaves a gap between
    // them. Every offset scales with `size`, so the proportions hold.
    engine::FillCircle(context, local, centre + Vec2(0, -0.3f * s), 0.06f * s, color);
}

void DrawCoin(const engine::DrawContext& context, const engine::Affine2& local, Vec2 centre,
              float radius) {
    // Painted from back to front: the face covers 0.86 of the radius and leaves this disc showing
    // as a rim.
    engine::FillCircle(context, local, centre, radius, Color::Hex("#D99A1E"));
    engine::FillCircle(context, local, centre, radius * 0.86f,
                       Fill::Vertical(Color::Hex("#F2AE2E"), Color::Hex("#FFD65C")));
    engine::FillRing(context, local, centre, radius * 0.6f, radius * 0.68f,
                     Color::Hex("#E09F22").WithAlpha(0.9f));
    engine::FillCircle(context, local, centre + Vec2(-radius * 0.3f, radius * 0.35f),
                       radius * 0.16f, Color(1, 1, 1, 0.6f));
}

}  // namespace decant::art
