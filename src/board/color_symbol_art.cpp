/*
 * Draws a colour symbol as filled vector shapes and picks an ink that contrasts with the liquid
 * under it. The two steps are separate: SymbolInk computes a colour, and DrawColorSymbol uses
 * whatever ink it is handed. Each shape is measured in fractions of half the requested size around
 * the centre, so it scales as a whole. Outlines are built as point lists on the stack and go
 * through Fill; circles, rings and bars use the engine's own primitives.
 */
#include "board/color_symbol_art.h"

#include <array>
#include <cmath>
#include <span>

#include "engine/shapes.h"

namespace decant::art {

namespace {

using engine::Vec2;

// Below this relative lightness a liquid counts as dark and gets a light symbol.
constexpr float kDarkLiquid = 0.42f;
constexpr float kDarkenTo = 0.3f;    // a light liquid's symbol: its colour times this
constexpr float kLightenBy = 0.72f;  // a dark liquid's symbol: this far toward white

// Points of a regular star or polygon: `count` points at `outer`, alternating with `inner` when
// it differs (a star), the first straight up.
template <size_t N>
std::array<Vec2, N> Radial(Vec2 c, float outer, float inner, float startDegrees = 90) {
    std::array<Vec2, N> points{};
    for (size_t i = 0; i < N; ++i) {
        // Ten points stand 36 degrees apart, so a star's tips fall at 90, 162, 234, 306 and 18
        // degrees with the inner corners between them. A star needs an even N: with an odd one the
        // first and last points, which are neighbours, would both be outer.
        const float r = i % 2 == 0 ? outer : inner;
        const float a = (startDegrees + 360.0f * float(i) / float(N)) * engine::kDeg2Rad;
        points[i] = c + Vec2(std::cos(a), std::sin(a)) * r;
    }
    return points;
}

void Fill(const engine::DrawContext& context, std::span<const Vec2> polygon, engine::Color ink) {
    engine::FillPolygon(context, {}, polygon, ink);
}

}  // namespace

engine::Color SymbolInk(engine::Color color) {
    // Green weighs most and blue least. Pure green gives 0.7152, counts as light and gets ink (0,
    // 0.3, 0); pure blue gives 0.0722, counts as dark and gets (0.72, 0.72, 1). The liquid's alpha
    // is ignored and the ink is opaque.
    const float lightness = 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b;
    if (lightness >= kDarkLiquid)
        return {color.r * kDarkenTo, color.g * kDarkenTo, color.b * kDarkenTo, 1};
    auto lighten = [](float v) { return v + (1 - v) * kLightenBy; };
    return {lighten(color.r), lighten(color.g), lighten(color.b), 1};
}

void DrawColorSymbol(const engine::DrawContext& context, ColorSymbol symbol, Vec2 c, float size,
                     engine::Color ink) {
    const float h = size / 2;  // half the size
    // There is no default case, so a symbol added to the enum draws nothing until it gets a case
    // here.
    switch (symbol) {
        case ColorSymbol::Circle:
            engine::FillCircle(context, {}, c, h * 0.8f, ink);
            break;
        case ColorSymbol::Triangle: {
            const std::array<Vec2, 3> t{c + Vec2(0, h), c + Vec2(-h, -h * 0.8f),
                                        c + Vec2(h, -h * 0.8f)};
            Fill(context, t, ink);
            break;
        }
        case ColorSymbol::TriangleDown: {
            // The upright triangle turned by half a circle, which keeps the points in the same
            // counter-clockwise order.
            const std::array<Vec2, 3> t{c + Vec2(0, -h), c + Vec2(h, h * 0.8f),
                                        c + Vec2(-h, h * 0.8f)};
            Fill(context, t, ink);
            break;
        }
        case ColorSymbol::Square:
            engine::FillRect(context, {}, {c.x - h * 0.85f, c.y - h * 0.85f, h * 1.7f, h * 1.7f},
                             ink, engine::Edge::Soft);
            break;
        case ColorSymbol::Star:
            Fill(context, Radial<10>(c, h * 1.05f, h * 0.42f), ink);
            break;
        case ColorSymbol::Diamond: {
            const std::array<Vec2, 4> d{c + Vec2(0, h), c + Vec2(-h * 0.7f, 0), c + Vec2(0, -h),
                                        c + Vec2(h * 0.7f, 0)};
            Fill(context, d, ink);
            break;
        }
        case ColorSymbol::Plus:
        case ColorSymbol::Cross: {
            const float w = h * 0.3f;  // half the arm's width
            std::array<Vec2, 12> p{Vec2(w, w),  Vec2(w, h),   Vec2(-w, h),  Vec2(-w, w),
                                   Vec2(-h, w), Vec2(-h, -w), Vec2(-w, -w), Vec2(-w, -h),
                                   Vec2(w, -h), Vec2(w, -w),  Vec2(h, -w),  Vec2(h, w)};
            // Both symbols share one outline. Turned by 45 degrees, an arm's corner reaches (h +
            // w) * 0.707, about 0.92h, along each axis, so the cross spans slightly less than the
            // plus.
            const float turn = symbol == ColorSymbol::Cross ? engine::kPi / 4 : 0;
            for (Vec2& v : p) {
                // The turn is about the origin, so the centre is added only afterwards. Both old
                // coordinates are read into r before v is overwritten.
                const Vec2 r{v.x * std::cos(turn) - v.y * std::sin(turn),
                             v.x * std::sin(turn) + v.y * std::cos(turn)};
                v = c + r;
            }
            Fill(context, p, ink);
            break;
        }
        case ColorSymbol::Ring:
            engine::FillRing(context, {}, c, h * 0.52f, h * 0.95f, ink);
            break;
        case ColorSymbol::Heart: {
            // Two lobes and a point: a fan of the outline around a centre inside it.
            std::array<Vec2, 25> heart{};
            for (size_t i = 0; i < heart.size(); ++i) {
                const float t = 2 * engine::kPi * float(i) / float(heart.size());
                // The sine is negative for half of the outline; pow accepts that because the
                // exponent is a whole number, and the sign survives to form the left lobe.
                const float x = 16 * std::pow(std::sin(t), 3.0f);
                const float y =
                    13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
                // The curve's x runs to 16 either way and its lowest y is near -17. Raising it by
                // 2 roughly centres it vertically, and dividing by 16.5 keeps it within h of the
                // centre.
                heart[i] = c + Vec2(x, y + 2) * (h / 16.5f);
            }
            Fill(context, heart, ink);
            break;
        }
        case ColorSymbol::Hourglass: {
            // The waist keeps some width, 0.28h in all, so the two halves stay joined instead of
            // meeting in a single point.
            const float waist = h * 0.14f;
            const std::array<Vec2, 6> g{c + Vec2(-h * 0.8f, h),  c + Vec2(h * 0.8f, h),
                                        c + Vec2(waist, 0),      c + Vec2(h * 0.8f, -h),
                                        c + Vec2(-h * 0.8f, -h), c + Vec2(-waist, 0)};
            Fill(context, g, ink);
            break;
        }
        case ColorSymbol::Bars: {
            const float w = h * 0.32f;
            engine::FillRect(context, {}, {c.x - h * 0.75f, c.y - h, w * 2, h * 2}, ink,
                             engine::Edge::Soft);
            // The left bar covers -0.75h to -0.11h and this one 0.11h to 0.75h, leaving a gap of
            // 0.22h.
            engine::FillRect(context, {}, {c.x + h * 0.75f - w * 2, c.y - h, w * 2, h * 2}, ink,
                             engine::Edge::Soft);
            break;
        }
        case ColorSymbol::Moon: {
            // The lit part of a disc: its left arc out, an inner arc back, as one outline.
            constexpr int kArc = 12;
            std::array<Vec2, 2 * kArc + 2> moon{};
            const float r = h * 0.95f;
            for (int i = 0; i <= kArc; ++i) {
                const float a = (70 + 220.0f * float(i) / kArc) * engine::kDeg2Rad;
                moon[size_t(i)] = c + Vec2(std::cos(a), std::sin(a)) * r;
            }
            // The inner circle sits to the right, so its leftmost point is at 0.55r - 0.92r =
            // -0.37r, and the crescent is 0.63r thick at its middle.
            const Vec2 inner = c + Vec2(r * 0.55f, 0);
            for (int i = 0; i <= kArc; ++i) {
                // The outer arc ran from 70 up to 290 degrees; this one runs back from 250 to 110,
                // so the outline closes without crossing itself.
                const float a = (250 - 140.0f * float(i) / kArc) * engine::kDeg2Rad;
                moon[size_t(kArc + 1 + i)] = inner + Vec2(std::cos(a), std::sin(a)) * r * 0.92f;
            }
            Fill(context, moon, ink);
            break;
        }
        case ColorSymbol::Half: {
            // A dome: the upper half of a disc on a flat base.
            constexpr int kArc = 14;
            std::array<Vec2, kArc + 1> dome{};
            for (int i = 0; i <= kArc; ++i) {
                const float a = engine::kPi * float(i) / kArc;
                // The arc runs from the right end to the left, and closing the outline between
                // them makes the base. The base lies at -0.45h and the top at 0.65h.
                dome[size_t(i)] = c + Vec2(std::cos(a) * h, std::sin(a) * h * 1.1f - h * 0.45f);
            }
            Fill(context, dome, ink);
            break;
        }
        case ColorSymbol::Dash:
            engine::FillRect(context, {}, {c.x - h * 0.95f, c.y - h * 0.26f, h * 1.9f, h * 0.52f},
                             ink, engine::Edge::Soft);
            break;
    }
}

}  // namespace decant::art
