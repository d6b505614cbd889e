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

// ----- the edge walk -----
//
// The span of a row runs from the first pixel whose centre is at or right of the left edge to
// the first at or right of the right edge (exclusive); rows likewise by their centres, so
// triangles that share an edge split its pixels without a gap or an overlap. Where an edge
// crosses a row is the float formula below; the fast walk gets the same pixel from an integer
// step per row (vertices in fixed point, a remainder instead of a division), and asks the formula
// itself only on the rare rows where the edge passes so near a pixel centre (1/64 pixel) that
// the two could round apart. So the fast walk draws what the formula gives, pixel for pixel.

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

// The vertices from top to bottom (then left to right), and which side the long edge is on.
struct SortedTriangle {
    const SDL_FPoint *top, *mid, *bottom;
    float area;  // positive: the long edge top-bottom is on the left
};

inline SortedTriangle Sort(const SDL_FPoint& p0, const SDL_FPoint& p1, const SDL_FPoint& p2) {
    const SDL_FPoint* v[3] = {&p0, &p1, &p2};
    std::sort(v, v + 3, [](const SDL_FPoint* a, const SDL_FPoint* b) {
        return a->y < b->y || (a->y == b->y && a->x < b->x);
    });
    const SDL_FPoint &top = *v[0], &mid = *v[1], &bottom = *v[2];
    return {v[0], v[1], v[2],
            (mid.x - top.x) * (bottom.y - top.y) - (bottom.x - top.x) * (mid.y - top.y)};
}

// Rows y0 .. y1 - 1 between two edges: `longEdge(y)` and `shortEdge(y)` give each one's first
// pixel on row y, called once per row in order.
template <class LongEdge, class ShortEdge, class SpanFn>
inline void Rows(const SDL_Rect& clip, bool longOnLeft, int y0, int y1, LongEdge& longEdge,
                 ShortEdge& shortEdge, SpanFn& span) {
    const int clipLeft = clip.x, clipRight = clip.x + clip.w;
    for (int y = y0; y < y1; ++y) {
        const int xLong = longEdge(y), xShort = shortEdge(y);
        const int x0 = std::max(longOnLeft ? xLong : xShort, clipLeft);
        const int x1 = std::min(longOnLeft ? xShort : xLong, clipRight);
        if (x0 < x1)
            span(y, x0, x1);
    }
}

// The row range of a triangle inside the clip: [start, end) with the switch at mid.
struct RowRange {
    int start, mid, end;
};
inline RowRange RowsOf(const SortedTriangle& t, const SDL_Rect& clip) {
    RowRange r;
    r.start = std::max(FirstPixel(t.top->y), clip.y);
    r.mid = std::clamp(FirstPixel(t.mid->y), r.start, std::max(r.start, clip.y + clip.h));
    r.end = std::clamp(FirstPixel(t.bottom->y), r.start, std::max(r.start, clip.y + clip.h));
    return r;
}

// The formula on every row: for triangles beyond the fixed point's reach.
template <class SpanFn>
void WalkFloat(const Target& target, const SortedTriangle& t, SpanFn&& span) {
    const RowRange rows = RowsOf(t, target.clip);
    auto edge = [](const SDL_FPoint& top, const SDL_FPoint& bottom) {
        return [&top, &bottom](int y) { return FirstPixel(EdgeX(top, bottom, float(y) + 0.5f)); };
    };
    auto longEdge = edge(*t.top, *t.bottom), upper = edge(*t.top, *t.mid),
         lower = edge(*t.mid, *t.bottom);
    Rows(target.clip, t.area > 0, rows.start, rows.mid, longEdge, upper, span);
    Rows(target.clip, t.area > 0, rows.mid, rows.end, longEdge, lower, span);
}

// Vertices snap to 1/32768 of a pixel (exact for coordinates of 256 pixels and more, where a
// float has no finer bits).
constexpr int kSubBits = 15;
constexpr int64_t kOne = int64_t(1) << kSubBits;
constexpr int64_t kHalf = kOne / 2;
// Vertices this far off the surface in any direction keep every product of the set-up inside 62
// bits; a triangle reaching farther takes the float walk.
constexpr float kFixedReach = 16384;
// Rows whose edge passes nearer a pixel centre than 1 / 2^kDoubtBits of a pixel ask the formula;
// its rounding stays far below that at these coordinates.
constexpr int kDoubtBits = 6;

// Rounded half away from zero, as llround, without its call.
inline int64_t ToFixed(float v) {
    const double scaled = double(v) * double(kOne);
    return int64_t(scaled + (scaled < 0 ? -0.5 : 0.5));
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

// The first pixel whose centre is at or right of an edge (top.y < bottom.y), row by row. With
// D = dy << kSubBits, that pixel is ceil(A / D) for A = (top.x - half) * dy + dx * (cy - top.y),
// which grows by dx << kSubBits each row; the remainder x * D - A over D is how far right of the
// edge that pixel's centre lies, in pixels.
class EdgeWalk {
public:
    void Start(const SDL_FPoint& top, const SDL_FPoint& bottom, int row) {
        m_top = &top;
        m_bottom = &bottom;
        const int64_t topX = ToFixed(top.x), topY = ToFixed(top.y);
        const int64_t dx = ToFixed(bottom.x) - topX, dy = ToFixed(bottom.y) - topY;
        if (dy <= 0) {  // the ends snapped onto one line: the formula decides every row
            m_divisor = 1;
            m_low = 2;
            return;
        }
        m_divisor = dy << kSubBits;
        const int64_t cy = (int64_t(row) << kSubBits) + kHalf;
        CeilDivide((topX - kHalf) * dy + dx * (cy - topY), m_divisor, m_x, m_remainder);
        // The per-row growth as step * D + stepRemainder, 0 <= stepRemainder < D.
        CeilDivide(dx << kSubBits, m_divisor, m_step, m_stepRemainder);
        if (m_stepRemainder != 0) {
            --m_step;
            m_stepRemainder = m_divisor - m_stepRemainder;
        }
        m_low = m_divisor >> kDoubtBits;
        m_high = m_divisor - m_low;
    }
    // The first pixel on row y (the walk's current row), and on to the next row.
    int operator()(int y) {
        int x = int(m_x);
        if (m_remainder < m_low || m_remainder > m_high) [[unlikely]]
            x = FirstPixel(EdgeX(*m_top, *m_bottom, float(y) + 0.5f));
        Next();
        return x;
    }
    // Without a branch: whether the remainder borrows follows the slope, not a pattern the
    // branch predictor could learn.
    void Next() {
        m_remainder -= m_stepRemainder;
        const int64_t borrow = m_remainder >> 63;  // -1 when it went below zero
        m_remainder += m_divisor & borrow;
        m_x += m_step - borrow;
    }

private:
    const SDL_FPoint *m_top = nullptr, *m_bottom = nullptr;
    int64_t m_x = 0, m_remainder = 0, m_step = 0, m_stepRemainder = 0, m_divisor = 1;
    int64_t m_low = 0, m_high = 0;
};

template <class SpanFn>
void WalkFixed(const Target& target, const SortedTriangle& t, SpanFn&& span) {
    const RowRange rows = RowsOf(t, target.clip);
    if (rows.start >= rows.end)
        return;
    EdgeWalk longEdge, shortEdge;
    longEdge.Start(*t.top, *t.bottom, rows.start);
    if (rows.start < rows.mid) {
        shortEdge.Start(*t.top, *t.mid, rows.start);
        Rows(target.clip, t.area > 0, rows.start, rows.mid, longEdge, shortEdge, span);
    }
    if (rows.mid < rows.end) {
        shortEdge.Start(*t.mid, *t.bottom, rows.mid);
        Rows(target.clip, t.area > 0, rows.mid, rows.end, longEdge, shortEdge, span);
    }
}

inline bool WithinReach(const SDL_FPoint& p) {
    return std::abs(p.x) < kFixedReach && std::abs(p.y) < kFixedReach;
}

void FillTriangle(const Target& target, const SDL_Vertex& v0, const SDL_Vertex& v1,
                  const SDL_Vertex& v2) {
    const SDL_FPoint &p0 = v0.position, &p1 = v1.position, &p2 = v2.position;
    const SortedTriangle sorted = Sort(p0, p1, p2);
    if (!(std::abs(sorted.area) > 1e-6f) || !std::isfinite(sorted.area))
        return;  // degenerate, or NaN coordinates
    Shader shader;
    if (!shader.Prepare(target, v0, v1, v2))
        return;
    const bool fixed = WithinReach(p0) && WithinReach(p1) && WithinReach(p2);
    auto walk = [&](auto span) {
        if (fixed)
            WalkFixed(target, sorted, span);
        else
            WalkFloat(target, sorted, span);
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
