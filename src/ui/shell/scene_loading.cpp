/*
 * Draws the loading screen and carries the game from launch to the game scene. The constructor
 * builds the widgets, Awake sets up the platform and language and writes the first text, and
 * Update does the rest frame by frame: it starts the load once, moves the bar and polls the load.
 * The bar counts frames, not loaded data, so it can fill before the load is ready; the scene waits
 * for whichever comes later.
 */
#include "ui/shell/scene_loading.h"

#include <fmt/format.h>

#include "engine/app.h"
#include "engine/log.h"
#include "engine/platform_services.h"
#include "engine/scene.h"
#include "engine/scene_loader.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "flow/accessibility_settings.h"
#include "platform/app_manager.h"
#include "ui/language_list.h"
#include "ui/language_preference.h"
#include "ui/loc.h"
#include "ui/loc_text.h"
#include "ui/shell/shell_widgets.h"
#include "ui/ui_build.h"
#include "ui/ui_style.h"

namespace decant {

namespace {

using engine::RectLayout;

constexpr engine::Vec2 kBarSize{760, 44};
constexpr float kBarY = 560;   // from the bottom edge
constexpr float kTextY = 470;  // the progress text, under the bar

}  // namespace

SceneLoading::SceneLoading(std::string languageOverride)
    : engine::Widget("SceneLoading"), m_languageOverride(std::move(languageOverride)) {
    SetLayout(RectLayout::Stretch());
    BuildLayout();
}

void SceneLoading::BuildLayout() {
    shell_widgets::AddBackdrop(*this);
    shell_widgets::AddBottleLogo(*this, "logo", {0, 300}, 560);
    auto* title = ui_build::AddTermText(*this, "title", "idt_GameName",
                                        RectLayout::Anchored({0.5f, 0.5f}, {0, -110}, {1000, 170}),
                                        120, engine::Color::White());
    title->SetShadow(ui_style::kTextShadow, 6);

    slider = AddChild<engine::Slider>("slider");
    slider->SetLayout(RectLayout::Anchored({0.5f, 0}, {0, kBarY}, kBarSize));
    slider->background()->SetColor(engine::Color::White().WithAlpha(0.18f));
    slider->background()->SetCornerRadius(kBarSize.y / 2);
    slider->background()->SetRaycastTarget(false);
    slider->fill()->SetGradient(ui_style::kPrimaryEdge, ui_style::kPrimary);
    slider->fill()->SetCornerRadius(kBarSize.y / 2);
    slider->fill()->SetRaycastTarget(false);

    text = AddChild<engine::Text>("text");
    text->SetLayout(RectLayout::Anchored({0.5f, 0}, {0, kTextY}, {760, 70}));
    text->SetFontSize(ui_style::kBodySize);
    text->SetColor(engine::Color::White().WithAlpha(0.9f));
    text->SetShadow(ui_style::kTextShadow, 3);
}

void SceneLoading::Awake() {
    engine::Log::Info("Game Start");
    if (engine::App* app = engine::App::current())
        app->SetTargetFrameRate(60);
    AppManager::Init();
    // The override is applied after this call so that it wins, and the loading text is set last so
    // that it is written in the final language.
    language_preference::ApplyAtStart(engine::PlatformServices::Current().SystemLanguage());
    accessibility::ApplyAtStart();
    if (!m_languageOverride.empty())
        Loc::ChangeLanguageTo(m_languageOverride);
    // Whatever is drawn before the first frame says where the bar starts.
    text->SetText(Loc::Term("idt_Loading") + Loc::CurrentLanguageInfo().PercentText("0"));
}

void SceneLoading::Update() {
    // A flag rather than a null test on m_operation: a missing scene leaves the pointer null, and
    // the load would then be requested again on each frame.
    if (!m_loadStarted) {
        m_loadStarted = true;
        m_operation = engine::SceneLoader::LoadSceneAsync(kGameScene);
    }
    if (slider->value() < 1)
        ShowProgress();
    PollLoad();
}

void SceneLoading::ShowProgress() {
    // After 11 steps the count is 99 and the bar stands at 0.99; the twelfth makes 108, the bar
    // stops at 1 and Update no longer calls this.
    nowProgress += kProgressStep;
    slider->SetValue(float(nowProgress) / 100.0f);
    // The bar clamps at 1, so the text ends on 100 however far the count went.
    text->SetText(Loc::Term("idt_Loading") + Loc::CurrentLanguageInfo().PercentText(fmt::format(
                                                 "{:g}", double(slider->value()) * 100)));
}

void SceneLoading::PollLoad() {
    // With no scene to load, a finished load or one already released, nothing is left to do, so
    // the release below is not repeated.
    if (!m_operation || m_operation->isDone() || m_operation->allowSceneActivation())
        return;
    // The bar first: in a deterministic loader asking for the progress waits for the load.
    if (slider->value() >= 1 &&
        m_operation->progress() >= engine::SceneLoadOperation::kLoadedProgress) {
        m_operation->SetAllowSceneActivation(true);
    }
}

SceneLoading& BuildLoadingScene(engine::Vec2 screenSize, const std::string& languageOverride) {
    auto* canvas = engine::Scene::Canvas().AddChild<engine::Canvas>("Canvas");
    canvas->SetScreenSize(screenSize);
    auto* loader = canvas->AddChild<SceneLoading>(languageOverride);
    // Awake is called by hand, once the loader hangs on a canvas whose screen size is set.
    loader->Awake();
    return *loader;
}

}  // namespace decant
