#include "engine/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// One Sutherland–Hodgman pass against y = line; keepAbove picks the side.
void ClipAgainstLine(std::span<const Vec2> in, float line, bool keepAbove, Polygon& out) {
    out.clear();
    const size_t n = in.size();
    if (n == 0)
        return;
    auto inside = [&](Vec2 p) { return keepAbove ? p.y >= line : p.y <= line; };
    auto push = [&](Vec2 p) {
        // Vertices on the line come out twice otherwise; duplicates confuse the ear test.
        if (out.empty() || !(out.back() == p))
            out.push_back(p);
    };
    Vec2 s = in[n - 1];
    bool sIn = inside(s);
    for (size_t i = 0; i < n; ++i) {
        Vec2 e = in[i];
        bool eIn = inside(e);
        // An end exactly on the line is its own crossing: computing it again could land an ulp
        // away and leave a sliver (and a pinhole beside the next band).
        if (eIn != sIn && s.y != line && e.y != line) {
            float t = (line - s.y) / (e.y - s.y);
            push({Lerp(s.x, e.x, t), line});
        }
        if (eIn)
            push(e);
        s = e;
        sIn = eIn;
    }
    if (out.size() > 1 && out.front() == out.back())
        out.pop_back();
    if (out.size() < 3)
        out.clear();
}

bool PointInTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c, float orientation) {
    // Inclusive of the edges: a vertex touching an ear's edge blocks it, which keeps ear clipping
    // honest on the zero-width bridges that clipping leaves.
    return Cross(a, b, p) * orientation >= 0 && Cross(b, c, p) * orientation >= 0 &&
           Cross(c, a, p) * orientation >= 0;
}

struct EarScratch {
    // Room for the shapes drawn each frame from the start, so a larger one does not allocate
    // mid-animation.
    static constexpr size_t kPointsReserved = 256;
    EarScratch() {
        prev.reserve(kPointsReserved);
        next.reserve(kPointsReserved);
        score.reserve(kPointsReserved);
    }
    std::vector<int> prev, next;
    std::vector<float> score;  // of the ear at each vertex; kNoEar when it is not one
};

EarScratch& Scratch() {
    thread_local EarScratch scratch;
    return scratch;
}

constexpr float kNoEar = std::numeric_limits<float>::infinity();
constexpr float kCollinear = -std::numeric_limits<float>::infinity();

// How good the ear at vertex i is: collinear vertices go first (they cost nothing), then ears whose
// triangle wastes the least of its bounding box. Compact triangles fill with fewer, longer spans
// than a fan of slivers, and GPUs shade slivers' edges twice.
float EarScore(std::span<const Vec2> poly, const EarScratch& s, int i, float orientation,
               float epsilon) {
    int p = s.prev[i], q = s.next[i];
    Vec2 a = poly[p], b = poly[i], c = poly[q];
    float turn = Cross(a, b, c) * orientation;
    if (std::abs(turn) <= epsilon)
        return kCollinear;
    if (turn < 0)
        return kNoEar;  // reflex
    for (int k = s.next[q]; k != p; k = s.next[k]) {
        Vec2 v = poly[k];
        if (v == a || v == b || v == c)
            continue;
        if (PointInTriangle(v, a, b, c, orientation))
            return kNoEar;
    }
    float w = std::max({a.x, b.x, c.x}) - std::min({a.x, b.x, c.x});
    float h = std::max({a.y, b.y, c.y}) - std::min({a.y, b.y, c.y});
    return w * h - turn / 2;
}

void EarClip(std::span<const Vec2> poly, float orientation, float epsilon,
             std::vector<int>& indices, int base) {
    const int n = int(poly.size());
    EarScratch& s = Scratch();
    s.prev.resize(n);
    s.next.resize(n);
    s.score.resize(n);
    for (int i = 0; i < n; ++i) {
        s.prev[i] = (i + n - 1) % n;
        s.next[i] = (i + 1) % n;
    }
    for (int i = 0; i < n; ++i)
        s.score[i] = EarScore(poly, s, i, orientation, epsilon);
    int remaining = n;
    int any = 0;  // a vertex still in the polygon
    while (remaining > 3) {
        int best = -1;
        int i = any;
        do {
            if (s.score[i] != kNoEar && (best < 0 || s.score[i] < s.score[best]))
                best = i;
            i = s.next[i];
        } while (i != any);
        // No ear at all: the polygon is not simple (or rounding broke it). Cut anyway so the
        // loop ends; the fill may be slightly off but drawing goes on.
        if (best < 0)
            best = any;
        int p = s.prev[best], q = s.next[best];
        if (s.score[best] != kCollinear) {
            indices.push_back(base + p);
            indices.push_back(base + best);
            indices.push_back(base + q);
        }
        s.next[p] = q;
        s.prev[q] = p;
        --remaining;
        any = q;
        // Only the two neighbours' ears change.
        s.score[p] = EarScore(poly, s, p, orientation, epsilon);
        s.score[q] = EarScore(poly, s, q, orientation, epsilon);
    }
    int p = s.prev[any], q = s.next[any];
    if (std::abs(Cross(poly[p], poly[any], poly[q])) > epsilon) {
        indices.push_back(base + p);
        indices.push_back(base + any);
        indices.push_back(base + q);
    }
}

// Sweep order: by y, then by x.
bool Before(Vec2 a, Vec2 b) {
    return a.y < b.y || (a.y == b.y && a.x < b.x);
}

struct MonotoneScratch {
    std::vector<int> order, stack;
    std::vector<char> forward;  // by vertex: on the chain that follows the polygon's order
};

// Triangles of a y-monotone polygon in one sweep (the boundary climbs from its lowest vertex to
// its highest one way round and the other, each chain in sweep order): a liquid band or the glass
// of a bottle, whose points change every frame while it moves. False, with nothing added, when the
// polygon is not monotone.
bool TriangulateMonotone(std::span<const Vec2> poly, float orientation, float epsilon,
                         std::vector<int>& indices, int base) {
    const int n = int(poly.size());
    int lo = 0, hi = 0;
    for (int i = 1; i < n; ++i) {
        if (Before(poly[i], poly[lo]))
            lo = i;
        if (Before(poly[hi], poly[i]))
            hi = i;
    }
    for (int i = lo; i != hi; i = (i + 1) % n) {
        if (!Before(poly[i], poly[(i + 1) % n]))
            return false;
    }
    for (int i = lo; i != hi; i = (i + n - 1) % n) {
        if (!Before(poly[i], poly[(i + n - 1) % n]))
            return false;
    }
    thread_local MonotoneScratch s;
    s.order.clear();
    s.forward.assign(size_t(n), 0);
    s.order.push_back(lo);
    for (int f = (lo + 1) % n, b = (lo + n - 1) % n; f != hi || b != hi;) {
        if (b == hi || (f != hi && Before(poly[f], poly[b]))) {
            s.forward[size_t(f)] = 1;
            s.order.push_back(f);
            f = (f + 1) % n;
        } else {
            s.order.push_back(b);
            b = (b + n - 1) % n;
        }
    }
    s.order.push_back(hi);
    auto emit = [&](int a, int b, int c) {
        if (std::abs(Cross(poly[a], poly[b], poly[c])) > epsilon) {
            indices.push_back(base + a);
            indices.push_back(base + b);
            indices.push_back(base + c);
        }
    };
    s.stack.assign({s.order[0], s.order[1]});
    for (int j = 2; j + 1 < n; ++j) {
        const int u = s.order[size_t(j)];
        if (s.forward[size_t(u)] != s.forward[size_t(s.stack.back())]) {
            // Across to the other chain: everything on the stack sees u.
            for (size_t k = 0; k + 1 < s.stack.size(); ++k)
                emit(u, s.stack[k], s.stack[k + 1]);
            const int previous = s.order[size_t(j) - 1];
            s.stack.assign({previous, u});
            continue;
        }
        // Along the same chain: cut off what u sees past the turns that bulge toward it.
        const float side = s.forward[size_t(u)] ? orientation : -orientation;
        int last = s.stack.back();
        s.stack.pop_back();
        while (!s.stack.empty() && Cross(poly[s.stack.back()], poly[last], poly[u]) * side > 0) {
            emit(u, last, s.stack.back());
            last = s.stack.back();
            s.stack.pop_back();
        }
        s.stack.push_back(last);
        s.stack.push_back(u);
    }
    for (size_t k = 0; k + 1 < s.stack.size(); ++k)
        emit(hi, s.stack[k], s.stack[k + 1]);
    return true;
}

}  // namespace

// ----- clipping -----

Polygon ClipPolygonAbove(std::span<const Vec2> polygon, float y) {
    Polygon out;
    ClipAgainstLine(polygon, y, true, out);
    return out;
}

Polygon ClipPolygonBelow(std::span<const Vec2> polygon, float y) {
    Polygon out;
    ClipAgainstLine(polygon, y, false, out);
    return out;
}

void ClipPolygonToBand(std::span<const Vec2> polygon, float yMin, float yMax, Polygon& out,
                       Polygon& scratch) {
    out.clear();
    if (!(yMin < yMax))
        return;
    ClipAgainstLine(polygon, yMin, true, scratch);
    ClipAgainstLine(scratch, yMax, false, out);
}

Polygon ClipPolygonToBand(std::span<const Vec2> polygon, float yMin, float yMax) {
    Polygon out, scratch;
    ClipPolygonToBand(polygon, yMin, yMax, out, scratch);
    return out;
}

void ClipPolygonToConvex(std::span<const Vec2> subject, std::span<const Vec2> clip, Polygon& out,
                         Polygon& scratch) {
    out.clear();
    const size_t n = clip.size();
    if (n < 3 || subject.size() < 3)
        return;
    float orientation = SignedPolygonArea(clip) >= 0 ? 1.0f : -1.0f;
    out.assign(subject.begin(), subject.end());
    for (size_t i = 0; i < n && !out.empty(); ++i) {
        Vec2 a = clip[i], b = clip[(i + 1) % n];
        if (a == b)
            continue;
        auto side = [&](Vec2 p) { return Cross(a, b, p) * orientation; };
        scratch.clear();
        Vec2 s = out.back();
        float sSide = side(s);
        for (Vec2 e : out) {
            float eSide = side(e);
            if ((eSide >= 0) != (sSide >= 0)) {
                Vec2 p = Lerp(s, e, sSide / (sSide - eSide));
                if (scratch.empty() || !(scratch.back() == p))
                    scratch.push_back(p);
            }
            if (eSide >= 0 && (scratch.empty() || !(scratch.back() == e)))
                scratch.push_back(e);
            s = e;
            sSide = eSide;
        }
        if (scratch.size() > 1 && scratch.front() == scratch.back())
            scratch.pop_back();
        if (scratch.size() < 3)
            scratch.clear();
        std::swap(out, scratch);
    }
}

Polygon ClipPolygonToConvex(std::span<const Vec2> subject, std::span<const Vec2> clip) {
    Polygon out, scratch;
    ClipPolygonToConvex(subject, clip, out, scratch);
    return out;
}

// ----- measures -----

float SignedPolygonArea(std::span<const Vec2> polygon) {
    const size_t n = polygon.size();
    if (n < 3)
        return 0;
    double sum = 0;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        sum += double(polygon[j].x) * polygon[i].y - double(polygon[i].x) * polygon[j].y;
    }
    return float(sum / 2);
}

float PolygonArea(std::span<const Vec2> polygon) {
    return std::abs(SignedPolygonArea(polygon));
}

bool PointInPolygon(std::span<const Vec2> polygon, Vec2 point) {
    bool inside = false;
    const size_t n = polygon.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        Vec2 a = polygon[i], b = polygon[j];
        if ((a.y > point.y) != (b.y > point.y)) {
            float x = a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (point.x < x)
                inside = !inside;
        }
    }
    return inside;
}

bool IsConvex(std::span<const Vec2> polygon) {
    const size_t n = polygon.size();
    if (n < 3)
        return false;
    float sign = 0;
    int xFlips = 0;
    float lastDx = 0;
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = polygon[i], b = polygon[(i + 1) % n], c = polygon[(i + 2) % n];
        float turn = Cross(a, b, c);
        if (turn != 0) {
            if (sign == 0) {
                sign = turn;
            } else if ((turn > 0) != (sign > 0)) {
                return false;
            }
        }
        // A star turns the same way at every vertex but sweeps x back and forth more than twice.
        float dx = b.x - a.x;
        if (dx != 0) {
            if (lastDx != 0 && (dx > 0) != (lastDx > 0))
                ++xFlips;
            lastDx = dx;
        }
    }
    // Close the count: compare the last x direction with the first.
    for (size_t i = 0; i < n; ++i) {
        float dx = polygon[(i + 1) % n].x - polygon[i].x;
        if (dx != 0) {
            if ((dx > 0) != (lastDx > 0))
                ++xFlips;
            break;
        }
    }
    return sign != 0 && xFlips <= 2;
}

Rect PolygonBounds(std::span<const Vec2> polygon) {
    if (polygon.empty())
        return {};
    float minX = polygon[0].x, maxX = minX, minY = polygon[0].y, maxY = minY;
    for (Vec2 p : polygon) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// ----- triangulation -----

void Triangulate(std::span<const Vec2> polygon, std::vector<int>& indices, int base) {
    const int n = int(polygon.size());
    if (n < 3)
        return;
    if (IsConvex(polygon)) {
        // A zig-zag strip rather than a fan: slices across the shape instead of slivers that
        // all meet at one vertex.
        int low = 0, high = n - 1;  // the remaining chain runs low..high; high closes to low
        for (bool front = true; high - low >= 2; front = !front) {
            int a = low, b = front ? low + 1 : high - 1, c = high;
            indices.push_back(base + a);
            indices.push_back(base + b);
            indices.push_back(base + c);
            if (front) {
                ++low;
            } else {
                --high;
            }
        }
        return;
    }
    float area = SignedPolygonArea(polygon);
    if (area == 0)
        return;
    Rect bounds = PolygonBounds(polygon);
    float scale = std::max(bounds.w, bounds.h);
    const float orientation = area > 0 ? 1.0f : -1.0f, epsilon = scale * scale * 1e-9f;
    if (!TriangulateMonotone(polygon, orientation, epsilon, indices, base))
        EarClip(polygon, orientation, epsilon, indices, base);
}

std::vector<int> Triangulate(std::span<const Vec2> polygon) {
    std::vector<int> indices;
    Triangulate(polygon, indices, 0);
    return indices;
}

// ----- outline paths -----

void AppendRoundedRectPath(const Rect& rect, float radius, int segmentsPerCorner, Polygon& out) {
    float r = Clamp(radius, 0.0f, std::min(rect.w, rect.h) / 2);
    int steps = r > 0 ? std::max(1, segmentsPerCorner) : 0;
    const Vec2 centers[4] = {{rect.x + rect.w - r, rect.y + r},
                             {rect.x + rect.w - r, rect.y + rect.h - r},
                             {rect.x + r, rect.y + rect.h - r},
                             {rect.x + r, rect.y + r}};
    for (int corner = 0; corner < 4; ++corner) {
        float start = (corner - 1) * kPi / 2;  // -90°, 0°, 90°, 180°
        for (int i = 0; i <= steps; ++i) {
            float angle = start + (kPi / 2) * (steps ? float(i) / steps : 0);
            Vec2 p = centers[corner] + Vec2(std::cos(angle), std::sin(angle)) * r;
            // Where a side has no straight part (a capsule), neighbouring arcs share an end.
            if (!out.empty() && std::abs(out.back().x - p.x) < 1e-6f &&
                std::abs(out.back().y - p.y) < 1e-6f) {
                continue;
            }
            out.push_back(p);
        }
    }
    if (out.size() > 1 && std::abs(out.back().x - out.front().x) < 1e-6f &&
        std::abs(out.back().y - out.front().y) < 1e-6f) {
        out.pop_back();
    }
}

Polygon RoundedRectPath(const Rect& rect, float radius, int segmentsPerCorner) {
    Polygon out;
    AppendRoundedRectPath(rect, radius, segmentsPerCorner, out);
    return out;
}

Polygon CirclePath(Vec2 center, float radius, int segments) {
    segments = std::max(3, segments);
    Polygon out;
    out.reserve(segments);
    for (int i = 0; i < segments; ++i) {
        float angle = 2 * kPi * float(i) / segments;
        out.push_back(center + Vec2(std::cos(angle), std::sin(angle)) * radius);
    }
    return out;
}

Polygon FlaskPath(const FlaskShape& shape, float inset) {
    const int steps = std::max(1, shape.segments);
    float halfBody = std::max(0.0f, shape.width / 2 - inset);
    float halfNeck = std::min(halfBody, std::max(0.0f, shape.neckWidth / 2 - inset));
    float top = shape.height;
    float bottom = std::min(inset, top);
    float neckBottom = std::max(bottom, top - shape.neckHeight);
    float shoulderBottom =
        halfNeck < halfBody ? std::max(bottom, neckBottom - shape.shoulderHeight) : neckBottom;
    float radius =
        Clamp(shape.bottomRadius - inset, 0.0f, std::min(halfBody, shoulderBottom - bottom));

    Polygon out;
    out.push_back({halfNeck, top});
    out.push_back({-halfNeck, top});
    // Left side, top down; the right side mirrors it on the way back up.
    Polygon left;
    left.push_back({-halfNeck, neckBottom});
    if (shoulderBottom < neckBottom) {
        for (int i = 1; i <= steps; ++i) {
            float t = float(i) / steps;
            float ease = t * t * (3 - 2 * t);  // vertical tangents at both ends
            left.push_back({-Lerp(halfNeck, halfBody, ease), Lerp(neckBottom, shoulderBottom, t)});
        }
    }
    if (radius > 0) {
        for (int i = 0; i <= steps; ++i) {
            float angle = kPi + (kPi / 2) * float(i) / steps;  // 180° .. 270°
            left.push_back({-halfBody + radius + std::cos(angle) * radius,
                            bottom + radius + std::sin(angle) * radius});
        }
    } else {
        left.push_back({-halfBody, bottom});
    }
    auto pushDistinct = [&out](Vec2 p) {
        if (!(out.back() == p) && !(out.front() == p))
            out.push_back(p);
    };
    for (Vec2 p : left)
        pushDistinct(p);
    for (auto it = left.rbegin(); it != left.rend(); ++it)
        pushDistinct({-it->x, it->y});
    return out;
}

void OffsetPolygon(std::span<const Vec2> polygon, float offset, Polygon& out, float miterLimit) {
    const int n = int(polygon.size());
    out.assign(polygon.begin(), polygon.end());
    if (n < 3 || offset == 0)
        return;
    float orientation = SignedPolygonArea(polygon) >= 0 ? 1.0f : -1.0f;
    auto outward = [&](Vec2 from, Vec2 to) {
        Vec2 d = to - from;
        float len = d.Length();
        return len > 0 ? Vec2(d.y, -d.x) * (orientation / len) : Vec2();
    };
    for (int i = 0; i < n; ++i) {
        // Skip repeated vertices so every corner has two real edges.
        int p = (i + n - 1) % n, q = (i + 1) % n;
        while (p != i && polygon[p] == polygon[i])
            p = (p + n - 1) % n;
        while (q != i && polygon[q] == polygon[i])
            q = (q + 1) % n;
        Vec2 n1 = outward(polygon[p], polygon[i]), n2 = outward(polygon[i], polygon[q]);
        Vec2 sum = n1 + n2;
        float len = sum.Length();
        Vec2 normal = len > 1e-6f ? sum / len : n1;
        float cosHalf = normal.x * n1.x + normal.y * n1.y;
        float miter = cosHalf > 1.0f / miterLimit ? 1.0f / cosHalf : miterLimit;
        out[i] = polygon[i] + normal * (offset * miter);
    }
}

void OffsetPolygonEdges(std::span<const Vec2> polygon, std::span<const float> edgeOffsets,
                        Polygon& out, float miterLimit) {
    const int n = int(polygon.size());
    out.assign(polygon.begin(), polygon.end());
    if (n < 3 || int(edgeOffsets.size()) != n)
        return;
    float orientation = SignedPolygonArea(polygon) >= 0 ? 1.0f : -1.0f;
    auto outward = [&](int from) {
        int to = (from + 1) % n;
        Vec2 d = polygon[to] - polygon[from];
        float len = d.Length();
        return len > 0 ? Vec2(d.y, -d.x) * (orientation / len) : Vec2();
    };
    for (int i = 0; i < n; ++i) {
        int before = (i + n - 1) % n;
        // Repeated vertices have no edge direction: borrow the next real edge's.
        int after = i;
        while (after != before && outward(after) == Vec2())
            after = (after + 1) % n;
        while (before != i && outward(before) == Vec2())
            before = (before + n - 1) % n;
        Vec2 n1 = outward(before), n2 = outward(after);
        float d1 = edgeOffsets[before], d2 = edgeOffsets[after];
        // The point whose distances to both offset edge lines are d1 and d2.
        float det = n1.x * n2.y - n1.y * n2.x;
        Vec2 v;
        if (std::abs(det) < 1e-4f) {
            v = (n1 * d1 + n2 * d2) * 0.5f;  // (nearly) straight on
        } else {
            v = {(d1 * n2.y - d2 * n1.y) / det, (n1.x * d2 - n2.x * d1) / det};
            float limit = miterLimit * std::max(std::abs(d1), std::abs(d2));
            float len = v.Length();
            if (len > limit)
                v = v * (limit / len);
        }
        out[i] = polygon[i] + v;
    }
}

Polygon OffsetPolygon(std::span<const Vec2> polygon, float offset, float miterLimit) {
    Polygon out;
    OffsetPolygon(polygon, offset, out, miterLimit);
    return out;
}

}  // namespace engine
