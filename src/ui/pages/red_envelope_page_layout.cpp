// The red envelope's widgets: a scrim, the envelope (a red card with a darker flap, a gold seal
// and the amount), the take button with its free-offer cover, the smaller decline button, and a
// clear cover that blocks taps while the page animates.
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/loc_text.h"
#include "ui/pages/main_page_widgets.h"
#include "ui/pages/offer_widgets.h"
#include "ui/pages/red_envelope_page.h"
#include "ui/ui_build.h"
#include "ui/ui_style.h"

namespace decant {

namespace {

using engine::Color;
using engine::RectLayout;
using engine::Vec2;

constexpr Vec2 kEnvelopeSize{640, 860};
constexpr float kEnvelopeY = 250;
constexpr float kTakeButtonY = -330;
constexpr float kDeclineButtonY = -480;
constexpr float kSealSize = 190;

constexpr Color kEnvelopeRed = Color::Hex("#E8413C");
constexpr Color kEnvelopeDeep = Color::Hex("#B8262A");
constexpr Color kFlap = Color::Hex("#C12D2A");
constexpr Color kGold = Color::Hex("#FFD66B");
constexpr Color kGoldDeep = Color::Hex("#E9A93A");

engine::Image* AddShape(engine::Widget& parent, const char* name, const RectLayout& layout,
                        Color color, float corner) {
    auto* shape = parent.AddChild<engine::Image>(name);
    shape->SetLayout(layout);
    shape->SetColor(color);
    shape->SetCornerRadius(corner);
    shape->SetRaycastTarget(false);
    return shape;
}

}  // namespace

void RedEnvelopePage::BuildLayout() {
    ui_build::AddScrim(*this);
    trans = AddChild<engine::Widget>("trans");
    trans->SetLayout(RectLayout::Stretch());

    // The envelope takes taps of its own, so a press beside the buttons does nothing.
    auto* envelope = trans->AddChild<engine::Image>("redEnvelopeRect");
    envelope->SetLayout(RectLayout::Anchored({0.5f, 0.5f}, {0, kEnvelopeY}, kEnvelopeSize));
    envelope->SetGradient(kEnvelopeDeep, kEnvelopeRed);
    envelope->SetCornerRadius(ui_style::kPanelCorner);
    redEnvelopeRect = envelope;
    // The flap: a deeper band across the top whose round lower edge meets the seal.
    AddShape(*envelope, "flap", RectLayout::Stretch(0, kEnvelopeSize.y * 0.58f, 0, 0), kFlap,
             ui_style::kPanelCorner);
    AddShape(*envelope, "flapEdge",
             RectLayout::Anchored({0.5f, 1}, {0, -kEnvelopeSize.y * 0.42f}, {kEnvelopeSize.x, 90}),
             kFlap, 45);
    auto* title = ui_build::AddTermText(*envelope, "title", "idt_RedEnvelope",
                                        offer_widgets::FromTop(-120, {560, 90}),
                                        ui_style::kTitleSize * 0.8f, kGold);
    title->SetShadow(ui_style::kTextShadow, 3);
    auto* seal = AddShape(
        *envelope, "seal",
        RectLayout::Anchored({0.5f, 1}, {0, -kEnvelopeSize.y * 0.42f - 45}, {kSealSize, kSealSize}),
        kGoldDeep, kSealSize / 2);
    auto* sealFace =
        AddShape(*seal, "face", RectLayout::Stretch(12, 12, 12, 12), kGold, kSealSize / 2);
    sealFace->SetGradient(kGoldDeep, kGold);
    ui_build::AddGlyph(*sealFace, "icon", icon::kGift, RectLayout::Stretch(), 80,
                       kEnvelopeDeep);
    rmbText = envelope->AddChild<engine::Text>("rmbText", "0");
    rmbText->SetLayout(RectLayout::Anchored({0.5f, 0}, {0, 170}, {600, 130}));
    rmbText->SetFontSize(ui_style::kNumberSize * 1.4f);
    rmbText->SetColor(kGold);
    rmbText->SetShadow(ui_style::kTextShadow, 4);
    auto* caption = ui_build::AddTermText(*envelope, "caption", "idt_RedEnvelopeTip",
                                          RectLayout::Anchored({0.5f, 0}, {0, 70}, {580, 60}),
                                          ui_style::kSmallSize, Color::White().WithAlpha(0.85f));
    caption->SetWrap(true);

    getRewardBtn = offer_widgets::AddAdvertButton(
        *trans, "getRewardBtn", "idt_Get",
        RectLayout::Anchored({0.5f, 0.5f}, {0, kTakeButtonY}, offer_widgets::kWideButton));
    // The free offer's face over the advert's: green, no film.
    redMaskImage = getRewardBtn->AddChild<engine::Image>("redMaskImage");
    redMaskImage->SetLayout(RectLayout::Stretch());
    redMaskImage->SetGradient(ui_style::kPrimaryEdge, ui_style::kPrimary);
    redMaskImage->SetCornerRadius(ui_style::kButtonCorner);
    redMaskImage->SetRaycastTarget(false);
    ui_build::AddTermText(*redMaskImage, "label", "idt_ClaimFree", RectLayout::Stretch(),
                          ui_style::kButtonLabelSize, Color::White());
    redMaskImage->SetActive(false);

    nextLevelBtn = ui_build::AddTermButton(
        *trans, "nextLevelBtn", "idt_NoThanks",
        RectLayout::Anchored({0.5f, 0.5f}, {0, kDeclineButtonY}, offer_widgets::kWideButton),
        Color::Hex("#FFFFFF40"));

    // Over everything while the page animates in or out.
    aMask = AddChild<engine::Image>("aMask");
    aMask->SetLayout(RectLayout::Stretch());
    aMask->SetColor(Color::Clear());
    aMask->SetRaycastTarget(true);
}

}  // namespace decant
