#pragma once

#include <set>
#include <string_view>
#include <vector>

#include "imgui.h"

struct SDL_Renderer;
struct SDL_Window;
typedef union SDL_Event SDL_Event;

namespace decant {

// Dear ImGui on the SDL renderer, scaled uniformly, with a CJK font whose atlas holds only the
// glyphs of the texts shown: the labels given at construction plus the code points added later
// (log lines). With a window the package's SDL platform backend reads input; headless (no window)
// the display is the renderer's output and the pointer comes from the events handed to
// ProcessEvent, so tests drive the widgets through SDL events.
//
//   ImGuiOverlay overlay(window, renderer, labels);
//   per SDL event:  bool keep = overlay.ProcessEvent(event);
//   per frame:      overlay.NewFrame(scale, dt); ...ImGui calls...; overlay.Render();
class ImGuiOverlay {
public:
    // Text sizes in GUI units before the scale.
    static constexpr float kFontSize = 15;

    ImGuiOverlay(SDL_Window* window, SDL_Renderer* renderer,
                 const std::vector<std::string_view>& fixedTexts);
    ~ImGuiOverlay();
    ImGuiOverlay(const ImGuiOverlay&) = delete;
    ImGuiOverlay& operator=(const ImGuiOverlay&) = delete;

    // Hands an event to ImGui. True when the event is ImGui's: a pointer event while the pointer
    // is over (or dragging) one of its windows, or a key while it edits text.
    bool ProcessEvent(const SDL_Event& event);
    // Glyphs to have in the atlas from the next frame on.
    void AddCodepoints(const std::vector<unsigned>& codepoints);

    // The display's height in pixels as ImGui will see it this frame.
    float DisplayHeight() const;
    // Starts a frame whose fonts and sizes are scaled by `scale`; rebuilds the atlas when the
    // scale or the glyphs changed.
    void NewFrame(float scale, float deltaSeconds);
    void Render();

    // After SDL_RENDER_DEVICE_RESET / TARGETS_RESET: the atlas texture is made again.
    void OnRenderReset();

    // Size of the font atlas texture in pixels (0 x 0 before the first frame).
    int atlasWidth() const { return m_atlasWidth; }
    int atlasHeight() const { return m_atlasHeight; }
    int glyphCount() const { return int(m_glyphs.size()); }
    // Times the atlas has been built (a new scale, new glyphs, a render reset).
    int atlasBuilds() const { return m_atlasBuilds; }
    ImGuiContext* context() const { return m_context; }

private:
    void BuildFonts(float scale);
    void HeadlessNewFrame(float deltaSeconds);
    bool OverWindow(ImVec2 point) const;
    bool PointerIsOurs(const SDL_Event& event);

    ImGuiContext* m_context = nullptr;
    SDL_Window* m_window;
    SDL_Renderer* m_renderer;
    std::set<unsigned> m_glyphs;  // every code point the atlas must hold beyond Latin-1
    ImVector<ImWchar> m_ranges;   // must outlive the atlas build
    bool m_glyphsChanged = true;
    float m_builtScale = 0;
    ImGuiStyle m_baseStyle;
    int m_atlasWidth = 0, m_atlasHeight = 0;
    int m_atlasBuilds = 0;
    // Headless pointer state from events.
    ImVec2 m_mouse{-FLT_MAX, -FLT_MAX};
    bool m_mouseDown = false, m_mousePressed = false;
    bool m_pressIsOurs = false;
};

}  // namespace decant
