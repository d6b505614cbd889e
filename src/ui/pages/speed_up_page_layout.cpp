// The speed page's widgets: a scrim, and a panel with the gauge icon, the time left in a pill and
// the two speed buttons, the one in use marked with a check.
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/loc_text.h"
#include "ui/pages/main_page_widgets.h"
#include "ui/pages/offer_widgets.h"
#include "ui/pages/speed_up_page.h"
#include "ui/ui_build.h"
#include "ui/ui_style.h"

namespace decant {

namespace {

using engine::Color;
using engine::RectLayout;
using engine::Vec2;
using namespace offer_widgets;

// Rows are placed by their distance below the panel's top edge, as negative y. The lower speed
// button sits at -770, so 150 of the 920 units remain below that point for half the button and the
// bottom margin.
constexpr Vec2 kPanelSize{900, 920};
constexpr float kPanelY = 40;
constexpr float kMarkSize = 64;

// A speed button: a glyph at the left, the speed's term, and a check badge at the right that
// the page shows on the speed in use.
engine::Button* AddSpeedButton(engine::Widget& panel, const char* name, const char* term,
                               uint32_t glyph, float y, Color color, Color edge,
                               engine::Widget** mark) {
    auto* button = panel.AddChild<engine::Button>(name);
    button->SetLayout(FromTop(y, kWideButton));
    button->SetColor(color);
    button->SetGradient(edge, color);
    button->SetCornerRadius(ui_style::kButtonCorner);
    // The glyph is 80 wide and centred 80 from the left edge, so it covers 40 to 120 and the
    // label's left inset of 130 clears it. A wider glyph needs a larger inset.
    ui_build::AddGlyph(*button, "icon", glyph, RectLayout::Anchored({0, 0.5f}, {80, 0}, {80, 80}),
                       48);
    ui_build::AddTermText(*button, "label", term, RectLayout::Stretch(130, 0, 110, 0),
                          ui_style::kButtonLabelSize, Color::White());
    // The badge's x counts from the button's centre, so half the width less 70 puts it 70 from the
    // right edge. At 64 wide it covers 38 to 102 from that edge, inside the label's right inset of
    // 110.
    auto* badge = level_widgets::AddBadge(*button, "mark", {kWideButton.x / 2 - 70, 0}, kMarkSize,
                                          Color::White());
    ui_build::AddGlyph(*badge, "icon", icon::kCheck, RectLayout::Stretch(), 34, edge);
    *mark = badge;
    return button;
}

}  // namespace

// Fills the page's public widget pointers, which stay null until this has run.
void SpeedUpPage::BuildLayout() {
    ui_build::AddScrim(*this);
    auto* trans = AddChild<engine::Widget>("_trans");
    trans->SetLayout(RectLayout::Stretch());
    _trans = trans;

    auto* panel = ui_build::AddPanel(*trans, "panel", kPanelSize, {0, kPanelY});
    AddHalo(*panel, icon::kTachometer);
    ui_build::AddTermText(*panel, "title", "idt_GameSpeed", FromTop(-190, {760, 100}),
                          ui_style::kTitleSize, ui_style::kInk);
    ui_build::AddTermText(*panel, "timeCaption", "idt_SpeedUpTimeLeft", FromTop(-300, {760, 60}),
                          ui_style::kBodySize, ui_style::kInk.WithAlpha(0.75f));

    auto* pill = panel->AddChild<engine::Image>("timePill");
    pill->SetLayout(FromTop(-400, {420, 110}));
    pill->SetColor(Color::Hex("#EEF1F6"));
    // Half the pill's height of 110, so its ends are full half circles. Change the two together.
    pill->SetCornerRadius(55);
    pill->SetRaycastTarget(false);
    ui_build::AddGlyph(*pill, "icon", icon::kHourglass,
                       RectLayout::Anchored({0, 0.5f}, {60, 0}, {70, 70}), 44, kHaloGlyph);
    timeText = pill->AddChild<engine::Text>("timeText", "00:00:00");
    // The left inset of 100 clears the hourglass, which covers 25 to 95.
    timeText->SetLayout(RectLayout::Stretch(100, 0, 30, 0));
    timeText->SetFontSize(ui_style::kNumberSize * 0.85f);
    timeText->SetColor(ui_style::kInk);

    // Each call gets the address of its own mark field, so the page can later show one check and
    // hide the other.
    normalSpeedBtn =
        AddSpeedButton(*panel, "normalSpeedBtn", "Speed1", icon::kPlay, -580,
                       level_widgets::kHelpButton, Color::Hex("#3457B8"), &normalSpeedMark);
    doubleSpeedBtn = AddSpeedButton(*panel, "doubleSpeedBtn", "Speed2", icon::kForward, -770,
                                    ui_style::kPrimary, ui_style::kPrimaryEdge, &doubleSpeedMark);
    returnBtn = AddCloseButton(*panel, "returnBtn");
}

}  // namespace decant
