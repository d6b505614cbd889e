// The settings page's widgets: a panel with the close button at its corner, the sound and speed
// tiles side by side, then rows at a fixed pitch (quick taps, the dead-end warning, language, the
// two policy links sharing one row, accessibility) and the version at the foot.
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/loc_text.h"
#include "ui/shell/accessibility_choice.h"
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
constexpr Vec2 kTileSize{380, 240};
constexpr float kTileY = 295;
constexpr float kTileX = 215;
constexpr Vec2 kTileIconPosition{0, 26};
constexpr float kTileIconSize = 150;
constexpr float kTileGlyphSize = 112;
constexpr float kTileCaptionY = -78;
// The rows below the tiles, by slot from the top.
constexpr Vec2 kRowSize{760, 124};
constexpr float kFirstRowY = 100;
constexpr float kRowPitch = 134;
enum RowSlot { kQuickTapsSlot, kDeadEndWarningSlot, kLanguageSlot, kLinksSlot, kAccessibilitySlot };
constexpr float kLinkGap = 20;  // between the two policy links' halves
constexpr float kLinkLabelMinSize = 24;
constexpr float kFootY = -548;

constexpr float RowY(int slot) {
    return kFirstRowY - float(slot) * kRowPitch;
}

RectLayout RowLayout(int slot) {
    return RectLayout::Anchored({0.5f, 0.5f}, {0, RowY(slot)}, kRowSize);
}

// One half of the policy links' row: a light button with its label alone, wrapped (and, where a
// language's one long word needs it, smaller) to fit the half.
engine::Button* AddLinkHalf(engine::Widget& panel, const char* name, const char* term, float side) {
    const Vec2 size{(kRowSize.x - kLinkGap) / 2, kRowSize.y};
    auto* button = panel.AddChild<engine::Button>(name);
    button->SetLayout(RectLayout::Anchored(
        {0.5f, 0.5f}, {side * (size.x + kLinkGap) / 2, RowY(kLinksSlot)}, size));
    button->SetColor(shell_style::kLinkButton);
    button->SetCornerRadius(ui_style::kButtonCorner);
    auto* label = ui_build::AddTermText(*button, "label", term, RectLayout::Stretch(24, 8, 24, 8),
                                        ui_style::kBodySize, shell_style::kSoundTile);
    label->SetWrap(true);
    label->SetMinFontSize(kLinkLabelMinSize);
    return button;
}

engine::Button* AddTile(engine::Widget& panel, const char* name, float x, Color color) {
    auto* tile = panel.AddChild<engine::Button>(name);
    tile->SetLayout(RectLayout::Anchored({0.5f, 0.5f}, {x, kTileY}, kTileSize));
    // The second shade is the tile's colour at 80 % brightness, with full opacity whatever alpha
    // `color` has.
    tile->SetGradient(Color{color.r * 0.8f, color.g * 0.8f, color.b * 0.8f, 1}, color);
    tile->SetCornerRadius(56);
    return tile;
}

LocText* AddTileCaption(engine::Widget& tile, const char* name, const char* term) {
    return ui_build::AddTermText(tile, name, term,
                                 RectLayout::Anchored({0.5f, 0.5f}, {0, kTileCaptionY}, {360, 70}),
                                 ui_style::kButtonLabelSize, Color::White());
}

// The pivot says which side of the box stands at `x`: 0 puts the left edge there and 1 the right
// edge, so texts can be set from either side without knowing their length.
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
    soundImage->SetLayout(
        RectLayout::Anchored({0.5f, 0.5f}, kTileIconPosition, {kTileIconSize, kTileIconSize}));
    soundImage->SetPreserveAspect(true);
    soundImage->SetRaycastTarget(false);
    ui_build::AddGlyph(*soundImage, "icon", icon::kVolumeUp, RectLayout::Stretch(), kTileGlyphSize);
    auto* mute = ui_build::AddGlyph(*soundImage, "muteMark", icon::kTimes,
                                    RectLayout::Anchored({1, 0.5f}, {-30, 0}, {70, 70}), 60);
    mute->SetActive(false);
    AddTileCaption(*soundBtn, "caption", "idt_Sound");

    // ----- speed: the icon, then the marker as child 1, then the label -----
    shopBtn = AddTile(*panel, "shopBtn", kTileX, shell_style::kSpeedTile);
    ui_build::AddGlyph(
        *shopBtn, "icon", icon::kTachometer,
        RectLayout::Anchored({0.5f, 0.5f}, kTileIconPosition, {kTileIconSize, kTileIconSize}),
        kTileGlyphSize);
    auto* marker = shopBtn->AddChild<engine::Image>("marker");
    marker->SetLayout(RectLayout::Anchored({1, 1}, {-62, -62}, {84, 84}));
    marker->SetGradient(ui_style::kPrimaryEdge, ui_style::kPrimary);
    marker->SetCornerRadius(42);
    marker->SetRaycastTarget(false);
    ui_build::AddGlyph(*marker, "icon", icon::kCheck, RectLayout::Stretch(), 44);
    marker->SetActive(false);
    textSpeedUp = AddTileCaption(*shopBtn, "textSpeedUp", "Speed1");

    BuildQuickTapsRow(*panel, RowLayout(kQuickTapsSlot));
    BuildDeadEndWarningRow(*panel, RowLayout(kDeadEndWarningSlot));

    // ----- links: one row, a half each -----
    userProtocol = AddLinkHalf(*panel, "userProtocol", "idt_UserAgreement", -1);
    privacyPolicy = AddLinkHalf(*panel, "privacyPolicy", "idt_PrivacyPolicy", 1);

    accessibility = panel->AddChild<AccessibilityChoice>(RowLayout(kAccessibilitySlot));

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
    language = panel->AddChild<LanguageChoice>(RowY(kLanguageSlot), kRowSize);
    // Its sheet after the language list, so each covers the other's row.
    accessibility->BuildSheet(*panel);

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
