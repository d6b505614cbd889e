#include "engine/frame_recorder.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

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
    return count == 0 || std::memcmp(a.data() + first, b.data() + other, count * sizeof(T)) == 0;
}

}  // namespace

void FrameRecorder::Begin(IRenderer& target) {
    m_target = &target;
    m_current = m_replayed == 0 ? 1 : 0;
    Frame& frame = m_frames[m_current];
    frame.size = target.OutputSize();
    frame.commands.clear();
    frame.vertices.clear();
    frame.indices.clear();
    frame.text.clear();
    m_clip.reset();
}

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

bool FrameRecorder::SameAsLastReplayed() const {
    if (m_replayed < 0 || m_replayed == m_current)
        return false;
    const Frame& now = m_frames[m_current];
    const Frame& last = m_frames[m_replayed];
    if (now.size != last.size || now.commands.size() != last.commands.size())
        return false;
    for (size_t i = 0; i < now.commands.size(); ++i) {
        if (!SameCommand(now, now.commands[i], last, last.commands[i]))
            return false;
    }
    return true;
}

void FrameRecorder::Replay() {
    const Frame& frame = m_frames[m_current];
    IRenderer& target = *m_target;
    for (const Command& c : frame.commands) {
        switch (c.kind) {
            case Kind::Clear:
                target.Clear(c.color);
                break;
            case Kind::Clip:
                target.SetClip(c.clip);
                break;
            case Kind::Geometry:
                target.DrawGeometry({frame.vertices.data() + c.first, c.count},
                                    {frame.indices.data() + c.firstIndex, c.indexCount}, c.texture);
                break;
            case Kind::Text:
                target.DrawText(std::string_view(frame.text).substr(c.first, c.count), c.style,
                                c.rect, c.alpha);
                break;
        }
    }
    // The target's clip as the frame left it, for whoever draws after (an overlay).
    if (m_clip != target.Clip())
        target.SetClip(m_clip);
    m_replayed = m_current;
}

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
    command.first = uint32_t(frame.vertices.size());
    command.count = uint32_t(vertices.size());
    command.firstIndex = uint32_t(frame.indices.size());
    command.indexCount = uint32_t(indices.size());
    command.texture = texture;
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
    frame.text.append(utf8);
    frame.commands.push_back(command);
}

void FrameRecorder::SetClip(std::optional<Rect> screenRect) {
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

Vec2 FrameRecorder::MeasureText(std::string_view utf8, const TextStyle& style, float wrapWidth) {
    return m_target->MeasureText(utf8, style, wrapWidth);
}

}  // namespace engine
