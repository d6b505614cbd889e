/*
 * Builds the consent panel and handles its four buttons. Agreeing sets `m_agreed`, which is never
 * cleared: the page hides at once, a later opening hides it again, and its object is destroyed
 * after a delay. Refusing leaves the page open and shows a notice, whose timer is kept in
 * `m_hideInfo` so that the next refusal can replace it. The two link buttons pass straight to
 * AppManager and change nothing on the page.
 */
#include "ui/shell/protocol_page.h"

#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "platform/app_manager.h"
#include "ui/loc_text.h"
#include "ui/shell/shell_style.h"
#include "ui/shell/shell_widgets.h"
#include "ui/ui_build.h"
#include "ui/ui_controller.h"
#include "ui/ui_style.h"

namespace decant {

namespace {

using engine::RectLayout;
namespace icon = shell_style::icon;

constexpr engine::Vec2 kPanelSize{920, 1180};
constexpr engine::Vec2 kLinkSize{760, 140};
// At 200 either side of the centre, choices 360 wide leave 40 between them and 80 to each panel
// edge.
constexpr engine::Vec2 kChoiceSize{360, 150};

}  // namespace

ProtocolPage::ProtocolPage() : UIBasePage(UIPageId::Protocal) {
    ui_build::AddScrim(*this);
    auto* panel = ui_build::AddPanel(*this, "panel", kPanelSize);
    shell_widgets::AddPanelTitle(*panel, "idt_ProtocolTitle");
    auto* body = ui_build::AddTermText(*panel, "body", "idt_ProtocolBody",
                                       RectLayout::Anchored({0.5f, 0.5f}, {0, 250}, {780, 300}),
                                       ui_style::kBodySize, ui_style::kInk);
    body->SetWrap(true);
    btnProtocal = shell_widgets::AddPanelLinkButton(
        *panel, "btnProtocal", "idt_UserAgreement", icon::kFileText,
        RectLayout::Anchored({0.5f, 0.5f}, {0, 0}, kLinkSize));
    btnPrivacy =
        shell_widgets::AddPanelLinkButton(*panel, "btnPrivacy", "idt_PrivacyPolicy", icon::kShield,
                                          RectLayout::Anchored({0.5f, 0.5f}, {0, -170}, kLinkSize));
    btnRefuse = ui_build::AddTermButton(
        *panel, "btnRefuse", "idt_Refuse",
        RectLayout::Anchored({0.5f, 0.5f}, {-200, -395}, kChoiceSize), shell_style::kQuietButton);
    btnAgree = ui_build::AddTermButton(*panel, "btnAgree", "idt_Agree",
                                       RectLayout::Anchored({0.5f, 0.5f}, {200, -395}, kChoiceSize),
                                       ui_style::kPrimary);

    // The notice is added after the other widgets so that it is drawn over them. It spans 20 to
    // -180 from the panel's centre, across parts of both link buttons, and ends above the refuse
    // and agree buttons, whose top is at -320.
    auto* notice = panel->AddChild<engine::Image>("info");
    notice->SetLayout(RectLayout::Anchored({0.5f, 0.5f}, {0, -80}, {800, 200}));
    notice->SetColor(shell_style::kNotice);
    notice->SetCornerRadius(ui_style::kPanelCorner);
    // Otherwise the notice's image would catch taps meant for the link buttons beneath it.
    notice->SetRaycastTarget(false);
    auto* noticeText = ui_build::AddTermText(*notice, "text", "idt_ProtocolInfo",
                                             RectLayout::Stretch(40, 20, 40, 20),
                                             ui_style::kBodySize, engine::Color::White());
    noticeText->SetWrap(true);
    // Hidden until OnRefuse shows it.
    notice->SetActive(false);
    info = notice;

    btnAgree->onClick.AddListener([this] { OnAgree(); });
    btnRefuse->onClick.AddListener([this] { OnRefuse(); });
    btnProtocal->onClick.AddListener([this] { OnProtocal(); });
    btnPrivacy->onClick.AddListener([this] { OnPrivacy(); });
}

void ProtocolPage::OnOpen() {
    // Agreed once, gone for good, even before its object is released.
    if (m_agreed)
        SetActive(false);
}

void ProtocolPage::OnAgree() {
    // A second call would queue a second destruction of the same page.
    if (m_agreed)
        return;
    m_agreed = true;
    SetActive(false);
    // The sequence runs on game time, so at double speed the 2 s delay passes in one real second.
    // Having the page as its target ties the callback, which uses `this`, to the page.
    engine::Sequence::Create().SetTarget(this).AppendInterval(kReleaseDelay).AppendCallback([this] {
        engine::Node::Destroy(this);
    });
}

void ProtocolPage::OnRefuse() {
    info->SetActive(true);
    // A second refusal starts the notice's time again.
    m_hideInfo.Kill();
    // With refusals at 0 s and 1.5 s, the notice goes at 3.5 s; the first timer alone would have
    // hidden it at 2 s, half a second after the second press.
    m_hideInfo = engine::Sequence::Create()
                     .SetTarget(info)
                     .AppendInterval(kNoticeSeconds)
                     .AppendCallback([this] {
                         engine::Log::Info("info invoke");
                         info->SetActive(false);
                     });
}

void ProtocolPage::OnProtocal() {
    AppManager::ShowUserProtocolDetail();
}

void ProtocolPage::OnPrivacy() {
    AppManager::ShowPrivacyPolicyDetail();
}

}  // namespace decant
