// The sign-in result's widgets: a scrim, a panel with a trophy and the title, the reward items
// side by side over the coins, the collect buttons at the panel's foot and a return cross.
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/challenge/challenge_level_settle_page.h"
#include "ui/challenge/challenge_widgets.h"
#include "ui/pages/main_page_widgets.h"
#include "ui/shop/content_icon.h"
#include "ui/ui_build.h"
#include "ui/ui_style.h"

namespace decant {

namespace {

using engine::Color;
using engine::RectLayout;
using engine::Vec2;
using namespace challenge_widgets;

// Positions in the panel are measured from its centre, so its edges lie at 540 above and below and
// 460 to each side.
constexpr Vec2 kPanelSize{920, 1080};
constexpr float kPanelY = 80;
constexpr float kItemsY = -20;
constexpr Vec2 kItemSize{230, 300};
// One row for all three collect buttons: 150 high around -400, they span -475 to -325 and stay 65
// clear of the panel's foot.
constexpr float kButtonsY = -400;

// Carries the widgets of one reward slot from AddItem to BuildLayout, which copies them into the
// page's fields; the widgets themselves are children of the panel.
struct ItemParts {
    engine::Widget* item = nullptr;
    engine::Image* bottle = nullptr;
    engine::Image* undo = nullptr;
    engine::Text* label = nullptr;
    engine::Text* amount = nullptr;
};

// Builds one slot 300 high with the icon in its upper half and two text lines below. The suffix is
// appended to the child names, so the second slot's bottle is called bottleImage2, like the page's
// field.
ItemParts AddItem(engine::Widget& panel, const std::string& name, const std::string& suffix,
                  float x) {
    ItemParts parts;
    parts.item = panel.AddChild<engine::Widget>(name);
    parts.item->SetLayout(RectLayout::Anchored({0.5f, 0.5f}, {x, kItemsY}, kItemSize));
    const RectLayout icon = RectLayout::Anchored({0.5f, 1}, {0, -75}, {150, 150});
    parts.bottle =
        AddIconDisc(*parts.item, "bottleImage" + suffix, icon::kFlask, icon, kBottleIcon);
    // Lies in the same rectangle as the bottle disc, so only one of the two may be active;
    // ShowAmountItem switches them.
    parts.undo = AddIconDisc(*parts.item, "undoImage" + suffix, icon::kUndo, icon, kUndoIcon);
    parts.label = AddInkText(*parts.item, "rewardText" + suffix,
                             RectLayout::Anchored({0.5f, 0}, {0, 80}, {kItemSize.x + 20, 50}),
                             ui_style::kSmallSize);
    // The amount is 60 high around 25 and the label 50 high around 80, so they meet at 55 above
    // the slot's foot without overlapping.
    parts.amount = AddInkText(*parts.item, "rewardAmountText" + suffix,
                              RectLayout::Anchored({0.5f, 0}, {0, 25}, {kItemSize.x, 60}), 48);
    parts.amount->SetColor(Color::Hex("#7A4A12"));
    return parts;
}

}  // namespace

void ChallengeLevelSettlePage::BuildLayout() {
    auto* panel = challenge_widgets::AddPopupPanel(*this, _trans, kPanelSize, {0, kPanelY});

    challenge_widgets::AddTrophyHeader(*panel, kPanelSize, 840);
    returnBtn = AddCloseButton(*panel, "returnBtn", {-70, -70});

    // Starts centred as a lone item would; InitRewards moves it to the left when there is a second
    // one.
    ItemParts first = AddItem(*panel, "item1", "", 0);
    item1 = first.item;
    bottleImage = first.bottle;
    undoImage = first.undo;
    rewardText = first.label;
    rewardAmountText = first.amount;
    // The picture of a skin or background reward, in a frame, where the icon sits.
    skinBackgroundImage = item1->AddChild<engine::Image>("skinBackgroundImage");
    // The frame reaches from 5 to 215 below the slot's top, while the label begins at 195. They
    // would overlap, so InitRewards hides the label whenever the frame is shown.
    skinBackgroundImage->SetLayout(RectLayout::Anchored({0.5f, 1}, {0, -110}, {210, 210}));
    skinBackgroundImage->SetColor(Color::Hex("#F2C98A"));
    skinBackgroundImage->SetCornerRadius(36);
    skinBackgroundImage->SetRaycastTarget(false);
    skinImage = skinBackgroundImage->AddChild<engine::Image>("skinImage");
    // An inset of 14 on each side leaves a picture of 182 inside the frame of 210.
    skinImage->SetLayout(RectLayout::Stretch(14, 14, 14, 14));
    skinImage->SetCornerRadius(26);
    skinImage->SetRaycastTarget(false);
    // The shop cell's own drawing of the item; the flask only when the reward names none.
    skinIcon = skinImage->AddChild<ContentIcon>("skinIcon");
    skinIcon->SetLayout(RectLayout::Stretch(10, 10, 10, 10));
    // ShowCosmetic looks this glyph up by the name "icon"; under another name it would no longer
    // be switched off behind the picture.
    ui_build::AddGlyph(*skinImage, "icon", icon::kFlask, RectLayout::Stretch(), 100);
    skinBackgroundImage->SetActive(false);

    ItemParts second = AddItem(*panel, "item2", "2", 120);
    item2 = second.item;
    bottleImage2 = second.bottle;
    undoImage2 = second.undo;
    rewardText2 = second.label;
    rewardAmountText2 = second.amount;
    // Hidden until InitRewards finds a second reward.
    item2->SetActive(false);

    level_widgets::AddCoin(*panel, "coin",
                           RectLayout::Anchored({0.5f, 0.5f}, {-75, -235}, {80, 80}));
    rewardCoinText = AddInkText(*panel, "rewardCoinText",
                                RectLayout::Anchored({0.5f, 0.5f}, {110, -235}, {220, 90}), 64);
    // Left alignment keeps the number next to the coin whatever its length: the coin ends at x -35
    // and the text box starts at 0.
    rewardCoinText->SetAlignment(engine::HAlign::Left, engine::VAlign::Middle);

    // The advert button keeps its label and film in one child, so its looks are its own.
    rewardBtn = panel->AddChild<engine::Button>("rewardBtn");
    // This button and normalBtn are 390 wide around -205 and 205, which leaves 20 between them and
    // 60 to the panel's sides.
    rewardBtn->SetLayout(RectLayout::Anchored({0.5f, 0.5f}, {-205, kButtonsY}, {390, 150}));
    rewardBtn->SetColor(ui_style::kAdvert);
    rewardBtn->SetGradient(Color::Hex("#E08E00"), ui_style::kAdvert);
    rewardBtn->SetCornerRadius(ui_style::kButtonCorner);
    auto* content = rewardBtn->AddChild<engine::Widget>("content");
    content->SetLayout(RectLayout::Stretch());
    // The film spans 25 to 85 from the left edge, and the label's inset of 90 starts just past it.
    ui_build::AddGlyph(*content, "film", icon::kFilm,
                       RectLayout::Anchored({0, 0.5f}, {55, 0}, {60, 60}), 40);
    ui_build::AddTermText(*content, "label", "idt_DoubleReward", RectLayout::Stretch(90, 0, 20, 0),
                          ui_style::kButtonLabelSize - 6, Color::White());

    normalBtn = AddWideButton(*panel, "normalBtn", "idt_Get",
                              RectLayout::Anchored({0.5f, 0.5f}, {205, kButtonsY}, {390, 150}),
                              ui_style::kPrimary);
    normalMiddleBtn = AddWideButton(*panel, "normalMiddleBtn", "idt_Get",
                                    RectLayout::Anchored({0.5f, 0.5f}, {0, kButtonsY}, {500, 150}),
                                    ui_style::kPrimary);
    // The page starts with the pair of buttons showing; InitRewards swaps in this centred one when
    // there is nothing to double.
    normalMiddleBtn->SetActive(false);
}

}  // namespace decant
