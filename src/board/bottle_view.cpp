#include "board/bottle_view.h"

#include <algorithm>
#include <cmath>

#include "board/board_art.h"
#include "board/bottle_controller.h"
#include "engine/accessibility.h"
#include "engine/ambient.h"
#include "engine/shapes.h"
#include "engine/time.h"

namespace decant {

namespace {

constexpr float kGlossDepth = 0.045f;     // the light line under the surface
constexpr float kWaveAmplitude = 0.035f;  // while liquid moves
constexpr float kWaveLength = 0.42f;
constexpr float kWaveSpeed = 7.0f;  // radians per second
constexpr float kQuestionMarkSize = 0.46f;

struct Bubble {
    float x;       // across the liquid, -1..1 of the half width
    float speed;   // rises per second, in liquid heights
    float phase;   // 0..1
    float radius;  // units
};
constexpr Bubble kBubbles[] = {
    {-0.45f, 0.32f, 0.1f, 0.032f},
    {0.2f, 0.25f, 0.55f, 0.024f},
    {0.5f, 0.38f, 0.8f, 0.028f},
    {-0.1f, 0.28f, 0.35f, 0.02f},
};

}  // namespace

BottleView::BottleView() {
    // A moving surface adds the wave's points to its band: room for the largest at once.
    constexpr size_t kPointsReserved = 128;
    m_band.reserve(kPointsReserved);
    m_wavy.reserve(kPointsReserved);
}

void BottleView::Draw(const engine::DrawContext& context, const BottleController& bottle,
                      const ColorSymbols* symbols) {
    const art::BottleArt& art =
        art::BottleArtFor(bottle.look().bottleSprite, bottle.look().waterSprite);
    engine::Affine2 toWorld =
        bottle.LocalToWorld() * engine::Affine2::Scale({BottleController::kTemplateScale,
                                                        BottleController::kTemplateScale});
    m_worldInner.resize(art.inner.size());
    for (size_t i = 0; i < art.inner.size(); ++i)
        m_worldInner[i] = toWorld.Apply(art.inner[i]);
    m_worldOutline.resize(art.outline.size());
    for (size_t i = 0; i < art.outline.size(); ++i)
        m_worldOutline[i] = toWorld.Apply(art.outline[i]);

    m_filler.Begin();
    ComputeBands(bottle);
    // Behind the liquid the glass's body would not show; upright, the liquid's lowest band
    // starts at the glass's inner bottom, so the body is drawn from the surface up.
    float liquidTop = m_bands.count > 0 && std::abs(bottle.rotation()) < 1
                          ? m_bands.surface
                          : engine::PolygonBounds(m_worldOutline).y - 1;
    art::DrawGlassBody(m_filler, context, m_worldOutline, liquidTop, art);
    DrawLiquid(context, bottle);
    m_filler.Submit(context);
    DrawBubbles(context, bottle);
    if (symbols) {
        // Over the bubbles, which would otherwise fleck the shapes.
        m_filler.Submit(context);
        DrawSymbols(context, bottle, *symbols);
    }
    DrawQuestionMarks(context, bottle);

    art::DrawGlassFront(m_filler, context, toWorld, art);
    DrawParts(context, bottle);
}

void BottleView::ComputeBands(const BottleController& bottle) {
    const LayerList& layers = bottle.Layers();
    m_amounts.fill(0);
    for (int i = 0; i < layers.size(); ++i) {
        // More layers than bands only while a pour lays a new one: they join the top band.
        m_amounts[size_t(std::min(i, liquid::kMaxBands - 1))] += std::max(0.0f, layers[i].Amount);
    }
    float surface = bottle.position().y + bottle.look().waterLevel;
    liquid::SplitByArea(m_worldInner, surface, m_amounts, m_bands, m_scratch);
}

void BottleView::DrawLiquid(const engine::DrawContext& context, const BottleController& bottle) {
    if (m_bands.count == 0)
        return;
    // Upright, the liquid's sides are the glass's straight walls and need no soft edge; tilted,
    // they are slanted and would show steps without one.
    bool feathered = std::abs(bottle.rotation()) >= 1;

    bool waving = bottle.wave() && bottle.wave()->activeSelf();
    float phase = float(engine::Time::time()) * kWaveSpeed;
    for (int b = 0; b < m_bands.count; ++b) {
        engine::Color color = bottle.look().bandColors[size_t(m_bands.layer[size_t(b)])];
        // Neighbours of one colour (hidden layers) fill as one band: no line between them
        // tells where one hidden layer ends.
        int last = b;
        while (last + 1 < m_bands.count &&
               bottle.look().bandColors[size_t(m_bands.layer[size_t(last) + 1])] == color)
            ++last;
        float low = m_bands.levels[size_t(b)], high = m_bands.levels[size_t(last) + 1];
        const int first = b;
        b = last;
        engine::ClipPolygonToBand(m_worldInner, low, high, m_band, m_scratch.work);
        if (m_band.size() < 3)
            continue;
        const engine::Polygon* shape = &m_band;
        if (waving && b == m_bands.count - 1) {
            float floor = b == 0 ? engine::PolygonBounds(m_band).y : low;
            float amplitude = std::min(kWaveAmplitude, (high - floor) * 0.4f);
            liquid::AddSurfaceWave(m_band, high, amplitude, kWaveLength, phase, m_wavy);
            shape = &m_wavy;
        }
        m_filler.Add(context, {}, *shape, color, true, feathered);
        // The shade at the band's foot (not on the lowest band: the glass shades its bottom).
        if (first > 0) {
            float depth = std::min(art::kLayerShadeDepth, (high - low) / 3);
            engine::ClipPolygonToBand(m_worldInner, low, low + depth, m_band, m_scratch.work);
            if (m_band.size() >= 3) {
                m_filler.Add(
                    context, {}, m_band,
                    engine::Fill::Vertical(art::kLayerShade, art::kLayerShade.WithAlpha(0)), true,
                    false);
            }
        }
    }

    // A light line along the surface (wavy with the liquid when it moves).
    float top = m_bands.surface;
    engine::ClipPolygonToBand(m_worldInner, top - kGlossDepth, top, m_band, m_scratch.work);
    if (m_band.size() >= 3) {
        const engine::Polygon* shape = &m_band;
        if (waving) {
            liquid::AddSurfaceWave(m_band, top, std::min(kWaveAmplitude, kGlossDepth * 0.8f),
                                   kWaveLength, phase, m_wavy);
            shape = &m_wavy;
        }
        m_filler.Add(context, {}, *shape, art::kSurfaceGloss, true, feathered);
    }
}

void BottleView::DrawBubbles(const engine::DrawContext& context, const BottleController& bottle) {
    // Bubbles are ambient motion: reduced motion has none, not frozen ones.
    if (!bottle.look().bubblesShown || m_bands.count == 0 || engine::Accessibility::ReducedMotion())
        return;
    float bottom = engine::PolygonBounds(m_worldInner).y;
    float height = m_bands.surface - bottom;
    if (height < 0.3f)
        return;
    engine::Vec2 centre = bottle.position().xy();
    float halfWidth = engine::PolygonBounds(m_worldInner).w * 0.32f;
    // Ambient motion, and slow: ten steps a second keep resting liquid nearly free in a window.
    constexpr double kBubbleStepsPerSecond = 10;
    float t = float(engine::Ambient::TimeInSteps(kBubbleStepsPerSecond));
    for (const Bubble& bubble : kBubbles) {
        float rise = std::fmod(t * bubble.speed + bubble.phase, 1.0f);
        engine::Vec2 at{
            centre.x + bubble.x * halfWidth + 0.03f * std::sin(t * 3 + bubble.phase * 6.28f),
            bottom + 0.08f + rise * (height - 0.08f)};
        if (at.y > m_bands.surface - bubble.radius * 2 || !engine::PointInPolygon(m_worldInner, at))
            continue;
        // Bubbles grow a little and fade as they near the surface.
        float fade = 1 - rise * rise;
        float radius = bubble.radius * (0.75f + rise * 0.2f);
        std::array<engine::Vec2, 9> ring;
        for (size_t k = 0; k < ring.size(); ++k) {
            float a = 2 * engine::kPi * float(k) / float(ring.size() - 1);
            ring[k] = at + engine::Vec2(std::cos(a), std::sin(a)) * radius;
        }
        m_filler.AddStrip(context, {}, ring, bubble.radius * 0.35f,
                          engine::Color(1, 1, 1, 0.45f * fade));
    }
}

void BottleView::DrawQuestionMarks(const engine::DrawContext& context,
                                   const BottleController& bottle) {
    if (m_bands.count == 0 || m_bands.area <= 0)
        return;
    float total = 0;
    for (float amount : m_amounts)
        total += amount;
    if (total <= 0)
        return;
    float x = bottle.position().x;
    for (int j = 0; j < BottleController::kQuestionMarkCount; ++j) {
        if (!bottle.look().questionMarkShown[size_t(j)])
            continue;
        // Each hidden unit carries one, at the middle of that unit counted from the bottom.
        float share = std::min(1.0f, (float(j) + 0.5f) / total);
        float y = liquid::LevelForArea(m_worldInner, m_bands.area * share, m_scratch);
        art::DrawQuestionMark(context, {}, {x, y},
                              kQuestionMarkSize * BottleController::kTemplateScale,
                              art::kQuestionMarkColor);
    }
}

void BottleView::DrawParts(const engine::DrawContext& context, const BottleController& bottle) {
    if (engine::Node* lock = bottle.lockMarker(); lock && lock->activeSelf())
        art::DrawLockMarker(context, lock->LocalToWorld());
    if (engine::Node* tap = bottle.tapMarker(); tap && tap->activeSelf())
        art::DrawTapMarker(context, tap->LocalToWorld(), bottle.look().tapSpriteIndex);
    if (engine::Node* cap = bottle.cap(); cap && cap->activeSelf())
        art::DrawCap(context, cap->LocalToWorld(), bottle.look().capSprite);
}

}  // namespace decant
