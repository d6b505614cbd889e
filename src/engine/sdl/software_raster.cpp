#include "engine/sdl/software_raster.h"

#include <algorithm>
#include <cmath>

namespace engine::raster {

namespace {

// Source-over blending of one straight-alpha colour, two channels per multiply: red with blue
// and alpha with green, each lane rounded exactly to x / 255.
struct Blender {
    uint32_t rb, ag, inverse;
    Blender(uint32_t r, uint32_t g, uint32_t b, uint32_t a)
        : rb((r * a) << 16 | (b * a)), ag((255 * a) << 16 | (g * a)), inverse(255 - a) {
        rb += 0x00800080u;
        ag += 0x00800080u;
    }
    uint32_t operator()(uint32_t dst) const {
        uint32_t x = (dst & 0x00FF00FFu) * inverse + rb;
        uint32_t y = ((dst >> 8) & 0x00FF00FFu) * inverse + ag;
        x = ((x + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
        y = (y + ((y >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
        return x | y;
    }
};

inline uint32_t Byte(float v) {
    return uint32_t(std::clamp(v, 0.0f, 255.0f) + 0.5f);
}

void FillSpan(uint32_t* begin, uint32_t* end, uint32_t r, uint32_t g, uint32_t b, uint32_t a,
              uint32_t opaqueAlpha) {
    if (a == 255) {
        std::fill(begin, end, 0xFF000000u | r << 16 | g << 8 | b);
    } else if (a > 0) {
        const Blender blend(r, g, b, a);
        for (uint32_t* p = begin; p != end; ++p)
            *p = blend(*p) | opaqueAlpha;
    }
}

// One attribute as a plane over the screen: value(x, y) = dx * x + dy * y + at0.
struct Plane {
    float dx = 0, dy = 0, at0 = 0;
    float At(float x, float y) const { return dx * x + dy * y + at0; }
};

Plane MakePlane(const SDL_FPoint& p0, const SDL_FPoint& p1, const SDL_FPoint& p2, float v0,
                float v1, float v2, float inverseArea) {
    Plane plane;
    float e1x = p1.x - p0.x, e1y = p1.y - p0.y, e2x = p2.x - p0.x, e2y = p2.y - p0.y;
    plane.dx = ((v1 - v0) * e2y - (v2 - v0) * e1y) * inverseArea;
    plane.dy = ((v2 - v0) * e1x - (v1 - v0) * e2x) * inverseArea;
    plane.at0 = v0 - plane.dx * p0.x - plane.dy * p0.y;
    return plane;
}

// Where the edge from `top` to `bottom` (top.y < bottom.y) crosses the line y. Both triangles
// that share an edge compute it from the same ordered end points, so they agree to the bit.
inline float EdgeX(const SDL_FPoint& top, const SDL_FPoint& bottom, float y) {
    return top.x + (bottom.x - top.x) * ((y - top.y) / (bottom.y - top.y));
}

// First pixel whose centre is at or right of x; far-off coordinates stay inside int's range
// (the clip then keeps only what is on the surface).
inline int FirstPixel(float x) {
    return int(std::ceil(std::clamp(x, -1e9f, 1e9f) - 0.5f));
}

bool SameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

void FillTriangle(const Target& target, const SDL_Vertex& v0, const SDL_Vertex& v1,
                  const SDL_Vertex& v2) {
    const SDL_Vertex* sorted[3] = {&v0, &v1, &v2};
    std::sort(sorted, sorted + 3, [](const SDL_Vertex* a, const SDL_Vertex* b) {
        return a->position.y < b->position.y ||
               (a->position.y == b->position.y && a->position.x < b->position.x);
    });
    const SDL_FPoint &top = sorted[0]->position, &mid = sorted[1]->position,
                     &bottom = sorted[2]->position;
    float area = (mid.x - top.x) * (bottom.y - top.y) - (bottom.x - top.x) * (mid.y - top.y);
    if (!(std::abs(area) > 1e-6f) || !std::isfinite(area))
        return;  // degenerate, or NaN coordinates

    const SDL_Color c0 = v0.color, c1 = v1.color, c2 = v2.color;
    const bool flat = SameColor(c0, c1) && SameColor(c1, c2);
    Plane r, g, b, a;
    if (!flat) {
        float inverse = 1 / ((v1.position.x - v0.position.x) * (v2.position.y - v0.position.y) -
                             (v2.position.x - v0.position.x) * (v1.position.y - v0.position.y));
        auto plane = [&](float s0, float s1, float s2) {
            return MakePlane(v0.position, v1.position, v2.position, s0, s1, s2, inverse);
        };
        r = plane(c0.r, c1.r, c2.r);
        g = plane(c0.g, c1.g, c2.g);
        b = plane(c0.b, c1.b, c2.b);
        a = plane(c0.a, c1.a, c2.a);
    } else if (c0.a == 0) {
        return;
    }
    // Without a destination alpha channel its byte reads as opaque.
    const uint32_t opaqueAlpha = target.hasAlpha ? 0 : 0xFF000000u;
    // Colours that change only from row to row (vertical gradients) fill each row as one span.
    const float width = std::max({v0.position.x, v1.position.x, v2.position.x}) -
                        std::min({v0.position.x, v1.position.x, v2.position.x});
    const bool rowConstant =
        !flat &&
        std::max({std::abs(r.dx), std::abs(g.dx), std::abs(b.dx), std::abs(a.dx)}) * width < 0.5f;

    // The long edge top-bottom is on one side; top-mid and mid-bottom on the other.
    const bool longOnLeft = area > 0;
    const SDL_Rect& clip = target.clip;
    int yStart = std::max(FirstPixel(top.y), clip.y);
    int yEnd = std::min(FirstPixel(bottom.y), clip.y + clip.h);  // exclusive
    for (int y = yStart; y < yEnd; ++y) {
        float cy = float(y) + 0.5f;
        float xLong = EdgeX(top, bottom, cy);
        float xShort = cy < mid.y ? EdgeX(top, mid, cy) : EdgeX(mid, bottom, cy);
        float left = longOnLeft ? xLong : xShort, right = longOnLeft ? xShort : xLong;
        int x0 = std::max(FirstPixel(left), clip.x);
        int x1 = std::min(FirstPixel(right), clip.x + clip.w);  // exclusive
        if (x0 >= x1)
            continue;
        uint32_t* row = target.pixels + ptrdiff_t(y) * target.pitch;
        if (flat) {
            FillSpan(row + x0, row + x1, c0.r, c0.g, c0.b, c0.a, opaqueAlpha);
            continue;
        }
        if (rowConstant) {
            float cx = (float(x0) + float(x1)) / 2;
            FillSpan(row + x0, row + x1, Byte(r.At(cx, cy)), Byte(g.At(cx, cy)), Byte(b.At(cx, cy)),
                     Byte(a.At(cx, cy)), opaqueAlpha);
            continue;
        }
        float cx = float(x0) + 0.5f;
        float fr = r.At(cx, cy), fg = g.At(cx, cy), fb = b.At(cx, cy), fa = a.At(cx, cy);
        for (int x = x0; x < x1; ++x) {
            uint32_t pa = Byte(fa);
            if (pa == 255) {
                row[x] = 0xFF000000u | Byte(fr) << 16 | Byte(fg) << 8 | Byte(fb);
            } else if (pa > 0) {
                row[x] = Blender(Byte(fr), Byte(fg), Byte(fb), pa)(row[x]) | opaqueAlpha;
            }
            fr += r.dx;
            fg += g.dx;
            fb += b.dx;
            fa += a.dx;
        }
    }
}

}  // namespace

bool Supports(const SDL_Surface& surface) {
    return surface.format &&
           (surface.format->format == SDL_PIXELFORMAT_ARGB8888 ||
            surface.format->format == SDL_PIXELFORMAT_RGB888) &&
           surface.pixels && surface.pitch % 4 == 0;
}

Target TargetOf(SDL_Surface& surface, const SDL_Rect* clip) {
    Target target;
    target.pixels = static_cast<uint32_t*>(surface.pixels);
    target.pitch = surface.pitch / 4;
    target.width = surface.w;
    target.height = surface.h;
    target.hasAlpha = surface.format->format == SDL_PIXELFORMAT_ARGB8888;
    SDL_Rect whole{0, 0, surface.w, surface.h};
    if (!clip || !SDL_IntersectRect(clip, &whole, &target.clip))
        target.clip = clip ? SDL_Rect{0, 0, 0, 0} : whole;
    return target;
}

void FillTriangles(const Target& target, std::span<const SDL_Vertex> vertices,
                   std::span<const int> indices) {
    if (target.clip.w <= 0 || target.clip.h <= 0)
        return;
    const int count = int(vertices.size());
    for (size_t t = 0; t + 3 <= indices.size(); t += 3) {
        int i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= count || i1 >= count || i2 >= count)
            continue;
        FillTriangle(target, vertices[size_t(i0)], vertices[size_t(i1)], vertices[size_t(i2)]);
    }
}

}  // namespace engine::raster
