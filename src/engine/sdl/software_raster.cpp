#include "engine/sdl/software_raster.h"

#include <algorithm>
#include <cmath>

namespace engine::raster {

namespace {

// Source-over blending of one straight-alpha colour, two channels per multiply: red with blue
// and alpha with green, each lane rounded exactly to x / 255. No lane overflows its 16 bits:
// dst * (255 - a) + src * a + 128 is at most 65153.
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
    // The same arithmetic on four pixels at once, each 16-bit lane one channel.
    void Blend(uint32_t* begin, uint32_t* end, uint32_t opaqueAlpha) const;
};

#if defined(__GNUC__)
using U32x4 = uint32_t __attribute__((vector_size(16), aligned(4)));
using U16x8 = uint16_t __attribute__((vector_size(16)));

void Blender::Blend(uint32_t* begin, uint32_t* end, uint32_t opaqueAlpha) const {
    uint32_t* p = begin;
    if (end - p >= 4) {
        const U16x8 inv = U16x8{} + uint16_t(inverse);
        const U16x8 addLow = (U16x8)(U32x4{} + rb), addHigh = (U16x8)(U32x4{} + ag);
        const U32x4 mask = U32x4{} + 0x00FF00FFu, alpha = U32x4{} + opaqueAlpha;
        for (; end - p >= 4; p += 4) {
            U32x4 dst;
            __builtin_memcpy(&dst, p, sizeof dst);
            U16x8 x = (U16x8)(dst & mask) * inv + addLow;
            U16x8 y = (U16x8)((dst >> 8) & mask) * inv + addHigh;
            x = (x + (x >> 8)) >> 8;
            y = (y + (y >> 8)) >> 8;
            U32x4 out = (U32x4)x | ((U32x4)y << 8) | alpha;
            __builtin_memcpy(p, &out, sizeof out);
        }
    }
    for (; p != end; ++p)
        *p = (*this)(*p) | opaqueAlpha;
}
#else
void Blender::Blend(uint32_t* begin, uint32_t* end, uint32_t opaqueAlpha) const {
    for (uint32_t* p = begin; p != end; ++p)
        *p = (*this)(*p) | opaqueAlpha;
}
#endif

inline uint32_t Byte(float v) {
    return uint32_t(std::clamp(v, 0.0f, 255.0f) + 0.5f);
}

void FillSpan(uint32_t* begin, uint32_t* end, uint32_t r, uint32_t g, uint32_t b, uint32_t a,
              uint32_t opaqueAlpha) {
    if (a == 255) {
        std::fill(begin, end, 0xFF000000u | r << 16 | g << 8 | b);
    } else if (a > 0) {
        Blender(r, g, b, a).Blend(begin, end, opaqueAlpha);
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

bool SameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The colours of one triangle, written a row span at a time.
class Shader {
public:
    // False when the triangle leaves every pixel as it is.
    bool Prepare(const Target& target, const SDL_Vertex& v0, const SDL_Vertex& v1,
                 const SDL_Vertex& v2) {
        m_target = &target;
        m_color = v0.color;
        m_flat = SameColor(v0.color, v1.color) && SameColor(v1.color, v2.color);
        // Without a destination alpha channel its byte reads as opaque.
        m_opaqueAlpha = target.hasAlpha ? 0 : 0xFF000000u;
        if (m_flat) {
            m_flatBlend = Blender(m_color.r, m_color.g, m_color.b, m_color.a);
            m_opaque = 0xFF000000u | uint32_t(m_color.r) << 16 | uint32_t(m_color.g) << 8 |
                       uint32_t(m_color.b);
            return m_color.a != 0;
        }
        const SDL_Color c0 = v0.color, c1 = v1.color, c2 = v2.color;
        float inverse = 1 / ((v1.position.x - v0.position.x) * (v2.position.y - v0.position.y) -
                             (v2.position.x - v0.position.x) * (v1.position.y - v0.position.y));
        auto plane = [&](float s0, float s1, float s2) {
            return MakePlane(v0.position, v1.position, v2.position, s0, s1, s2, inverse);
        };
        m_r = plane(c0.r, c1.r, c2.r);
        m_g = plane(c0.g, c1.g, c2.g);
        m_b = plane(c0.b, c1.b, c2.b);
        m_a = plane(c0.a, c1.a, c2.a);
        // Colours that change only from row to row (vertical gradients) fill each row as one
        // span.
        const float width = std::max({v0.position.x, v1.position.x, v2.position.x}) -
                            std::min({v0.position.x, v1.position.x, v2.position.x});
        m_rowConstant =
            std::max({std::abs(m_r.dx), std::abs(m_g.dx), std::abs(m_b.dx), std::abs(m_a.dx)}) *
                width <
            0.5f;
        return true;
    }

    // A flat opaque colour as a pixel; null for anything else.
    const uint32_t* OpaqueColor() const { return m_flat && m_color.a == 255 ? &m_opaque : nullptr; }
    // A flat translucent colour's blender; null for anything else.
    const Blender* FlatBlender() const {
        return m_flat && m_color.a < 255 ? &m_flatBlend : nullptr;
    }

    // Pixels x0 .. x1 - 1 of row y, already inside the clip.
    void Span(int y, int x0, int x1) const {
        uint32_t* row = m_target->pixels + ptrdiff_t(y) * m_target->pitch;
        if (m_flat) {
            FillSpan(row + x0, row + x1, m_color.r, m_color.g, m_color.b, m_color.a, m_opaqueAlpha);
            return;
        }
        const float cy = float(y) + 0.5f;
        if (m_rowConstant) {
            float cx = (float(x0) + float(x1)) / 2;
            FillSpan(row + x0, row + x1, Byte(m_r.At(cx, cy)), Byte(m_g.At(cx, cy)),
                     Byte(m_b.At(cx, cy)), Byte(m_a.At(cx, cy)), m_opaqueAlpha);
            return;
        }
        float cx = float(x0) + 0.5f;
        float fr = m_r.At(cx, cy), fg = m_g.At(cx, cy), fb = m_b.At(cx, cy), fa = m_a.At(cx, cy);
        for (int x = x0; x < x1; ++x) {
            uint32_t pa = Byte(fa);
            if (pa == 255) {
                row[x] = 0xFF000000u | Byte(fr) << 16 | Byte(fg) << 8 | Byte(fb);
            } else if (pa > 0) {
                row[x] = Blender(Byte(fr), Byte(fg), Byte(fb), pa)(row[x]) | m_opaqueAlpha;
            }
            fr += m_r.dx;
            fg += m_g.dx;
            fb += m_b.dx;
            fa += m_a.dx;
        }
    }

private:
    const Target* m_target = nullptr;
    SDL_Color m_color{};
    bool m_flat = true, m_rowConstant = false;
    uint32_t m_opaqueAlpha = 0, m_opaque = 0;
    Blender m_flatBlend{0, 0, 0, 0};
    Plane m_r, m_g, m_b, m_a;
};

// ----- the edge walk, in fixed point -----
//
// Vertices snap to 1/32768 of a pixel (exact for coordinates of 256 pixels and more, where a
// float has no finer bits). A row's span then comes from exact integer arithmetic: the first
// pixel whose centre is at or right of each edge, stepped from row to row with a remainder, so
// triangles that share an edge split its pixels without a gap or an overlap whatever their
// vertex order.

constexpr int kSubBits = 15;
constexpr int64_t kOne = int64_t(1) << kSubBits;
constexpr int64_t kHalf = kOne / 2;
// Vertices this far off the surface in any direction keep every product of the set-up inside 62
// bits; a triangle reaching farther takes the float walk below.
constexpr float kFixedReach = 16384;

struct Fixed {
    int64_t x, y;
};

// Rounded half away from zero, as llround, without its call.
inline int64_t ToFixed(float v) {
    const double scaled = double(v) * double(kOne);
    return int64_t(scaled + (scaled < 0 ? -0.5 : 0.5));
}

inline Fixed ToFixed(const SDL_FPoint& p) {
    return {ToFixed(p.x), ToFixed(p.y)};
}

// a = q * b - r with 0 <= r < b (b > 0): q is a / b rounded up.
inline void CeilDivide(int64_t a, int64_t b, int64_t& q, int64_t& r) {
    q = a / b;
    r = q * b - a;
    if (r < 0) {
        ++q;
        r += b;
    }
}

inline int64_t CeilDivide(int64_t a, int64_t b) {
    int64_t q, r;
    CeilDivide(a, b, q, r);
    return q;
}

// First row (or column) whose pixel centre is at or past the fixed-point coordinate v.
inline int64_t FirstCentre(int64_t v) {
    return CeilDivide(v - kHalf, kOne);
}

// The first pixel whose centre is at or right of an edge (top.y < bottom.y), row by row. With
// D = dy << kSubBits, that pixel is ceil(A / D) for A = (top.x - half) * dy + dx * (cy - top.y),
// which grows by dx << kSubBits each row.
struct EdgeWalk {
    int64_t x = 0, remainder = 0;  // x * D - A
    int64_t step = 0, stepRemainder = 0, divisor = 0;

    void Start(Fixed top, Fixed bottom, int row) {
        const int64_t dx = bottom.x - top.x, dy = bottom.y - top.y;
        divisor = dy << kSubBits;
        const int64_t cy = (int64_t(row) << kSubBits) + kHalf;
        CeilDivide((top.x - kHalf) * dy + dx * (cy - top.y), divisor, x, remainder);
        // The per-row growth as step * D + stepRemainder, 0 <= stepRemainder < D.
        CeilDivide(dx << kSubBits, divisor, step, stepRemainder);
        if (stepRemainder != 0) {
            --step;
            stepRemainder = divisor - stepRemainder;
        }
    }
    // Without a branch: whether the remainder borrows follows the slope, not a pattern the
    // branch predictor could learn.
    void Next() {
        remainder -= stepRemainder;
        const int64_t borrow = remainder >> 63;  // -1 when it went below zero
        remainder += divisor & borrow;
        x += step - borrow;
    }
};

// `span(y, x0, x1)` fills pixels x0 .. x1 - 1 of row y, already inside the clip.
template <class SpanFn>
void WalkFixed(const Target& target, const SDL_FPoint& p0, const SDL_FPoint& p1,
               const SDL_FPoint& p2, SpanFn span) {
    Fixed v[3] = {ToFixed(p0), ToFixed(p1), ToFixed(p2)};
    std::sort(v, v + 3, [](Fixed a, Fixed b) { return a.y < b.y || (a.y == b.y && a.x < b.x); });
    const Fixed top = v[0], mid = v[1], bottom = v[2];
    const int64_t area =
        (mid.x - top.x) * (bottom.y - top.y) - (bottom.x - top.x) * (mid.y - top.y);
    if (area == 0)
        return;
    // The long edge top-bottom is on one side; top-mid and mid-bottom on the other.
    const bool longOnLeft = area > 0;
    const SDL_Rect& clip = target.clip;
    const int yStart = int(std::max<int64_t>(FirstCentre(top.y), clip.y));
    const int yMid = int(std::clamp<int64_t>(FirstCentre(mid.y), yStart, clip.y + clip.h));
    const int yEnd = int(std::clamp<int64_t>(FirstCentre(bottom.y), yStart, clip.y + clip.h));
    if (yStart >= yEnd)
        return;
    const int64_t clipLeft = clip.x, clipRight = int64_t(clip.x) + clip.w;
    EdgeWalk longEdge, shortEdge;
    longEdge.Start(top, bottom, yStart);
    auto rows = [&](int from, int to) {
        for (int y = from; y < to; ++y) {
            const int64_t left = longOnLeft ? longEdge.x : shortEdge.x;
            const int64_t right = longOnLeft ? shortEdge.x : longEdge.x;
            const int64_t x0 = std::max(left, clipLeft), x1 = std::min(right, clipRight);
            if (x0 < x1)
                span(y, int(x0), int(x1));
            longEdge.Next();
            shortEdge.Next();
        }
    };
    if (yStart < yMid) {
        shortEdge.Start(top, mid, yStart);
        rows(yStart, yMid);
    }
    if (yMid < yEnd) {
        shortEdge.Start(mid, bottom, yMid);
        rows(yMid, yEnd);
    }
}

// ----- the float walk, for triangles beyond the fixed point's reach -----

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

template <class SpanFn>
void WalkFloat(const Target& target, const SDL_FPoint& p0, const SDL_FPoint& p1,
               const SDL_FPoint& p2, SpanFn span) {
    const SDL_FPoint* sorted[3] = {&p0, &p1, &p2};
    std::sort(sorted, sorted + 3, [](const SDL_FPoint* a, const SDL_FPoint* b) {
        return a->y < b->y || (a->y == b->y && a->x < b->x);
    });
    const SDL_FPoint &top = *sorted[0], &mid = *sorted[1], &bottom = *sorted[2];
    float area = (mid.x - top.x) * (bottom.y - top.y) - (bottom.x - top.x) * (mid.y - top.y);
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
        if (x0 < x1)
            span(y, x0, x1);
    }
}

inline bool WithinReach(const SDL_FPoint& p) {
    return std::abs(p.x) < kFixedReach && std::abs(p.y) < kFixedReach;
}

void FillTriangle(const Target& target, const SDL_Vertex& v0, const SDL_Vertex& v1,
                  const SDL_Vertex& v2) {
    const SDL_FPoint &p0 = v0.position, &p1 = v1.position, &p2 = v2.position;
    float area = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
    if (!(std::abs(area) > 1e-6f) || !std::isfinite(area))
        return;  // degenerate, or NaN coordinates
    Shader shader;
    if (!shader.Prepare(target, v0, v1, v2))
        return;
    const bool fixed = WithinReach(p0) && WithinReach(p1) && WithinReach(p2);
    auto walk = [&](auto span) {
        if (fixed)
            WalkFixed(target, p0, p1, p2, span);
        else
            WalkFloat(target, p0, p1, p2, span);
    };
    // Flat colours, the common case, fill their rows with no per-span decisions.
    auto row = [&](int y) { return target.pixels + ptrdiff_t(y) * target.pitch; };
    if (const uint32_t* opaque = shader.OpaqueColor()) {
        const uint32_t color = *opaque;
        walk([&](int y, int x0, int x1) { std::fill(row(y) + x0, row(y) + x1, color); });
    } else if (const Blender* blend = shader.FlatBlender()) {
        const uint32_t alpha = target.hasAlpha ? 0 : 0xFF000000u;
        walk([&](int y, int x0, int x1) { blend->Blend(row(y) + x0, row(y) + x1, alpha); });
    } else {
        walk([&](int y, int x0, int x1) { shader.Span(y, x0, x1); });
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
