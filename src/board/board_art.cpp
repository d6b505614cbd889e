// The glass of each bottle skin, the liquid's look and the pour stream.

#include "board/board_art.h"

#include "board/board_art_fill.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace decant::art {

namespace {

// Glass walls are thin at the sides and thick at the bottom, where the liquid's band heights
// start (the bottle's bottom corners sit at y = -1.5).
constexpr float kWall = 0.05f;
constexpr float kBottomGlass = 0.1f;
constexpr float kHalfHeight = 1.6f;

// A glass's half width at heights from its bottom (y = 0) up to its mouth, symmetric about the
// axis; `smooth` runs a curve through the points, otherwise the sides are straight facets.
struct Profile {
    std::vector<engine::Vec2> points;  // (y, half width), bottom first
    bool smooth = true;
};

struct SkinShape {
    const char* stem;  // "default" for bottle_default / water_default
    engine::FlaskShape outer;
    Profile profile{};  // used instead of `outer` when it has points
};

// Mouths stay about 0.6 wide, so the lip anchors of the pour fit every skin, and no glass is
// wider than the 0.94 the layout spaces bottles for.
const SkinShape kSkins[] = {
    {"default", {0.9f, 3.2f, 0.2f, 0.6f, 0.38f, 0.32f, 8}},
    // A test tube: straight sides, a round bottom.
    {"slim", {0.78f, 3.2f, 0.39f, 0.78f, 0.3f, 0.25f, 10}},
    // A bulb: wide round belly, long narrow neck.
    {"round", {0.94f, 3.2f, 0.44f, 0.54f, 0.55f, 0.75f, 10}},
    // A conical lab flask: a broad foot tapering straight up to a short neck.
    {"cone",
     {},
     {{{0, 0.4f}, {0.05f, 0.46f}, {0.16f, 0.47f}, {2.25f, 0.29f}, {2.4f, 0.28f}, {3.2f, 0.28f}},
      false}},
    // A waisted glass: two bellies with a narrow waist between them.
    {"waist",
     {},
     {{{0, 0.3f},
       {0.12f, 0.42f},
       {0.75f, 0.46f},
       {1.45f, 0.3f},
       {2.1f, 0.43f},
       {2.55f, 0.38f},
       {2.85f, 0.3f},
       {3.2f, 0.3f}},
      true}},
    // A cut-glass prism: a pointed foot, flat faces and steep shoulders.
    {"prism", {}, {{{0, 0.16f}, {0.34f, 0.46f}, {2.0f, 0.46f}, {2.5f, 0.3f}, {3.2f, 0.3f}}, false}},
};

std::string_view Stem(std::string_view sprite) {
    for (std::string_view prefix : {"bottle_", "water_"}) {
        if (sprite.starts_with(prefix))
            return sprite.substr(prefix.size());
    }
    return sprite;
}

const SkinShape& FindSkin(std::string_view sprite) {
    std::string_view stem = Stem(sprite);
    for (const SkinShape& skin : kSkins) {
        if (stem == skin.stem)
            return skin;
    }
    return kSkins[0];
}

engine::Polygon Shifted(engine::Polygon polygon, float dy) {
    for (engine::Vec2& p : polygon)
        p.y += dy;
    return polygon;
}

// The left side of a profile from the mouth down to the bottom, as (y, half width) samples.
std::vector<engine::Vec2> SideSamples(const Profile& profile) {
    const std::vector<engine::Vec2>& points = profile.points;
    std::vector<engine::Vec2> out;
    const int n = int(points.size());
    // Few steps per curve: the rim's pieces overlap at each joint, and many joints read as dots.
    const int steps = profile.smooth ? 5 : 1;
    auto at = [&](int i) { return points[size_t(std::clamp(i, 0, n - 1))]; };
    for (int i = n - 1; i > 0; --i) {
        // Catmull-Rom from point i down to i - 1.
        engine::Vec2 p0 = at(i + 1), p1 = at(i), p2 = at(i - 1), p3 = at(i - 2);
        for (int s = 0; s < steps; ++s) {
            float t = float(s) / float(steps);
            float t2 = t * t, t3 = t2 * t;
            out.push_back((p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
                           (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
                          0.5f);
        }
    }
    out.push_back(points.front());
    return out;
}

// Counter-clockwise from the right end of the mouth, as engine::FlaskPath lays a flask out.
engine::Polygon PathFromSide(const std::vector<engine::Vec2>& side) {
    engine::Polygon out;
    for (engine::Vec2 s : side)
        out.push_back({-s.y, s.x});
    for (auto it = side.rbegin(); it != side.rend(); ++it)
        out.push_back({it->y, it->x});
    // Start at the mouth's right end, so the first edge is the open mouth.
    std::rotate(out.begin(), out.end() - 1, out.end());
    return out;
}

engine::Polygon OuterPath(const SkinShape& skin) {
    if (skin.profile.points.size() < 2)
        return engine::FlaskPath(skin.outer);
    return PathFromSide(SideSamples(skin.profile));
}

// The room inside the glass: the walls' thickness in from the sides, the thicker foot below.
engine::Polygon InnerPath(const SkinShape& skin) {
    if (skin.profile.points.size() < 2) {
        engine::FlaskShape inner = skin.outer;
        inner.width -= 2 * kWall;
        inner.neckWidth -= 2 * kWall;
        inner.bottomRadius = std::max(0.0f, inner.bottomRadius - kWall);
        inner.height -= kBottomGlass;
        return Shifted(engine::FlaskPath(inner), kBottomGlass);
    }
    std::vector<engine::Vec2> side = SideSamples(skin.profile), inner;
    for (size_t i = 0; i < side.size(); ++i) {
        engine::Vec2 s = side[i];
        if (s.x >= kBottomGlass) {
            inner.push_back({s.x, std::max(0.02f, s.y - kWall)});
            continue;
        }
        // The first sample below the foot: cut the side at the foot's top and stop.
        engine::Vec2 above = i > 0 ? side[i - 1] : s;
        float t = above.x > s.x ? (above.x - kBottomGlass) / (above.x - s.x) : 0;
        float halfWidth = engine::Lerp(above.y, s.y, t);
        inner.push_back({kBottomGlass, std::max(0.02f, halfWidth - kWall)});
        break;
    }
    return PathFromSide(inner);
}

BottleArt MakeBottleArt(const SkinShape& glassSkin, const SkinShape& waterSkin) {
    BottleArt art;
    art.outline = Shifted(OuterPath(glassSkin), -kHalfHeight);
    art.inner = Shifted(InnerPath(waterSkin), -kHalfHeight);
    art.glass.body = engine::Color(0.85f, 0.93f, 1.0f, 0.1f);
    art.glass.rim = engine::Color(0.92f, 0.97f, 1.0f, 0.7f);
    art.glass.rimWidth = 0.035f;
    art.glass.highlight = engine::Color(1, 1, 1, 0.42f);
    art.glass.bottomShade = engine::Color(0.02f, 0.04f, 0.12f, 0.16f);
    art.glass.bottomShadeHeight = 0.1f;

    // The front's parts, as the engine's glass front lays them out.
    engine::Rect bounds = engine::PolygonBounds(art.outline);
    engine::Polygon inside = engine::OffsetPolygon(art.outline, -art.glass.rimWidth * 1.5f);
    art.shade = engine::ClipPolygonToBand(inside, bounds.y - 1,
                                          bounds.y + bounds.h * art.glass.bottomShadeHeight);
    float stripeWidth = bounds.w * 0.1f;
    engine::Rect stripe{bounds.x + bounds.w * 0.16f, bounds.y + bounds.h * 0.16f, stripeWidth,
                        bounds.h * (1 - 0.16f - 0.22f)};
    art.highlight =
        engine::ClipPolygonToConvex(inside, engine::RoundedRectPath(stripe, stripeWidth / 2, 6));
    engine::Rect glint{bounds.x + bounds.w * 0.78f, stripe.y + stripe.h * 0.25f,
                       stripeWidth * 0.35f, stripe.h * 0.5f};
    art.glint = engine::ClipPolygonToConvex(inside, engine::RoundedRectPath(glint, glint.w / 2, 4));
    art.rim.assign(art.outline.begin() + 1, art.outline.end());
    art.rim.push_back(art.outline[0]);
    return art;
}

}  // namespace

const BottleArt& BottleArtFor(std::string_view bottleSprite, std::string_view waterSprite) {
    static std::map<std::pair<std::string, std::string>, BottleArt> cache;
    const SkinShape& glass = FindSkin(bottleSprite);
    const SkinShape& water = waterSprite.empty() ? glass : FindSkin(waterSprite);
    auto key = std::make_pair(std::string(glass.stem), std::string(water.stem));
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.emplace(key, MakeBottleArt(glass, water)).first;
    return it->second;
}

void DrawGlassBody(ShapeFiller& filler, const engine::DrawContext& context,
                   std::span<const engine::Vec2> worldOutline, float liquidTop,
                   const BottleArt& art) {
    // Only above the liquid, which hides the rest; the rim covers the outline.
    thread_local engine::Polygon above, scratch;
    engine::Rect bounds = engine::PolygonBounds(worldOutline);
    engine::ClipPolygonToBand(worldOutline, liquidTop, bounds.y + bounds.h + 1, above, scratch);
    filler.Add(context, {}, above, art.glass.body, false, false);
}

void DrawGlassFront(ShapeFiller& filler, const engine::DrawContext& context,
                    const engine::Affine2& local, const BottleArt& art) {
    const engine::GlassStyle& g = art.glass;
    // Faint flat parts: gradients are the software renderer's slow path, and at this strength
    // flat shapes read just as well.
    filler.Add(context, local, art.shade, g.bottomShade, false, false);
    filler.Add(context, local, art.highlight, g.highlight.WithAlpha(g.highlight.a * 0.7f), false,
               false);
    filler.Add(context, local, art.glint, g.highlight.WithAlpha(g.highlight.a * 0.4f), false,
               false);
    filler.AddStrip(context, local, art.rim, g.rimWidth, g.rim);
    filler.Submit(context);
}

void DrawStream(const engine::DrawContext& context, engine::Vec2 top, float height, float width,
                engine::Color color) {
    if (height <= 0 || width <= 0)
        return;
    engine::Rect body{top.x - width / 2, top.y - height, width, height};
    engine::Color light(std::min(1.0f, color.r * 1.1f + 0.05f),
                        std::min(1.0f, color.g * 1.1f + 0.05f),
                        std::min(1.0f, color.b * 1.1f + 0.05f), color.a);
    engine::FillRoundedRect(context, {}, body, width / 2, engine::Fill::Vertical(color, light));
    // A glint down the stream's left side.
    engine::Rect glint{body.x + width * 0.2f, body.y + width, width * 0.22f,
                       std::max(0.0f, height - 2 * width)};
    if (glint.h > 0)
        engine::FillRect(context, {}, glint, engine::Color(1, 1, 1, 0.25f), engine::Edge::Soft);
}

}  // namespace decant::art
