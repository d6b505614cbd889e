/*
 * Builds one day of the sign-in calendar and switches it between claimed, waiting and playable.
 * The constructor stacks a highlight, a background with the reward widgets, a check mark and a
 * clear button, then attaches a grey effect to each image and text of the background. Its order
 * matters, since the reward builders find the background by child position and the effects cover
 * just what exists when they are collected. ChallengePage writes the amounts and icons into the
 * widgets of the first six days and then calls one of the three state methods on each day.
 */
#include "ui/challenge/challenge_page_content_field.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/challenge/challenge_widgets.h"
#include "ui/challenge/ui_effect.h"
#include "ui/loc.h"
#include "ui/loc_text.h"
#include "ui/pages/main_page_widgets.h"
#include "ui/ui_style.h"

namespace decant {

namespace {

using engine::Color;
using engine::RectLayout;
using engine::Vec2;
using namespace challenge_widgets;

// Added on both sides, so a cell 200 wide gets a highlight 228 wide, seen as a rim of 14 around
// it.
constexpr float kHighlightMargin = 14;

// For shapes that are only looked at: they are left out of hit testing, so a press is not caught
// by them.
engine::Image* AddShape(engine::Widget& parent, const std::string& name, const RectLayout& layout,
                        Color color, float corner) {
    auto* image = parent.AddChild<engine::Image>(name);
    image->SetLayout(layout);
    image->SetColor(color);
    image->SetCornerRadius(corner);
    image->SetRaycastTarget(false);
    return image;
}

// The text is a placeholder until the calendar writes the real amount.
engine::Text* AddAmount(engine::Widget& parent, const std::string& name, const RectLayout& layout,
                        float size) {
    auto* text = AddInkText(parent, name, layout, size, "X1");
    text->SetColor(Color::Hex("#7A4A12"));
    return text;
}

}  // namespace

ChallengePageContentField::ChallengePageContentField(int day)
    : engine::Widget(std::to_string(day)), m_day(day) {
    // Days count from zero, so 6 is the seventh day, which gets the larger cell and the gift.
    const Vec2 size = day == 6 ? kBigSize : kSize;
    // Created first, which makes it child 0 and puts it behind the background. The background then
    // becomes child 1, the position the two builders rely on.
    availableImage = AddShape(
        *this, "availableImage",
        RectLayout::Anchored({0.5f, 0.5f}, {0, 0},
                             {size.x + 2 * kHighlightMargin, size.y + 2 * kHighlightMargin}),
        kHighlight, 40);
    availableImage->SetActive(false);
    auto* back = AddShape(*this, "bg", RectLayout::Stretch(), kCell, 30);
    AddShape(*back, "edge", RectLayout::Anchored({0.5f, 1}, {0, -40}, {size.x, 80}), kCellEdge, 30);
    dayText = AddInkText(*back, "dayText", RectLayout::Anchored({0.5f, 1}, {0, -40}, {size.x, 70}),
                         ui_style::kSmallSize + 4);
    dayText->SetColor(Color::Hex("#7A4A12"));
    if (day == 6)
        BuildBig();
    else
        BuildSmall();

    // Added to the cell and not to the background, so it keeps its colour when a claimed day turns
    // grey.
    check = AddIconDisc(*this, "check", icon::kCheck,
                        RectLayout::Anchored({1, 1}, {-40, -40}, {84, 84}), kClaimed);
    check->SetActive(false);
    // Over the whole day; it holds no action of its own, its state only mirrors the day's.
    btnGet = AddChild<engine::Button>("btnGet");
    btnGet->SetLayout(RectLayout::Stretch());
    btnGet->SetColor(Color::Clear());
    btnGet->SetInteractable(false);
    // Must follow the builders, because a graphic added later would get no effect. Starting at the
    // background leaves the highlight, the check mark and the button out of the greying.
    CollectEffects(*back);
    RefreshDayLabel();
}

void ChallengePageContentField::BuildSmall() {
    // Child 1 is the background made by the constructor. The static cast checks nothing, so
    // another child inserted before it would make this the wrong widget.
    auto* back = static_cast<engine::Widget*>(child(1));
    thingleReward = back->AddChild<engine::Widget>("thingleReward");
    thingleReward->SetLayout(RectLayout::Stretch());
    // The bottle and undo icons share one rectangle, because the calendar shows one and hides the
    // other.
    bottleImage =
        AddIconDisc(*thingleReward, "bottleImage", icon::kFlask,
                    RectLayout::Anchored({0.5f, 0.5f}, {-50, 20}, {100, 100}), kBottleIcon);
    undoImage = AddIconDisc(*thingleReward, "undoImage", icon::kUndo,
                            RectLayout::Anchored({0.5f, 0.5f}, {-50, 20}, {100, 100}), kUndoIcon);
    rewardText = AddAmount(*thingleReward, "rewardText",
                           RectLayout::Anchored({0.5f, 0.5f}, {60, 20}, {110, 70}), 48);

    // The view for two rewards, in columns centred on -65 and 65 with each amount under its icon.
    // It fills the same area as the single view, so one of them must be hidden.
    multipleRewards = back->AddChild<engine::Widget>("multipleRewards");
    multipleRewards->SetLayout(RectLayout::Stretch());
    bottleImage1 =
        AddIconDisc(*multipleRewards, "bottleImage1", icon::kFlask,
                    RectLayout::Anchored({0.5f, 0.5f}, {-65, 45}, {84, 84}), kBottleIcon);
    undoImage1 = AddIconDisc(*multipleRewards, "undoImage1", icon::kUndo,
                             RectLayout::Anchored({0.5f, 0.5f}, {-65, 45}, {84, 84}), kUndoIcon);
    rewardText1 = AddAmount(*multipleRewards, "rewardText1",
                            RectLayout::Anchored({0.5f, 0.5f}, {-65, -25}, {120, 50}), 38);
    bottleImage2 = AddIconDisc(*multipleRewards, "bottleImage2", icon::kFlask,
                               RectLayout::Anchored({0.5f, 0.5f}, {65, 45}, {84, 84}), kBottleIcon);
    undoImage2 = AddIconDisc(*multipleRewards, "undoImage2", icon::kUndo,
                             RectLayout::Anchored({0.5f, 0.5f}, {65, 45}, {84, 84}), kUndoIcon);
    rewardText2 = AddAmount(*multipleRewards, "rewardText2",
                            RectLayout::Anchored({0.5f, 0.5f}, {65, -25}, {120, 50}), 38);
    multipleRewards->SetActive(false);

    // Coins hang on the background instead of a reward view, so they stay visible whichever view
    // is shown, and also when both are hidden for lack of items.
    level_widgets::AddCoin(*back, "coin", RectLayout::Anchored({0.5f, 0}, {-55, 55}, {56, 56}));
    rewardCoinText = AddAmount(*back, "rewardCoinText",
                               RectLayout::Anchored({0.5f, 0}, {30, 55}, {130, 60}), 40);
}

// The seventh day's reward is fixed content: a big gift.
void ChallengePageContentField::BuildBig() {
    // The same lookup as in BuildSmall, with the same dependence on the constructor's order.
    auto* back = static_cast<engine::Widget*>(child(1));
    thingleReward = back->AddChild<engine::Widget>("thingleReward");
    thingleReward->SetLayout(RectLayout::Stretch());
    AddIconDisc(*thingleReward, "gift", icon::kGift,
                RectLayout::Anchored({0.5f, 0.5f}, {-250, -30}, {130, 130}), Color::Hex("#FF5A7A"));
    // The label is given a term and not a finished text, unlike the day label, which
    // RefreshDayLabel writes anew.
    auto* label = thingleReward->AddChild<LocText>("giftText", "idt_BigReward");
    label->SetLayout(RectLayout::Anchored({0.5f, 0.5f}, {90, -30}, {520, 90}));
    label->SetFontSize(48);
    label->SetColor(Color::Hex("#7A4A12"));
    // The parts the other days fill from data exist here too, unused and hidden.
    multipleRewards = back->AddChild<engine::Widget>("multipleRewards");
    multipleRewards->SetActive(false);
    // Fills each pointer with a real widget, so code that touches these fields finds no null on
    // the seventh day. Their parent is inactive, which keeps them out of sight.
    for (engine::Image** image :
         {&bottleImage, &undoImage, &bottleImage1, &undoImage1, &bottleImage2, &undoImage2}) {
        *image = multipleRewards->AddChild<engine::Image>("unused");
    }
    for (engine::Text** text : {&rewardText, &rewardText1, &rewardText2, &rewardCoinText})
        *text = multipleRewards->AddChild<engine::Text>("unused");
}

void ChallengePageContentField::CollectEffects(engine::Node& root) {
    // Gathered first: attaching an effect adds a child to the node it greys.
    std::vector<engine::Node*> graphics;
    // An explicit stack walks the whole subtree, root included. The order of the visit does not
    // matter, since each graphic gets the same effect.
    std::vector<engine::Node*> pending{&root};
    while (!pending.empty()) {
        engine::Node* node = pending.back();
        pending.pop_back();
        // Plain widgets are not drawn, so they are merely passed through to reach their children.
        if (dynamic_cast<engine::Image*>(node) || dynamic_cast<engine::Text*>(node))
            graphics.push_back(node);
        for (const auto& child : node->children())
            pending.push_back(child.get());
    }
    for (engine::Node* graphic : graphics)
        uiEffects.push_back(UIEffect::AttachTo(*graphic));
}

void ChallengePageContentField::RefreshDayLabel() {
    // Shown from one, so day 0 reads as day 1. The text is fixed when written, so this has to be
    // called again after a change of language.
    dayText->SetText(Loc::GetModelText("idt_Day", m_day + 1));
}

// One value for the whole day: 1 greys its graphics and 0 gives them their own colours back.
void ChallengePageContentField::SetEffectFactor(float factor) {
    for (UIEffect* effect : uiEffects)
        effect->SetEffectFactor(factor);
}

// Like the other two state methods, it sets the effect, check mark, button and highlight each
// time, so a day can go from one state to another without a reset in between.
void ChallengePageContentField::RewardGetStatus() {
    SetEffectFactor(1);
    check->SetActive(true);
    btnGet->SetInteractable(false);
    availableImage->SetActive(false);
}

void ChallengePageContentField::DefaultStatus() {
    SetEffectFactor(0);
    btnGet->SetInteractable(false);
    check->SetActive(false);
    availableImage->SetActive(false);
}

// The one state with the highlight on and the button interactable. The challenge itself is started
// by the calendar's own button.
void ChallengePageContentField::NowAvailable() {
    SetEffectFactor(0);
    btnGet->SetInteractable(true);
    check->SetActive(false);
    availableImage->SetActive(true);
}

}  // namespace decant
