/*
 * Builds a settings row and the sheet it opens, and keeps the sheet's controls in step with the
 * stored accessibility settings. The constructor makes only the row; BuildSheet must follow to
 * create the sheet and its buttons, and until then the open, close and refresh methods do nothing
 * to it. Each option handler writes the setting first and then calls ShowCurrent, which reads
 * every option back, so the widgets hold no state of their own. Enabling the section closes the
 * sheet and refreshes it.
 */
#include "ui/shell/accessibility_choice.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "flow/accessibility_settings.h"
#include "ui/audio_controller.h"
#include "ui/loc_text.h"
#include "ui/shell/setting_switch.h"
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

// On the sheet, from its top edge down.
constexpr Vec2 kRowSize{760, 130};
// The tops are set by hand to leave room for what stands above. The first row covers 280 to 410
// and its hint 426 to 526, before the second row at 540. That one's hint ends at 786, just above
// the text size caption at 790. A taller row or hint means moving every top below it.
constexpr float kColorSymbolsTop = 280;
constexpr float kReducedMotionTop = 540;
constexpr float kHintGap = 16;  // between a row and its hint
constexpr Vec2 kHintSize{740, 100};
constexpr float kTextSizeTop = 790;
constexpr Vec2 kCaptionSize{760, 80};
constexpr float kSizeButtonsTop = 900;
constexpr Vec2 kSizeButtonSize{370, 130};
constexpr float kSizeButtonGap = 20;
// The "Large" button's label shows the size it gives.
constexpr float kLargeLabelSize = ui_style::kBodySize * 1.25f;
constexpr float kHintMinSize = 22;
constexpr Color kChosenText = Color::White();

// `top` is the distance from the sheet's top edge down to the widget's centre, so callers add half
// the height to a top edge. A row with its top at 280 passes 280 + 65 = 345, which becomes y =
// -345 because y points up.
RectLayout FromTop(float top, Vec2 size, float x = 0) {
    return RectLayout::Anchored({0.5f, 1}, {x, -top}, size);
}

void AddHint(engine::Widget& sheet, const char* name, const char* term, float top) {
    auto* hint = ui_build::AddTermText(sheet, name, term, FromTop(top, kHintSize),
                                       ui_style::kSmallSize, ui_style::kInk.WithAlpha(0.7f));
    // Translated hints differ in length, so the text may wrap and shrink to the minimum size to
    // fit its fixed box. Top alignment keeps a short hint close to its row.
    hint->SetWrap(true);
    hint->SetMinFontSize(kHintMinSize);
    hint->SetAlignment(engine::HAlign::Left, engine::VAlign::Top);
}

engine::Button* AddSizeButton(engine::Widget& sheet, const char* name, const char* term, float x,
                              float labelSize) {
    auto* button = sheet.AddChild<engine::Button>(name);
    button->SetLayout(FromTop(kSizeButtonsTop + kSizeButtonSize.y / 2, kSizeButtonSize, x));
    button->SetCornerRadius(ui_style::kButtonCorner);
    auto* label = ui_build::AddTermText(*button, "label", term, RectLayout::Stretch(20, 0, 20, 0),
                                        labelSize, ui_style::kInk);
    label->SetMinFontSize(ui_style::kSmallSize);
    return button;
}

// The button must have a Text child named "label", as AddSizeButton makes it; the result of the
// lookup is used unchecked.
void ShowChosen(engine::Button& button, bool chosen) {
    button.SetColor(chosen ? ui_style::kPrimary : shell_style::kLinkButton);
    button.FindAs<engine::Text>("label")->SetColor(chosen ? kChosenText : ui_style::kInk);
}

}  // namespace

AccessibilityChoice::AccessibilityChoice(const RectLayout& rowLayout)
    : engine::Widget("accessibility") {
    SetLayout(RectLayout::Stretch());
    // This widget stretches over its whole parent, so it must not take taps itself, or it could
    // block the panel's other rows. Its row button still takes them.
    SetRaycastTarget(false);
    row = shell_widgets::AddPanelLinkButton(*this, "row", "idt_Accessibility",
                                            icon::kUniversalAccess, rowLayout);
    // The row's inner layout scales with its height, so `rowLayout` must give a real height in
    // sizeDelta, not a stretched one. At height 100 the chevron covers 15 to 55 from the right
    // edge, and the label stops at 60.
    const float height = rowLayout.sizeDelta.y;
    row->FindAs<engine::Text>("label")->SetLayout(RectLayout::Stretch(height, 0, height * 0.6f, 0));
    ui_build::AddGlyph(
        *row, "chevron", icon::kChevronRight,
        RectLayout::Anchored({1, 0.5f}, {-height * 0.35f, 0}, {height * 0.4f, height * 0.4f}),
        height * 0.22f, shell_style::kQuietButton);
    row->onClick.AddListener([this] {
        AudioController::PlaySound(AudioController::Sounds().Click);
        OpenSheet();
    });
}

// The sheet becomes a child of `panel`, not of this widget, so it has to be shown and hidden
// separately. Call this once, after the panel's other rows are built.
void AccessibilityChoice::BuildSheet(engine::Widget& panel) {
    sheet = panel.AddChild<engine::Image>("accessibilitySheet");
    sheet->SetLayout(RectLayout::Stretch());
    sheet->SetColor(ui_style::kPanel);
    sheet->SetCornerRadius(ui_style::kPanelCorner);
    shell_widgets::AddPanelTitle(*sheet, "idt_Accessibility");
    closeBtn = shell_widgets::AddRoundIconButton(
        *sheet, "closeBtn", icon::kTimes, RectLayout::Anchored({1, 1}, {-90, -90}, {140, 140}),
        shell_style::kQuietButton);
    closeBtn->onClick.AddListener([this] {
        AudioController::PlaySound(AudioController::Sounds().Click);
        CloseSheet();
    });

    colorSymbolsBtn =
        shell_widgets::AddSwitchRow(*sheet, "colorSymbolsBtn", "idt_ColorSymbols", icon::kAdjust,
                                    FromTop(kColorSymbolsTop + kRowSize.y / 2, kRowSize));
    colorSymbolsBtn->onClick.AddListener([this] { OnToggleColorSymbols(); });
    // The hint's centre: 280 + 130 + 16 + 50 = 476.
    AddHint(*sheet, "colorSymbolsHint", "idt_ColorSymbolsHint",
            kColorSymbolsTop + kRowSize.y + kHintGap + kHintSize.y / 2);

    reducedMotionBtn = shell_widgets::AddSwitchRow(
        *sheet, "reducedMotionBtn", "idt_ReducedMotion", icon::kPauseCircle,
        FromTop(kReducedMotionTop + kRowSize.y / 2, kRowSize));
    reducedMotionBtn->onClick.AddListener([this] { OnToggleReducedMotion(); });
    AddHint(*sheet, "reducedMotionHint", "idt_ReducedMotionHint",
            kReducedMotionTop + kRowSize.y + kHintGap + kHintSize.y / 2);

    // The caption is a plain widget with no click handler. Its icon and label are placed by the
    // switch rows' height of 130, not by its own 80: the icon covers 36.5 to 106.5 from the left
    // and the label starts at 130.
    auto* caption = sheet->AddChild<engine::Widget>("textSize");
    caption->SetLayout(FromTop(kTextSizeTop + kCaptionSize.y / 2, kCaptionSize));
    ui_build::AddGlyph(*caption, "icon", icon::kFont,
                       RectLayout::Anchored({0, 0.5f}, {kRowSize.y * 0.55f, 0}, {70, 70}),
                       kRowSize.y * 0.3f, shell_style::kSoundTile);
    auto* captionText = ui_build::AddTermText(*caption, "label", "idt_TextSize",
                                              RectLayout::Stretch(kRowSize.y, 0, 24, 0),
                                              ui_style::kBodySize, ui_style::kInk);
    captionText->SetAlignment(engine::HAlign::Left, engine::VAlign::Middle);
    // Half of one button plus the gap, 195. The buttons then cover -380 to -10 and 10 to 380,
    // which together match the 760 width of the rows above.
    const float offset = (kSizeButtonSize.x + kSizeButtonGap) / 2;
    textNormalBtn =
        AddSizeButton(*sheet, "textNormalBtn", "idt_TextNormal", -offset, ui_style::kBodySize);
    textLargeBtn = AddSizeButton(*sheet, "textLargeBtn", "idt_TextLarge", offset, kLargeLabelSize);
    textNormalBtn->onClick.AddListener([this] { OnChooseLargeText(false); });
    textLargeBtn->onClick.AddListener([this] { OnChooseLargeText(true); });
    // The sheet starts hidden; it has to exist before this call, since CloseSheet ignores a null
    // one.
    CloseSheet();
}

bool AccessibilityChoice::sheetOpen() const {
    return sheet && sheet->activeSelf();
}

void AccessibilityChoice::OpenSheet() {
    // Refreshing before showing keeps the sheet from appearing with values that changed while it
    // was closed.
    ShowCurrent();
    if (sheet)
        sheet->SetActive(true);
}

void AccessibilityChoice::CloseSheet() {
    if (sheet)
        sheet->SetActive(false);
}

void AccessibilityChoice::ShowCurrent() {
    // The sheet pointer stands for all the option buttons: BuildSheet sets them together, so once
    // it has returned the dereferences below hold.
    if (!sheet)
        return;
    shell_widgets::ShowSwitch(*colorSymbolsBtn, accessibility::ColorSymbols());
    shell_widgets::ShowSwitch(*reducedMotionBtn, accessibility::ReducedMotion());
    // Any size other than Large is shown as normal, so exactly one of the two buttons is marked.
    const bool large = accessibility::ChosenTextSize() == accessibility::TextSize::Large;
    ShowChosen(*textNormalBtn, !large);
    ShowChosen(*textLargeBtn, large);
}

void AccessibilityChoice::OnToggleColorSymbols() {
    AudioController::PlaySound(AudioController::Sounds().Click);
    // The new value comes from the stored setting, not from how the switch looks, so the two
    // cannot drift apart.
    accessibility::SetColorSymbols(!accessibility::ColorSymbols());
    ShowCurrent();
}

void AccessibilityChoice::OnToggleReducedMotion() {
    AudioController::PlaySound(AudioController::Sounds().Click);
    accessibility::SetReducedMotion(!accessibility::ReducedMotion());
    ShowCurrent();
}

// Sets a size rather than toggling it, so pressing the button already chosen leaves the choice as
// it is.
void AccessibilityChoice::OnChooseLargeText(bool large) {
    AudioController::PlaySound(AudioController::Sounds().Click);
    accessibility::SetTextSize(large ? accessibility::TextSize::Large
                                     : accessibility::TextSize::Normal);
    ShowCurrent();
}

void AccessibilityChoice::OnEnable() {
    engine::Widget::OnEnable();
    // The settings open on the panel, not on a sheet left open.
    CloseSheet();
    // This may run before BuildSheet; both calls then return without effect.
    ShowCurrent();
}

}  // namespace decant
