#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render.h"

namespace engine {

// An IRenderer that keeps one frame's drawing calls instead of drawing them, so the frame loop can
// tell whether the picture changed before it spends anything on pixels. Whatever the tree draws,
// however it came to change (a transform, a colour, a text, a tween, a timer), shows up here as a
// different call: no node has to report that it changed.
//
//   recorder.Begin(target);   ... the trees draw into `recorder` ...
//   if (recorder.SameAsLastReplayed()) skip; else recorder.Replay();
//
// Buffers are kept from frame to frame, so a steady frame allocates nothing.
class FrameRecorder final : public IRenderer {
public:
    // Starts a frame drawn for `target` (which also answers sizes, textures and text metrics).
    void Begin(IRenderer& target);
    // The calls of this frame are exactly those of the frame last replayed (for the same output
    // size); false when nothing was replayed yet or Invalidate() was called since.
    bool SameAsLastReplayed() const;
    // Draws this frame's calls into the target, in order, and remembers them as the last replayed.
    // Where the target keeps layers, the calls up to the first one that differs from the last
    // replayed frame are kept as pixels, and later frames that share them start from those.
    void Replay();
    // The next frame counts as changed whatever it draws (the screen was lost or overwritten).
    void Invalidate() {
        m_replayed = -1;
        m_layerCommands = 0;
    }

    size_t commandCount() const { return m_frames[m_current].commands.size(); }
    // Calls of the last replay that the target's kept layer stood in for.
    size_t layerCommandsUsed() const { return m_layerUsed; }
    // The rectangles the last replay was limited to (where only shapes and texts changed, on a
    // target that keeps its picture); empty: the whole screen was drawn.
    std::span<const Rect> lastDamage() const { return {m_damage.data(), m_damageCount}; }
    // Changes far apart are redrawn in rectangles of their own, up to this many; more are drawn
    // as one.
    static constexpr size_t kMaxDamageRects = 8;
    // Fewer unchanged calls than this are drawn again rather than kept: copying a layer costs
    // about as much as a few full-screen calls.
    static constexpr size_t kMinLayerCommands = 4;

    // ----- IRenderer -----
    Vec2 OutputSize() const override;
    void Clear(Color color) override;
    void DrawGeometry(std::span<const Vertex> vertices, std::span<const int> indices,
                      const Texture* texture) override;
    TextureRef LoadTexture(const std::string& assetPath) override;
    TextureRef CreateTexture(int width, int height, std::span<const uint32_t> rgba) override;
    TextureRef AdoptTexture(int width, int height, std::vector<uint32_t>&& rgba) override;
    Vec2 MeasureText(std::string_view utf8, const TextStyle& style, float wrapWidth) override;
    void DrawText(std::string_view utf8, const TextStyle& style, const Rect& screenRect,
                  float alpha) override;
    std::optional<Rect> TextBounds(std::string_view utf8, const TextStyle& style,
                                   const Rect& screenRect) override {
        return m_target->TextBounds(utf8, style, screenRect);
    }
    void SetClip(std::optional<Rect> screenRect) override;
    std::optional<Rect> Clip() const override { return m_clip; }

private:
    enum class Kind : uint8_t { Clear, Geometry, Text, Clip };
    struct Command {
        Kind kind = Kind::Clear;
        uint32_t first = 0, count = 0;            // vertices, or characters of a text
        uint32_t firstIndex = 0, indexCount = 0;  // geometry
        const Texture* texture = nullptr;
        uint64_t textureSerial = 0;  // a texture freed and another made at its address differ
        Color color;                 // Clear
        TextStyle style;
        Rect rect;                 // Text
        std::optional<Rect> clip;  // Clip
        float alpha = 1;           // Text
    };
    struct Frame {
        Vec2 size;
        std::vector<Command> commands;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        std::string text;
    };
    static bool SameCommand(const Frame& a, const Command& x, const Frame& b, const Command& y);
    // Index of the first call of `a` that differs from `b` (the shorter's size when one is the
    // start of the other); 0 for another output size.
    static size_t FirstDifference(const Frame& a, const Frame& b);
    void ReplayRange(size_t from, size_t to);
    // A Geometry or Text call, drawn on the target as recorded.
    void ReplayDrawing(const Frame& frame, const Command& c);
    // The screen rectangles that cover every changed call, when only shapes and texts changed
    // between the two frames and together they are small enough to be worth it: false otherwise.
    bool Damage(const Frame& now, const Frame& last);
    // Where a Geometry or Text call may draw, in whole pixels; nullopt when it cannot be told.
    std::optional<Rect> Bounds(const Frame& frame, const Command& c) const;
    void AddDamage(Rect r);
    // Redraws this frame inside the damage rectangles alone, each call only where it reaches.
    void ReplayInside();

    IRenderer* m_target = nullptr;
    Frame m_frames[2];
    int m_current = 0;
    int m_replayed = -1;  // the frame last replayed; -1: none, or invalidated
    // The target's kept layer holds the pixels of the last replayed frame's first calls.
    size_t m_layerCommands = 0;
    std::optional<Rect> m_layerClip;  // the clip in force after those calls
    size_t m_layerUsed = 0;
    std::array<Rect, kMaxDamageRects> m_damage{};
    size_t m_damageCount = 0;
    std::vector<std::optional<Rect>> m_bounds;  // of this frame's calls, for ReplayInside
    std::optional<Rect> m_clip;
};

}  // namespace engine
