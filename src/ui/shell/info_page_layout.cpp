// The settings page's widgets: a panel with the close button at its corner, the sound and speed
// tiles side by side, the quick-taps and language rows, the two policy links below them and the
// version at the foot.
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/loc_text.h"
#include "ui/shell/info_page.h"
#include "ui/shell/language_choice.h"
#include "ui/shell/shell_style.h"
#include "ui/shell/shell_widgets.h"
#include "ui/ui_build.h"
#include "ui/ui_style.h"

namespace decant {

namespace {

using engine::Color;
using engine::RectLayout;
using engine::Vec2;
namespace icon = shell_style::icon;

// From the panel's centre.
// Between the main page's challenge buttons and its help row, so neither shows through the
// panel's edges.
constexpr Vec2 kPanelSize{920, 1180};
constexpr Vec2 kPanelPosition{0, -5};
constexpr Vec2 kTileSize{380, 250};
constexpr float kTileY = 295;
constexpr float kTileX = 215;
constexpr Vec2 kTileIconPosition{0, 25};
constexpr float kTileCaptionY = -85;
constexpr Vec2 kLinkSize{760, 122};
// The rows, one pitch apart; five of them fit the panel that once held four.
constexpr float kRowPitch = 130;
constexpr float kQuickTapsY = 100;
constexpr float kDeadEndWarningY = kQuickTapsY - kRowPitch;
constexpr float kLanguageRowY = kDeadEndWarningY - kRowPitch;
constexpr float kUserLinkY = kLanguageRowY - kRowPitch;
constexpr float kPrivacyLinkY = kUserLinkY - kRowPitch;
constexpr float kFootY = -518;

engine::Button* AddTile(engine::Widget& panel, const char* name, float x, Color color) {
    auto* tile = panel.AddChild<engine::Button>(name);
    tile->SetLayout(RectLayout::Anchored({0.5f, 0.5f}, {x, kTileY}, kTileSize));
    tile->SetGradient(Color{color.r * 0.8f, color.g * 0.8f, color.b * 0.8f, 1}, color);
    tile->SetCornerRadius(56);
    return tile;
}

LocText* AddTileCaption(engine::Widget& tile, const char* name, const char* term) {
    return ui_build::AddTermText(tile, name, term,
                                 RectLayout::Anchored({0.5f, 0.5f}, {0, kTileCaptionY}, {360, 70}),
                                 ui_style::kButtonLabelSize, Color::White());
}

engine::Text* AddFootText(engine::Widget& panel, const char* name, Vec2 pivot, float x) {
    auto* text = panel.AddChild<engine::Text>(name);
    text->SetLayout(RectLayout::Anchored({0.5f, 0.5f}, {x, kFootY}, {300, 50}, pivot));
    text->SetFontSize(ui_style::kSmallSize);
    text->SetColor(ui_style::kInk.WithAlpha(0.6f));
    return text;
}

}  // namespace

void InfoPage::BuildLayout() {
    ui_build::AddScrim(*this);
    auto* panel = ui_build::AddPanel(*this, "trans", kPanelSize, kPanelPosition);
    // Opaque: the level's bottles and hints would ghost through the usual 95 %.
    panel->SetColor(Color::White());
    trans = panel;
    shell_widgets::AddPanelTitle(*panel, "idt_Settings");
    closeBtn = shell_widgets::AddRoundIconButton(
        *panel, "closeBtn", icon::kTimes, RectLayout::Anchored({1, 1}, {-90, -90}, {140, 140}),
        shell_style::kQuietButton);

    // ----- sound -----
    soundBtn = AddTile(*panel, "soundBtn", -kTileX, shell_style::kSoundTile);
    soundImage = soundBtn->AddChild<engine::Image>("soundImage");
    soundImage->SetLayout(RectLayout::Anchored({0.5f, 0.5f}, kTileIconPosition, {180, 180}));
    soundImage->SetPreserveAspect(true);
    soundImage->SetRaycastTarget(false);
    ui_build::AddGlyph(*soundImage, "icon", icon::kVolumeUp, RectLayout::Stretch(), 130);
    auto* mute = ui_build::AddGlyph(*soundImage, "muteMark", icon::kTimes,
                                    RectLayout::Anchored({1, 0.5f}, {-30, 0}, {70, 70}), 60);
    mute->SetActive(false);
    AddTileCaption(*soundBtn, "caption", "idt_Sound");

    // ----- speed: the icon, then the marker as child 1, then the label -----
    shopBtn = AddTile(*panel, "shopBtn", kTileX, shell_style::kSpeedTile);
    ui_build::AddGlyph(*shopBtn, "icon", icon::kTachometer,
                       RectLayout::Anchored({0.5f, 0.5f}, kTileIconPosition, {180, 180}), 130);
    auto* marker = shopBtn->AddChild<engine::Image>("marker");
    marker->SetLayout(RectLayout::Anchored({1, 1}, {-62, -62}, {84, 84}));
    marker->SetGradient(ui_style::kPrimaryEdge, ui_style::kPrimary);
    marker->SetCornerRadius(42);
    marker->SetRaycastTarget(false);
    ui_build::AddGlyph(*marker, "icon", icon::kCheck, RectLayout::Stretch(), 44);
    marker->SetActive(false);
    textSpeedUp = AddTileCaption(*shopBtn, "textSpeedUp", "Speed1");

    BuildQuickTapsRow(*panel, kQuickTapsY, kLinkSize);
    BuildDeadEndWarningRow(*panel, kDeadEndWarningY, kLinkSize);

    // ----- links -----
    userProtocol = shell_widgets::AddPanelLinkButton(
        *panel, "userProtocol", "idt_UserAgreement", icon::kFileText,
        RectLayout::Anchored({0.5f, 0.5f}, {0, kUserLinkY}, kLinkSize));
    privacyPolicy = shell_widgets::AddPanelLinkButton(
        *panel, "privacyPolicy", "idt_PrivacyPolicy", icon::kShield,
        RectLayout::Anchored({0.5f, 0.5f}, {0, kPrivacyLinkY}, kLinkSize));

    // ----- foot: "Version " meets the number at the middle -----
    auto* versionTitle =
        ui_build::AddTermText(*panel, "versionTitle", "idt_Version",
                              RectLayout::Anchored({0.5f, 0.5f}, {0, kFootY}, {300, 50}, {1, 0.5f}),
                              ui_style::kSmallSize, ui_style::kInk.WithAlpha(0.6f));
    versionTitle->SetAlignment(engine::HAlign::Right, engine::VAlign::Middle);
    versionCode = AddFootText(*panel, "versionCode", {0, 0.5f}, 0);
    versionCode->SetAlignment(engine::HAlign::Left, engine::VAlign::Middle);
    pIdText = AddFootText(*panel, "pIdText", {0, 0.5f}, -kPanelSize.x / 2 + 50);
    playerIdText = AddFootText(*panel, "playerIdText", {1, 0.5f}, kPanelSize.x / 2 - 50);

    // ----- language: after the rest, so the list it opens covers them -----
    language = panel->AddChild<LanguageChoice>(kLanguageRowY, kLinkSize);

    // ----- customer service, hidden at every opening -----
    auto* service = panel->AddChild<engine::Image>("kefuInfo");
    service->SetLayout(RectLayout::Stretch(40, 40, 40, 200));
    service->SetColor(ui_style::kPanel);
    service->SetCornerRadius(ui_style::kPanelCorner);
    auto* serviceText = ui_build::AddTermText(*service, "text", "idt_ContactUs",
                                              RectLayout::Stretch(40, 40, 40, 40),
                                              ui_style::kBodySize, ui_style::kInk);
    serviceText->SetWrap(true);
    service->SetActive(false);
    kefuInfo = service;
}

}  // namespace decant
