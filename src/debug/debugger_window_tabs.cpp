// The drawing of the debugger window: the frame-rate button, the tab row and each tab.
#include <SDL.h>

#include <algorithm>
#include <string>

#include "debug/console_texts.h"
#include "debug/debugger_labels.h"
#include "debug/debugger_window.h"
#include "debug/imgui_overlay.h"
#include "debug/memory_tools.h"
#include "debug/utf8_codepoints.h"
#include "engine/platform_services.h"
#include "engine/quality_settings.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sdl/sdl_renderer.h"
#include "imgui.h"
#include "platform/ads/ads_manager.h"
#include "platform/build_settings.h"

#ifndef DECANT_COMPANY_NAME
#define DECANT_COMPANY_NAME "unknown"
#endif
#include "record/record_manager.h"

namespace decant {

namespace labels = debugger_labels;

namespace {

ImVec4 ToImGui(engine::Color color) {
    return ImVec4(color.r, color.g, color.b, color.a);
}

// Makes an owned, null-terminated copy: a view need not end in a terminator, and the callers
// append to the result or take its c_str().
std::string Str(std::string_view text) {
    return std::string(text);
}

// Unity-style tint: the colour multiplies the whole widget, text and frame alike.
class Tint {
public:
    // Pushes seven colours: six button and header colours multiplied by the tint, then the text
    // colour, which is replaced by the tint outright. A tint of 0.5, 0.5, 0.5 halves a button's
    // red, green and blue. The colours stay in force until the destructor, so callers open a small
    // block around the one widget they mean to tint.
    explicit Tint(engine::Color color) {
        const ImGuiStyle& style = ImGui::GetStyle();
        for (ImGuiCol col : {ImGuiCol_Button, ImGuiCol_ButtonHovered, ImGuiCol_ButtonActive,
                             ImGuiCol_Header, ImGuiCol_HeaderHovered, ImGuiCol_HeaderActive}) {
            // Reads the colour in force now, so a tint inside another tint multiplies with it. The
            // alpha stays the theme's own; only the text takes its alpha from the tint.
            ImVec4 c = style.Colors[col];
            ImGui::PushStyleColor(col, ImVec4(c.x * color.r, c.y * color.g, c.z * color.b, c.w));
        }
        ImGui::PushStyleColor(ImGuiCol_Text, ToImGui(color));
    }
    // Seven is the six colours of the constructor's loop plus the text colour. A colour added
    // there must be counted here, or ImGui's style stack goes out of balance.
    ~Tint() { ImGui::PopStyleColor(7); }
    // A copy would pop the same seven colours a second time.
    Tint(const Tint&) = delete;
    Tint& operator=(const Tint&) = delete;
};

// Passing both ends of the view means that no terminator is needed and a percent sign is drawn as
// it is.
void Heading(std::string_view text) {
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::Separator();
}

// The text goes through "%s" rather than serving as the format itself, because a value such as a
// device name may contain a percent sign.
void Label(std::string_view label, const std::string& value) {
    const std::string text = Str(label) + value;
    ImGui::TextWrapped("%s", text.c_str());
}

}  // namespace

// The window rectangle is kept in GUI units and multiplied by the scale only when handed to ImGui.
// The position is imposed only while m_placeWindow is set and read back each frame, so a drag by
// the tester lasts.
void DebuggerWindow::DrawWindow() {
    const float s = m_guiScaleFactor;
    if (m_placeWindow) {
        // On a narrow screen the expanded window moves left so that all of it shows.
        const ImVec2 display = ImGui::GetIO().DisplaySize;
        // The outer max wins when the window is wider than the display, which keeps its left edge
        // visible. With a 720 pixel display, scale 2 and width 400, the limit is 360 - 400 = -40,
        // and x becomes 0.
        m_windowRect.x = std::max(0.0f, std::min(m_windowRect.x, display.x / s - m_windowRect.w));
        m_windowRect.y = std::max(0.0f, std::min(m_windowRect.y, display.y / s - m_windowRect.h));
        ImGui::SetNextWindowPos(ImVec2(m_windowRect.x * s, m_windowRect.y * s));
        // Left set, the flag would put the window back every frame and override ImGui's own
        // dragging.
        m_placeWindow = false;
    }
    ImGui::SetNextWindowSize(ImVec2(m_windowRect.w * s, m_windowRect.h * s));
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar |
                                   ImGuiWindowFlags_NoScrollWithMouse;
    // Window 0: the id stays put whatever the title shows.
    ImGui::Begin("DEBUGGER###window0", nullptr, flags);
    // Dragged by the title strip: keep where the tester left it.
    const ImVec2 pos = ImGui::GetWindowPos();
    // Dividing by the scale returns pixels to GUI units, the form that the placing code above
    // multiplies again.
    m_windowRect.x = pos.x / s;
    m_windowRect.y = pos.y / s;
    if (!m_expansion) {
        DrawFrameRateButton(80);
    } else {
        // The style's padding is in pixels, so it is divided by the scale before being taken, once
        // for each side, from a width in GUI units.
        DrawFrameRateButton(kExpandSize.x - 2 * ImGui::GetStyle().WindowPadding.x / s);
        DrawTabButtons();
        ImGui::Spacing();
        // DrawTabButtons has already run, so a tab pressed in this frame is drawn in this frame.
        switch (m_debugType) {
            case DebugType::Instruct:
                DrawInstruct();
                break;
            case DebugType::Console:
                DrawConsole();
                break;
            case DebugType::Memory:
                DrawMemory();
                break;
            case DebugType::System:
                DrawSystem();
                break;
            case DebugType::Screen:
                DrawScreen();
                break;
            case DebugType::Quality:
                DrawQuality();
                break;
            case DebugType::Environment:
                DrawEnvironment();
                break;
        }
    }
    // ImGui wants End after every Begin, whatever Begin returned, so no path above may leave
    // early.
    ImGui::End();
}

// Draws the button that folds and unfolds the window. DrawWindow has already chosen its branch by
// then, so the tabs appear or vanish from the next frame on.
void DebuggerWindow::DrawFrameRateButton(float width) {
    const std::string label = Str(labels::kFps) + std::to_string(fps());
    bool pressed;
    {
        Tint tint(m_log.fpsColor());
        // Only the part from "###" on makes the id. Without it a new frame rate between press and
        // release would make this a different button, and the click would be lost.
        pressed = ImGui::Button((label + "###fps").c_str(),
                                ImVec2(width * m_guiScaleFactor, 30 * m_guiScaleFactor));
    }
    Remember(Str(labels::kFps));
    if (pressed)
        SetExpansion(!m_expansion);
}

// The tab number serves both as index into kTabs and as DebugType value, so the two must keep the
// same order.
void DebuggerWindow::DrawTabButtons() {
    const float s = m_guiScaleFactor;
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    const float full = ImGui::GetContentRegionAvail().x;
    auto row = [&](int first, int count) {
        // The gaps come off first and the rest is shared equally: with 388 pixels and a spacing of
        // 4, three buttons get (388 - 8) / 3, about 126.7, and four get (388 - 12) / 4 = 94.
        const float width = (full - spacing * float(count - 1)) / float(count);
        for (int i = first; i < first + count; ++i) {
            if (i > first)
                ImGui::SameLine();
            // Compared anew for each button: after a press, later buttons already see the new tab,
            // while those drawn earlier change their tint in the next frame.
            const bool current = int(m_debugType) == i;
            bool pressed;
            {
                Tint tint(current ? debug_colors::kWhite : debug_colors::kGrey);
                pressed = Button(Str(labels::kTabs[i]), width / s, 30);
            }
            if (pressed)
                m_debugType = DebugType(i);
        }
    };
    // Tabs 0 to 2 fill the first row and 3 to 6 the second. A new tab needs these ranges, the
    // labels and the switch in DrawWindow changed together.
    row(0, 3);
    row(3, 4);
}

void DebuggerWindow::DrawInstruct() {
    const float s = m_guiScaleFactor;
    const float width = ImGui::GetContentRegionAvail().x / s;
    // Only the vertical gap changes. The value goes to ImGui in pixels, so the 10 units are scaled
    // here; the matching pop ends the method.
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(ImGui::GetStyle().ItemSpacing.x, 10 * s));
    if (Button(Str(labels::kAdsOn), width, 30))
        AdsManager::SetHideAds(false);
    if (Button(Str(labels::kAdsOff), width, 30))
        AdsManager::SetHideAds(true);
    if (Button(Str(labels::kUploadData), width, 30)) {
        RecordData& record = RecordManager::RecordData();
        // Each press sets the pool to the same 10 but raises the ad count by one. Both changes
        // come before Save so that they are in what it stores.
        record.SetCashPool(10);
        record.totalADNum += 1;
        RecordManager::Instance().Save();
    }
    Button(Str(labels::kUpdateData), width, 30);  // nothing to update on this build
    ImGui::PopStyleVar();
}

void DebuggerWindow::DrawConsole() {
    const float s = m_guiScaleFactor;
    // Clearing comes first, so the counts and the list below are read from the log after it.
    if (Button(Str(labels::kClear), 0, 0))
        m_log.Clear();
    struct Filter {
        std::string_view label;
        int count;
        // Points at the log's own flag, so a toggle already affects the list drawn further down in
        // the same frame.
        bool* shown;
        // A fixed id keeps the button the same one while its count changes.
        const char* id;
    } filters[] = {
        {labels::kFilterInfo, m_log.infoLogCount(), &m_log.showInfoLog, "###info"},
        {labels::kFilterWarning, m_log.warningLogCount(), &m_log.showWarningLog, "###warning"},
        {labels::kFilterError, m_log.errorLogCount(), &m_log.showErrorLog, "###error"},
        {labels::kFilterFatal, m_log.fatalLogCount(), &m_log.showFatalLog, "###fatal"},
    };
    for (Filter& filter : filters) {
        ImGui::SameLine();
        const std::string text = Str(filter.label) + std::to_string(filter.count) + "]";
        bool pressed;
        {
            Tint tint(*filter.shown ? debug_colors::kWhite : debug_colors::kGrey);
            pressed = ImGui::Button((text + filter.id).c_str());
        }
        Remember(Str(filter.label));
        if (pressed)
            *filter.shown = !*filter.shown;
    }

    ImGui::BeginChild("logs", ImVec2(0, 165 * s), true);
    // Asked before this frame's lines are added; afterwards there would be no telling whether the
    // tester was at the end or had scrolled up.
    const bool atBottom = ImGui::GetScrollY() >= ImGui::GetScrollMaxY();
    // The click is only noted here and applied after the loop, so the selection does not change
    // while the log is being walked.
    int clicked = -1;
    const int selected = m_log.currentLogIndex();
    m_log.ForEach([&](int index, const LogData& line) {
        if (!m_log.Shown(line.type))
            return;
        // One line per entry; the whole message is in the view below.
        std::string text = "[" + line.type + "] [" + line.time + "] " + line.message;
        if (auto end = text.find_first_of("\r\n"); end != std::string::npos)
            text.erase(end);
        // The text goes over a label-less toggle: ImGui would read a "##" in a message as the
        // start of an id and hide the rest.
        ImGui::PushID(index);
        // The selectable moves the cursor to the next line. Going back to this position puts the
        // text on top of it.
        const ImVec2 start = ImGui::GetCursorPos();
        // Every row uses the same "##line" label; the PushID above is what makes the ids differ.
        if (ImGui::Selectable("##line", index == selected, 0,
                              ImVec2(0, ImGui::GetTextLineHeight())))
            clicked = index;
        Remember("line " + std::to_string(index));
        ImGui::SetCursorPos(start);
        ImGui::PushStyleColor(ImGuiCol_Text, ToImGui(ConsoleLog::TypeColor(line.type)));
        ImGui::TextUnformatted(text.c_str(), text.c_str() + text.size());
        ImGui::PopStyleColor();
        ImGui::PopID();
    });
    // New lines keep the list at its end unless the tester scrolled up to read.
    if (atBottom)
        ImGui::SetScrollHereY(1.0f);
    ImGui::EndChild();
    if (clicked >= 0)
        m_log.SetCurrentLogIndex(clicked == selected ? -1 : clicked);

    ImGui::BeginChild("current", ImVec2(0, 100 * s), true);
    // The index is read again after the click was applied, so the detail view follows at once. A
    // negative index means no selection and leaves the view empty.
    if (const int current = m_log.currentLogIndex(); current >= 0) {
        const LogData line = m_log.At(current);
        const std::string text = LogDetailText(line);
        // Position 0 wraps at the right edge of the child window, so long messages need no
        // sideways scrolling.
        ImGui::PushTextWrapPos(0);
        ImGui::TextUnformatted(text.c_str(), text.c_str() + text.size());
        ImGui::PopTextWrapPos();
    }
    ImGui::EndChild();
}

// The figures are taken before the buttons are handled, so the effect of a press shows in them
// from the next frame, while its report appears at once.
void DebuggerWindow::DrawMemory() {
    const float s = m_guiScaleFactor;
    const float width = ImGui::GetContentRegionAvail().x / s;
    Heading(labels::kMemoryHeading);
    Label("Resident: ", ByteText(ResidentBytes()));
    const auto& texts = m_renderer->textCache();
    Label("Rendered texts: ", std::to_string(texts.size()) + " (" + ByteText(texts.bytes()) + ")");
    if (m_overlay) {
        Label("Console font atlas: ", std::to_string(m_overlay->atlasWidth()) + " x " +
                                          std::to_string(m_overlay->atlasHeight()) + ", " +
                                          std::to_string(m_overlay->glyphCount()) +
                                          " glyphs beyond Latin-1");
    }
    if (Button(Str(labels::kUnloadUnused), width, 30)) {
        const auto released = m_renderer->ReleaseUnusedResources();
        // The report is a member because a press lasts one frame; it stays on show until either
        // button replaces it.
        m_memoryReport = "Freed " + std::to_string(released.textures) + " pictures (" +
                         ByteText(released.textureBytes) + ") and " +
                         std::to_string(released.texts) + " rendered texts (" +
                         ByteText(released.textBytes) + ")";
    }
    if (Button(Str(labels::kCollectGarbage), width, 30)) {
        const size_t returned = ReturnFreeHeapToSystem();
        m_memoryReport = "Returned " + ByteText(returned) + " of free heap to the system";
    }
    if (!m_memoryReport.empty())
        ImGui::TextWrapped("%s", m_memoryReport.c_str());
}

void DebuggerWindow::DrawSystem() {
    // Read on the first visit to this tab and kept, so later frames only draw the stored values.
    if (!m_system) {
        m_system = SystemInformation::Read(m_renderer->native());
        // Names the system gives (a device or processor name) may need glyphs of their own;
        // they are in the atlas from the next frame on.
        std::vector<unsigned> codepoints;
        for (const std::string* text : {&m_system->operatingSystem, &m_system->processorType,
                                        &m_system->deviceModel, &m_system->deviceName})
            AppendNonAsciiCodepoints(*text, codepoints);
        m_overlay->AddCodepoints(codepoints);
    }
    const SystemInformation& info = *m_system;
    Heading(labels::kSystemHeading);
    // Size 0, 0 takes all the space left. The list scrolls in this child because the main window
    // has scrolling turned off.
    ImGui::BeginChild("system", ImVec2(0, 0), true);
    Label(labels::kOperatingSystem, info.operatingSystem);
    Label(labels::kSystemLanguage, info.systemLanguage);
    Label(labels::kSystemMemory, SystemMemoryText(info));
    Label(labels::kProcessor, info.processorType);
    Label(labels::kProcessorCount, std::to_string(info.processorCount));
    Label(labels::kGraphicsDevice, info.graphicsDeviceName);
    Label(labels::kGraphicsDeviceType, info.graphicsDeviceType);
    Label(labels::kGraphicsApiVersion, info.graphicsDeviceVersion);
    // The unit is added only to a real figure: "2048" becomes "2048MB", while "unknown" stays as
    // it is.
    Label(labels::kGraphicsMemory, info.graphicsMemorySize == "unknown"
                                       ? info.graphicsMemorySize
                                       : info.graphicsMemorySize + "MB");
    Label(labels::kGraphicsDeviceId, info.graphicsDeviceID);
    Label(labels::kGraphicsVendor, info.graphicsDeviceVendor);
    Label(labels::kGraphicsVendorId, info.graphicsDeviceVendorID);
    Label(labels::kDeviceModel, info.deviceModel);
    Label(labels::kDeviceName, info.deviceName);
    Label(labels::kDeviceType, info.deviceType);
    Label(labels::kDeviceId, info.deviceUniqueIdentifier);
    ImGui::EndChild();
}

void DebuggerWindow::DrawScreen() {
    const float s = m_guiScaleFactor;
    Heading(labels::kScreenHeading);
    Label(labels::kDpi, DpiText());
    Label(labels::kResolution, ResolutionText(m_renderer->native()));
    if (Button(Str(labels::kFullScreen), ImGui::GetContentRegionAvail().x / s, 30)) {
        if (SDL_Window* window = m_backend.window()) {
            // Desktop full screen keeps the display's mode: no mode switch, the drawing
            // follows the new window size.
            const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
            // SDL's desktop full-screen flag includes the SDL_WINDOW_FULLSCREEN bit, so the test
            // above recognises both kinds and the button leaves either one.
            SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else {
            engine::Log::Warning("Full screen: this run has no window");
        }
    }
}

void DebuggerWindow::DrawQuality() {
    const float s = m_guiScaleFactor;
    const float width = ImGui::GetContentRegionAvail().x / s;
    using engine::QualitySettings;
    Heading(labels::kQualityHeading);
    // Read before the buttons, so a changed level shows in the next frame.
    const int level = QualitySettings::GetQualityLevel();
    Label(labels::kQualityLevel, QualityLevelText(QualitySettings::Current().name, level,
                                                  int(QualitySettings::Levels().size())));
    if (Button(Str(labels::kQualityDown), width, 30))
        QualitySettings::DecreaseLevel();
    if (Button(Str(labels::kQualityUp), width, 30))
        QualitySettings::IncreaseLevel();
}

void DebuggerWindow::DrawEnvironment() {
    const float s = m_guiScaleFactor;
    Heading(labels::kEnvironmentHeading);
    Label(labels::kProductName, BuildSettings::ProductName());
    Label(labels::kVersion, engine::PlatformServices::Current().AppVersion());
    Label("", EngineVersionText());
    Label(labels::kCompanyName, DECANT_COMPANY_NAME);
    if (Button(Str(labels::kQuit), ImGui::GetContentRegionAvail().x / s, 30))
        engine::PlatformServices::Current().RequestQuit();
}

}  // namespace decant
