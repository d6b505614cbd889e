/*
 * Records a frame's draw calls and replays them to the real renderer, skipping what the last
 * replayed frame already put there. Begin selects the buffer not holding that frame, the draw
 * calls append commands whose vertices, indices and text sit in shared arrays, and Replay compares
 * the two buffers. It then redraws only changed rectangles, or restores a kept layer of unchanged
 * leading commands and draws the rest, or draws everything. Texture and measuring calls go
 * straight to the target, so Begin must come before them. Each new recording needs its own Begin,
 * since Replay leaves its buffer as the reference for the next.
 */
#include "engine/frame_recorder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// A field added to TextStyle that affects drawing must be compared here too, or a change in it
// would leave old text on the screen.
bool SameStyle(const TextStyle& a, const TextStyle& b) {
    return a.face == b.face && a.pixelSize == b.pixelSize && a.color == b.color &&
           a.hAlign == b.hAlign && a.vAlign == b.vAlign && a.wrap == b.wrap &&
           a.shadowColor == b.shadowColor && a.shadowOffset == b.shadowOffset;
}

// Bitwise, so that a NaN compares equal to itself and -0 differs from 0 (one extra redraw at
// worst, never a missed one).
template <class T>
bool SameBytes(const std::vector<T>& a, uint32_t first, const std::vector<T>& b, uint32_t other,
               uint32_t count) {
    // The zero test comes first because an empty vector's data may be null, which memcmp must not
    // be given.
    return count == 0 || std::memcmp(a.data() + first, b.data() + other, count * sizeof(T)) == 0;
}

}  // namespace

void FrameRecorder::Begin(IRenderer& target) {
    m_target = &target;
    // Buffer 1 follows a replay of buffer 0; otherwise buffer 0 is used, including before the
    // first replay. A frame begun but not replayed is simply recorded over.
    m_current = m_replayed == 0 ? 1 : 0;
    Frame& frame = m_frames[m_current];
    frame.size = target.OutputSize();
    frame.commands.clear();
    frame.vertices.clear();
    frame.indices.clear();
    frame.text.clear();
    m_clip.reset();
}

// The offsets themselves are not compared: they are positions in each frame's own arrays, and
// shift when an earlier command grows although this one draws the same thing.
bool FrameRecorder::SameCommand(const Frame& a, const Command& x, const Frame& b,
                                const Command& y) {
    if (x.kind != y.kind)
        return false;
    switch (x.kind) {
        case Kind::Clear:
            return x.color == y.color;
        case Kind::Clip:
            return x.clip == y.clip;
        case Kind::Geometry:
            // A new texture may be allocated at the address of a freed one, so the pointer alone
            // does not prove that the texture is the same.
            return x.count == y.count && x.indexCount == y.indexCount && x.texture == y.texture &&
                   x.textureSerial == y.textureSerial &&
                   SameBytes(a.vertices, x.first, b.vertices, y.first, x.count) &&
                   SameBytes(a.indices, x.firstIndex, b.indices, y.firstIndex, x.indexCount);
        case Kind::Text:
            return x.count == y.count && x.rect == y.rect && x.alpha == y.alpha &&
                   SameStyle(x.style, y.style) &&
                   a.text.compare(x.first, x.count, b.text, y.first, y.count) == 0;
    }
    return false;
}

// Returns how many leading commands match. Frames of 5 and 7 commands whose first 5 agree give 5;
// a different output size gives 0, since nothing can be reused.
size_t FrameRecorder::FirstDifference(const Frame& a, const Frame& b) {
    if (a.size != b.size)
        return 0;
    const size_t common = std::min(a.commands.size(), b.commands.size());
    for (size_t i = 0; i < common; ++i) {
        if (!SameCommand(a, a.commands[i], b, b.commands[i]))
            return i;
    }
    return common;
}

bool FrameRecorder::SameAsLastReplayed() const {
    if (m_replayed < 0 || m_replayed == m_current)
        return false;
    const Frame& now = m_frames[m_current];
    const Frame& last = m_frames[m_replayed];
    // The counts are checked as well, because a frame that is only the beginning of the last one
    // also matches to its own end.
    return now.commands.size() == last.commands.size() &&
           FirstDifference(now, last) == now.commands.size();
}

namespace {

// Whole pixels, with a margin for soft edges and rounding.
constexpr float kDamageMargin = 2;

Rect Union(const Rect& a, const Rect& b) {
    const float left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    return {left, top, std::max(a.x + a.w, b.x + b.w) - left, std::max(a.y + a.h, b.y + b.h) - top};
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap: spans 0 to
// 10 and 10 to 20 stay separate.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The part of `a` inside `b` (no area when they do not meet).
Rect Cut(const Rect& a, const Rect& b) {
    const float left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.w, b.x + b.w), bottom = std::min(a.y + a.h, b.y + b.h);
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

}  // namespace

// nullopt means the extent is unknown, and callers must then assume the command could reach any
// pixel: Damage gives up and ReplayInside draws it regardless.
std::optional<Rect> FrameRecorder::Bounds(const Frame& frame, const Command& c) const {
    Rect r;
    if (c.kind == Kind::Geometry) {
        if (c.count == 0)
            return Rect{};
        float left = frame.vertices[c.first].position.x, right = left;
        float top = frame.vertices[c.first].position.y, bottom = top;
        for (uint32_t i = 1; i < c.count; ++i) {
            const Vec2 p = frame.vertices[c.first + i].position;
            left = std::min(left, p.x);
            top = std::min(top, p.y);
            right = std::max(right, p.x);
            bottom = std::max(bottom, p.y);
        }
        r = {left, top, right - left, bottom - top};
    } else if (c.kind == Kind::Text) {
        auto text = m_target->TextBounds(std::string_view(frame.text).substr(c.first, c.count),
                                         c.style, c.rect);
        if (!text)
            return std::nullopt;
        r = *text;
    } else {
        return std::nullopt;
    }
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.w) || !std::isfinite(r.h))
        return std::nullopt;
    // Rounds outwards before adding the margin. With x 10.3 and width 5.2, the left edge becomes 8
    // and the right edge 18, so the width is 10.
    const float left = std::floor(r.x) - kDamageMargin, top = std::floor(r.y) - kDamageMargin;
    return Rect{left, top, std::ceil(r.x + r.w) + kDamageMargin - left,
                std::ceil(r.y + r.h) + kDamageMargin - top};
}

void FrameRecorder::AddDamage(Rect r) {
    // Rectangles that meet become one, so no pixel is drawn twice.
    for (size_t i = 0; i < m_damageCount;) {
        if (Overlap(r, m_damage[i])) {
            r = Union(r, m_damage[i]);
            // The last rectangle fills the gap, as their order does not matter.
            m_damage[i] = m_damage[--m_damageCount];
            // The grown rectangle may now meet ones already passed, so the search starts again.
            i = 0;
        } else {
            ++i;
        }
    }
    // With no slot free, the new rectangle and all the stored ones collapse into a single one,
    // which keeps the stored set free of overlaps at the price of a larger area.
    if (m_damageCount == kMaxDamageRects) {
        for (size_t i = 0; i < m_damageCount; ++i)
            r = Union(r, m_damage[i]);
        m_damageCount = 0;
    }
    m_damage[m_damageCount++] = r;
}

// Pairs commands by index, so an added or removed command means a false result and the ordinary
// replay. True means that m_damage covers the visible changes.
bool FrameRecorder::Damage(const Frame& now, const Frame& last) {
    m_damageCount = 0;
    if (now.size != last.size || now.commands.size() != last.commands.size())
        return false;
    const Rect screen{0, 0, now.size.x, now.size.y};
    for (size_t i = 0; i < now.commands.size(); ++i) {
        const Command& x = now.commands[i];
        const Command& y = last.commands[i];
        if (SameCommand(now, x, last, y))
            continue;
        // Clips and clears change everything.
        if (x.kind != y.kind || (x.kind != Kind::Geometry && x.kind != Kind::Text))
            return false;
        // Where it is now and where it was: apart when it moved far.
        for (const auto& [frame, command] : {std::pair{&now, &x}, std::pair{&last, &y}}) {
            std::optional<Rect> r = Bounds(*frame, *command);
            if (!r)
                return false;
            // Parts outside the screen are cut off so that they neither take a slot nor add to the
            // area tested below.
            const Rect cut = Cut(*r, screen);
            if (cut.w > 0 && cut.h > 0)
                AddDamage(cut);
        }
    }
    // The stored rectangles do not overlap, so their areas can be summed. On a 1920 by 1080 screen
    // the limit is 518400 pixels: 800 by 600 passes, 900 by 600 does not. No rectangles at all, as
    // when only something off the screen changed, also gives false.
    float area = 0;
    for (size_t i = 0; i < m_damageCount; ++i)
        area += m_damage[i].w * m_damage[i].h;
    // Past a quarter of the screen, drawing the rest from the kept layer costs no more.
    if (m_damageCount == 0 || area > 0.25f * now.size.x * now.size.y) {
        m_damageCount = 0;
        return false;
    }
    return true;
}

// Runs the whole command list once for each damaged rectangle, because unchanged shapes above or
// below the changed one must be drawn again there in their original order.
void FrameRecorder::ReplayInside() {
    const Frame& frame = m_frames[m_current];
    IRenderer& target = *m_target;
    // Computed once, before the loop over rectangles, since measuring text and scanning vertices
    // would otherwise be repeated for each.
    m_bounds.resize(frame.commands.size());
    for (size_t i = 0; i < frame.commands.size(); ++i)
        m_bounds[i] = Bounds(frame, frame.commands[i]);
    for (size_t d = 0; d < m_damageCount; ++d) {
        const Rect& damage = m_damage[d];
        // Keeps recorded clips from reaching beyond the damage. Damage at (100, 100) sized 50 by
        // 50 and a clip at (120, 0) sized 200 by 200 give (120, 100) sized 30 by 50.
        auto clipped = [&](const std::optional<Rect>& clip) -> Rect {
            return clip ? Cut(*clip, damage) : damage;
        };
        target.SetClip(damage);
        for (size_t i = 0; i < frame.commands.size(); ++i) {
            const Command& c = frame.commands[i];
            switch (c.kind) {
                case Kind::Clear: {
                    // A clear ignores the clip: an opaque rectangle of its colour does the same
                    // here.
                    const Vec2 a{damage.x, damage.y}, b{damage.x + damage.w, damage.y + damage.h};
                    const Vertex quad[] = {{a, c.color, {}},
                                           {{b.x, a.y}, c.color, {}},
                                           {b, c.color, {}},
                                           {{a.x, b.y}, c.color, {}}};
                    const int indices[] = {0, 1, 2, 0, 2, 3};
                    target.DrawGeometry(quad, indices, nullptr);
                    break;
                }
                case Kind::Clip:
                    target.SetClip(clipped(c.clip));
                    break;
                case Kind::Geometry:
                case Kind::Text:
                    // A call that reaches no pixel of the rectangle leaves it as it is.
                    if (!m_bounds[i] || Overlap(*m_bounds[i], damage))
                        ReplayDrawing(frame, c);
                    break;
            }
        }
    }
}

// Tries the cheapest way first: damaged rectangles, then the kept layer, then a full replay that
// may keep a new layer for later frames.
void FrameRecorder::Replay() {
    const Frame& frame = m_frames[m_current];
    const bool compared = m_replayed >= 0 && m_replayed != m_current;
    const size_t same = compared ? FirstDifference(frame, m_frames[m_replayed]) : 0;
    size_t from = 0;
    m_layerUsed = 0;
    m_damageCount = 0;
    // Only a few shapes or texts changed (bubbles, a pulse, a counter) and the screen still shows
    // the last frame: redraw inside their rectangles alone. A clear's colour must be opaque to
    // stand in for it.
    const bool opaqueClear = !frame.commands.empty() && frame.commands[0].kind == Kind::Clear &&
                             frame.commands[0].color.a >= 1;
    if (compared && opaqueClear && m_target->KeepsPicture()) {
        if (Damage(frame, m_frames[m_replayed])) {
            ReplayInside();
            // The layer shows the first m_layerCommands commands. With a layer of 40, a first
            // change at 55 leaves it usable, but one at 12 makes it out of date.
            if (same < m_layerCommands)
                m_layerCommands = 0;
            if (m_clip != m_target->Clip())
                m_target->SetClip(m_clip);
            m_replayed = m_current;
            return;
        }
    }
    // The layer is valid only if its whole range is unchanged. With 40 commands in it and 55
    // matching, it is restored and drawing resumes at command 40.
    if (m_layerCommands > 0 && same >= m_layerCommands && m_target->RestoreLayer()) {
        from = m_layerCommands;
        m_layerUsed = m_layerCommands;
        // Restoring skips the clip commands inside the layer, so the clip they ended with must be
        // put back before later commands run.
        m_target->SetClip(m_layerClip);
    } else {
        m_layerCommands = 0;
        // A short matching start is not worth a layer. Otherwise it is drawn first and kept at
        // that point, before the changing commands are drawn over it.
        if (same >= kMinLayerCommands) {
            ReplayRange(0, same);
            if (m_target->KeepLayer()) {
                m_layerCommands = same;
                m_layerClip = m_target->Clip();
            }
            // Applies even when the target could not keep the layer, as these commands have been
            // drawn already.
            from = same;
        }
    }
    ReplayRange(from, frame.commands.size());
    // The target's clip as the frame left it, for whoever draws after (an overlay).
    if (m_clip != m_target->Clip())
        m_target->SetClip(m_clip);
    // From here on this buffer is the reference, and the next Begin records into the other one.
    m_replayed = m_current;
}

void FrameRecorder::ReplayDrawing(const Frame& frame, const Command& c) {
    if (c.kind == Kind::Geometry) {
        m_target->DrawGeometry({frame.vertices.data() + c.first, c.count},
                               {frame.indices.data() + c.firstIndex, c.indexCount}, c.texture);
    } else {
        m_target->DrawText(std::string_view(frame.text).substr(c.first, c.count), c.style, c.rect,
                           c.alpha);
    }
}

// Draws commands from `from` up to but not including `to`, so two consecutive ranges neither
// repeat nor skip one.
void FrameRecorder::ReplayRange(size_t from, size_t to) {
    const Frame& frame = m_frames[m_current];
    IRenderer& target = *m_target;
    for (size_t i = from; i < to; ++i) {
        const Command& c = frame.commands[i];
        switch (c.kind) {
            case Kind::Clear:
                target.Clear(c.color);
                break;
            case Kind::Clip:
                target.SetClip(c.clip);
                break;
            case Kind::Geometry:
            case Kind::Text:
                ReplayDrawing(frame, c);
                break;
        }
    }
}

// The size taken at Begin, so it stays the same throughout a recording even if the target's
// changes.
Vec2 FrameRecorder::OutputSize() const {
    return m_frames[m_current].size;
}

void FrameRecorder::Clear(Color color) {
    Command command;
    command.kind = Kind::Clear;
    command.color = color;
    m_frames[m_current].commands.push_back(command);
}

void FrameRecorder::DrawGeometry(std::span<const Vertex> vertices, std::span<const int> indices,
                                 const Texture* texture) {
    Frame& frame = m_frames[m_current];
    Command command;
    command.kind = Kind::Geometry;
    // Offsets are stored because the arrays may move as they grow. After a first call of 4
    // vertices the second starts at 4, yet its indices remain relative to its own vertices, since
    // replay passes a span beginning there.
    command.first = uint32_t(frame.vertices.size());
    command.count = uint32_t(vertices.size());
    command.firstIndex = uint32_t(frame.indices.size());
    command.indexCount = uint32_t(indices.size());
    command.texture = texture;
    // Copied now because the texture may be gone when a later frame is compared; by then only the
    // pointer's value is looked at. The texture itself must last until this frame's replay.
    command.textureSerial = texture ? texture->serial() : 0;
    frame.vertices.insert(frame.vertices.end(), vertices.begin(), vertices.end());
    frame.indices.insert(frame.indices.end(), indices.begin(), indices.end());
    frame.commands.push_back(command);
}

void FrameRecorder::DrawText(std::string_view utf8, const TextStyle& style, const Rect& screenRect,
                             float alpha) {
    Frame& frame = m_frames[m_current];
    Command command;
    command.kind = Kind::Text;
    command.first = uint32_t(frame.text.size());
    command.count = uint32_t(utf8.size());
    command.style = style;
    command.rect = screenRect;
    command.alpha = alpha;
    // The characters are copied, so the caller's string need not outlive the call.
    frame.text.append(utf8);
    frame.commands.push_back(command);
}

void FrameRecorder::SetClip(std::optional<Rect> screenRect) {
    // Also remembered outside the command list, so that Replay can leave the target with the
    // frame's final clip whichever way it drew.
    m_clip = screenRect;
    Command command;
    command.kind = Kind::Clip;
    command.clip = screenRect;
    m_frames[m_current].commands.push_back(command);
}

TextureRef FrameRecorder::LoadTexture(const std::string& assetPath) {
    return m_target->LoadTexture(assetPath);
}

TextureRef FrameRecorder::CreateTexture(int width, int height, std::span<const uint32_t> rgba) {
    return m_target->CreateTexture(width, height, rgba);
}

TextureRef FrameRecorder::AdoptTexture(int width, int height, std::vector<uint32_t>&& rgba) {
    return m_target->AdoptTexture(width, height, std::move(rgba));
}

Vec2 FrameRecorder::MeasureText(std::string_view utf8, const TextStyle& style, float wrapWidth) {
    return m_target->MeasureText(utf8, style, wrapWidth);
}

}  // namespace engine
