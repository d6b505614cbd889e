#include "debug/imgui_overlay.h"

#include <SDL.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "debug/utf8_codepoints.h"
#include "engine/assets.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/sdl/sdl_fonts.h"
#include "imgui_impl_sdl.h"
#include "imgui_impl_sdlrenderer.h"
#include "imgui_internal.h"

namespace decant {

namespace {

// The whole text font file (5 MB) in memory of ImGui's allocator, so the atlas takes it over;
// null, with a log line, when it cannot be read. Through the asset reader, which refuses what is
// no regular file (and on Android reads from the package).
void* ReadTextFont(int& size) {
    const char* file = engine::FontLibrary::kTextFontPath;
    std::optional<std::string> bytes;
    try {
        bytes = engine::Resources::ReadText(file);
    } catch (const engine::AssetError& e) {
        engine::Log::Error(std::string("Debugger font ") + e.what());
        return nullptr;
    }
    if (!bytes || bytes->empty() || bytes->size() >= size_t(INT32_MAX)) {
        engine::Log::Error(std::string("Debugger font ") + file + " is missing or empty");
        return nullptr;
    }
    void* data = IM_ALLOC(bytes->size());
    std::memcpy(data, bytes->data(), bytes->size());
    size = int(bytes->size());
    return data;
}

bool IsPointerEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            return true;
        default:
            return false;
    }
}

}  // namespace

ImGuiOverlay::ImGuiOverlay(SDL_Window* window, SDL_Renderer* renderer,
                           const std::vector<std::string_view>& fixedTexts)
    : m_window(window), m_renderer(renderer) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    m_context = ImGui::CreateContext();
    ImGui::SetCurrentContext(m_context);
    ImGuiIO& io = ImGui::GetIO();
    // Nothing of the overlay is kept between runs.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    // Windows move by their title strip only: a drag across a list scrolls it.
    io.ConfigWindowsMoveFromTitleBarOnly = true;
    ImGui::StyleColorsDark();
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowRounding = 4;
    style.FrameRounding = 3;
    style.WindowPadding = ImVec2(5, 5);
    style.FramePadding = ImVec2(4, 2.5f);  // with the 15-unit font: a title strip 20 units high
    style.ItemSpacing = ImVec2(4, 4);
    style.WindowTitleAlign = ImVec2(0.5f, 0.5f);
    style.Colors[ImGuiCol_WindowBg].w = 0.88f;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(m_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) {
        // SDL's software renderer copies axis-aligned quads quickly but rasterises any other
        // triangle slowly: square corners and no anti-aliased fringes keep the window to quads.
        style.WindowRounding = style.FrameRounding = style.ChildRounding = 0;
        style.GrabRounding = style.ScrollbarRounding = style.PopupRounding = 0;
        style.AntiAliasedFill = false;
        style.AntiAliasedLines = false;
        style.AntiAliasedLinesUseTex = false;
    }
    m_baseStyle = style;
    if (m_window)
        ImGui_ImplSDL2_InitForSDLRenderer(m_window);
    ImGui_ImplSDLRenderer_Init(m_renderer);

    std::vector<unsigned> codepoints;
    for (std::string_view text : fixedTexts)
        AppendNonAsciiCodepoints(text, codepoints);
    AddCodepoints(codepoints);
    ImGui::SetCurrentContext(previous ? previous : m_context);
}

ImGuiOverlay::~ImGuiOverlay() {
    ImGui::SetCurrentContext(m_context);
    ImGui_ImplSDLRenderer_Shutdown();
    if (m_window)
        ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(m_context);
}

void ImGuiOverlay::AddCodepoints(const std::vector<unsigned>& codepoints) {
    for (unsigned c : codepoints) {
        // Latin-1 is always there; ImWchar holds 16 bits.
        if (c > 0xFF && c <= 0xFFFF && m_glyphs.insert(c).second)
            m_glyphsChanged = true;
    }
}

bool ImGuiOverlay::ProcessEvent(const SDL_Event& event) {
    ImGui::SetCurrentContext(m_context);
    ImGuiIO& io = ImGui::GetIO();
    if (m_window) {
        ImGui_ImplSDL2_ProcessEvent(&event);
    } else {
        switch (event.type) {
            case SDL_MOUSEMOTION:
                m_mouse = ImVec2(float(event.motion.x), float(event.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    m_mouse = ImVec2(float(event.button.x), float(event.button.y));
                    m_mouseDown = m_mousePressed = true;
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    m_mouse = ImVec2(float(event.button.x), float(event.button.y));
                    m_mouseDown = false;
                }
                break;
            default:
                break;
        }
    }
    if (IsPointerEvent(event))
        return PointerIsOurs(event);
    if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT)
        return io.WantCaptureKeyboard;
    return false;
}

bool ImGuiOverlay::OverWindow(ImVec2 point) const {
    for (ImGuiWindow* window : m_context->Windows) {
        if (!window->WasActive || window->Hidden)
            continue;
        if (window->Rect().Contains(point))
            return true;
    }
    return false;
}

bool ImGuiOverlay::PointerIsOurs(const SDL_Event& event) {
    // ImGui's WantCaptureMouse is last frame's answer, wrong for a press whose pointer just
    // moved: a press is ours when it lands on a window drawn last frame. The release and
    // the moves in between go to whoever took the press, so neither side loses half a click.
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN: {
            const bool ours = OverWindow(ImVec2(float(event.button.x), float(event.button.y)));
            if (event.button.button == SDL_BUTTON_LEFT)
                m_pressIsOurs = ours;
            return ours;
        }
        case SDL_MOUSEBUTTONUP: {
            const bool ours = m_pressIsOurs;
            if (event.button.button == SDL_BUTTON_LEFT)
                m_pressIsOurs = false;
            return ours;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.state & SDL_BUTTON_LMASK)
                return m_pressIsOurs;
            return OverWindow(ImVec2(float(event.motion.x), float(event.motion.y)));
        case SDL_MOUSEWHEEL:
            return ImGui::GetIO().WantCaptureMouse;
        default:
            // Touches reach ImGui as SDL's mouse events; the game reads them as mouse events too.
            return false;
    }
}

float ImGuiOverlay::DisplayHeight() const {
    int w = 0, h = 0;
    if (m_window)
        SDL_GetWindowSize(m_window, &w, &h);
    else
        SDL_GetRendererOutputSize(m_renderer, &w, &h);
    return float(h);
}

void ImGuiOverlay::BuildFonts(float scale) {
    ImGuiIO& io = ImGui::GetIO();
    ImGui_ImplSDLRenderer_DestroyFontsTexture();
    io.Fonts->Clear();
    ImFontGlyphRangesBuilder builder;
    builder.AddRanges(io.Fonts->GetGlyphRangesDefault());
    for (unsigned c : m_glyphs)
        builder.AddChar(ImWchar(c));
    m_ranges.clear();
    builder.BuildRanges(&m_ranges);

    int fontSize = 0;
    void* font = ReadTextFont(fontSize);
    const float pixels = std::round(kFontSize * scale);
    if (font) {
        ImFontConfig config;
        config.FontDataOwnedByAtlas = true;  // freed by ClearInputData below
        config.FontNo = 0;                   // the proportional face of the collection
        // CJK glyphs are dense already: no oversampling keeps the atlas a quarter the size.
        config.OversampleH = 1;
        config.OversampleV = 1;
        config.PixelSnapH = true;
        io.Fonts->AddFontFromMemoryTTF(font, fontSize, pixels, &config, m_ranges.Data);
    } else {
        ImFontConfig config;
        config.SizePixels = pixels;
        io.Fonts->AddFontDefault(&config);
    }
    io.Fonts->Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    ImGui_ImplSDLRenderer_CreateFontsTexture();
    m_atlasWidth = io.Fonts->TexWidth;
    m_atlasHeight = io.Fonts->TexHeight;
    // The texture holds the pixels now; the font file and the CPU copy can go.
    io.Fonts->ClearInputData();
    io.Fonts->ClearTexData();

    ImGuiStyle& style = ImGui::GetStyle();
    style = m_baseStyle;
    style.ScaleAllSizes(scale);
    m_builtScale = scale;
    m_glyphsChanged = false;
    ++m_atlasBuilds;
}

void ImGuiOverlay::HeadlessNewFrame(float deltaSeconds) {
    ImGuiIO& io = ImGui::GetIO();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    io.DisplaySize = ImVec2(float(w), float(h));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    io.DeltaTime = deltaSeconds > 0 ? deltaSeconds : 1.0f / 60.0f;
    io.MousePos = m_mouse;
    // A press and release within one frame still counts as a press in that frame.
    io.MouseDown[0] = m_mouseDown || m_mousePressed;
    m_mousePressed = false;
}

void ImGuiOverlay::NewFrame(float scale, float deltaSeconds) {
    ImGui::SetCurrentContext(m_context);
    if (m_glyphsChanged || std::abs(scale - m_builtScale) > 1e-3f)
        BuildFonts(scale);
    ImGui_ImplSDLRenderer_NewFrame();
    if (m_window)
        ImGui_ImplSDL2_NewFrame();
    else
        HeadlessNewFrame(deltaSeconds);
    ImGui::NewFrame();
}

void ImGuiOverlay::Render() {
    ImGui::SetCurrentContext(m_context);
    ImGui::Render();
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

void ImGuiOverlay::OnRenderReset() {
    ImGui::SetCurrentContext(m_context);
    // The atlas's CPU pixels were dropped after the upload: build it again.
    m_glyphsChanged = true;
}

}  // namespace decant
