#include "ui/shell/start_page.h"

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "flow/game_controller.h"
#include "platform/app_manager.h"
#include "platform/vexmora_xiaomi_handler.h"
#include "record/record_manager.h"
#include "ui/audio_controller.h"
#include "ui/loc_text.h"
#include "ui/shell/shell_style.h"
#include "ui/shell/shell_widgets.h"
#include "ui/ui_build.h"
#include "ui/ui_controller.h"
#include "ui/ui_style.h"

namespace decant {

namespace {

using engine::RectLayout;

// From the bottom edge: the start button where the loading bar was, the consent line and the
// two links above the banner strip.
constexpr float kStartY = 580;
constexpr engine::Vec2 kStartSize{560, 170};
constexpr float kConsentY = 385;
constexpr float kLinksY = 250;
// Wide enough for the longest single words of the policy names ("Datenschutzerklärung"); longer
// names break into two lines. Each hugs the joining word between them.
constexpr float kLinksX = 290;
constexpr engine::Vec2 kLinkSize{420, 140};

}  // namespace

StartPage::StartPage() : UIBasePage(UIPageId::Start) {
    BuildLayout();
    startBtn->onClick.AddListener([this] { Close(); });
    privacyBtn->onClick.AddListener([this] { Privacy(); });
    userBtn->onClick.AddListener([this] { User(); });
    // Grows the button to 1.4 times its size in one second and shrinks it back in the next,
    // without end.
    m_pulse = engine::Tween::ScaleTo(startBtn, kPulseScale, kPulseHalfCycle)
                  .SetEase(engine::Ease::InOutSine)
                  .SetLoops(-1, engine::LoopType::Yoyo)
                  .SetAmbient();
}

void StartPage::BuildLayout() {
    // The loading scene's picture, so the bar seems to turn into the button.
    shell_widgets::AddBackdrop(*this);
    logo = shell_widgets::AddBottleLogo(*this, "logo", {0, 300}, 560);
    auto* title = ui_build::AddTermText(*this, "title", "idt_GameName",
                                        RectLayout::Anchored({0.5f, 0.5f}, {0, -110}, {1000, 170}),
                                        120, engine::Color::White());
    title->SetShadow(ui_style::kTextShadow, 6);

    startBtn = ui_build::AddTermButton(*this, "startBtn", "idt_Start",
                                       RectLayout::Anchored({0.5f, 0}, {0, kStartY}, kStartSize),
                                       ui_style::kPrimary);
    startBtn->SetGradient(ui_style::kPrimaryEdge, ui_style::kPrimary);
    startBtn->SetCornerRadius(kStartSize.y / 2);
    if (auto* label = startBtn->FindAs<LocText>("label"))
        label->SetFontSize(ui_style::kButtonLabelSize + 12);

    auto* consent =
        ui_build::AddTermText(*this, "consent", "idt_ConsentNote",
                              RectLayout::Anchored({0.5f, 0}, {0, kConsentY}, {1000, 60}),
                              ui_style::kSmallSize, engine::Color::White().WithAlpha(0.75f));
    consent->SetShadow(ui_style::kTextShadow, 2);
    userBtn = shell_widgets::AddLinkButton(
        *this, "userBtn", "idt_UserAgreement",
        RectLayout::Anchored({0.5f, 0}, {-kLinksX, kLinksY}, kLinkSize), shell_style::kLink);
    auto* joint = ui_build::AddTermText(
        *this, "and", "idt_And", RectLayout::Anchored({0.5f, 0}, {0, kLinksY}, {120, 60}),
        ui_style::kSmallSize, engine::Color::White().WithAlpha(0.75f));
    joint->SetShadow(ui_style::kTextShadow, 2);
    privacyBtn = shell_widgets::AddLinkButton(
        *this, "privacyBtn", "idt_PrivacyPolicy",
        RectLayout::Anchored({0.5f, 0}, {kLinksX, kLinksY}, kLinkSize), shell_style::kLink);
    for (engine::Button* link : {userBtn, privacyBtn})
        link->FindAs<LocText>("label")->SetWrap(true);
    userBtn->FindAs<LocText>("label")->SetAlignment(engine::HAlign::Right, engine::VAlign::Middle);
    privacyBtn->FindAs<LocText>("label")->SetAlignment(engine::HAlign::Left,
                                                       engine::VAlign::Middle);
}

void StartPage::Update() {
    const float delta = engine::Time::deltaTime();
    frame += delta;
    // A frozen clock (time scale 0) gives no frame time to count frames by.
    if (isLogoHide || delta <= 0)
        return;
    // The frame count is estimated as the summed time over the latest frame's time. At a steady
    // 0.02 s the first frame gives 1 and the second 0.04 / 0.02 = 2, which hides the logo; with
    // 0.01 s and then 0.03 s the second gives 1.33, and the page waits for a later one.
    const float frames = frame / delta;
    if (frames >= 2) {
        engine::Log::Info(fmt::format("frame {:g}", frames));
        VexmoraXiaoMiHandler::Instance().HideLogo();
        isLogoHide = true;
    }
}

void StartPage::Close() {
    // Held by reference: a copy would leave the shared record without the consent set below.
    RecordData& record = RecordManager::RecordData();
    // Consent is given once: a returning player's record is not written again here.
    if (!record.PrivacyAgree) {
        record.PrivacyAgree = true;
        RecordManager::Instance().Save();
    }
    UIController::Close(UIPageId::Start);
    GameController::Instance().StartLevel(record.CurLevelIndex());
}

void StartPage::Privacy() {
    AudioController::PlaySound(AudioController::Sounds().Click);
    AppManager::ShowPrivacyPolicyDetail();
}

void StartPage::User() {
    AudioController::PlaySound(AudioController::Sounds().Click);
    AppManager::ShowUserProtocolDetail();
}

}  // namespace decant
