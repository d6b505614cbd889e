// The main page's widgets: a top bar (coins, level, shop, settings), the two challenge buttons
// below it, and the row of round help buttons above the banner strip.
#include <algorithm>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/loc_text.h"
#include "ui/pages/dead_end_strip.h"
#include "ui/pages/guide_controller.h"
#include "ui/pages/hint_guide.h"
#include "ui/pages/main_page.h"
#include "ui/pages/main_page_widgets.h"
#include "ui/ui_build.h"
#include "ui/ui_style.h"

namespace decant {

namespace {

using engine::Color;
using engine::RectLayout;
using engine::Vec2;
using namespace level_widgets;

constexpr float kTopBarY = -110;  // from the top edge
// The challenge buttons, from the top edge, tucked under the top bar so their captions end above
// a lifted bottle or a closed cap of the upper row on a 9:16 phone.
constexpr float kModeButtonsY = -262;
constexpr float kModeButtonSize = 130;
constexpr Vec2 kModeCaption{0, -88};
constexpr float kModeButtonX = 150;  // from the side edges
// The help row's centre line: its captions end clear of the banner strip.
constexpr float kHelpRowY = engine::Canvas::kBannerHeight + 145;
constexpr float kHelpRowSpacing = 250;
constexpr float kHelpRowWidth = 1040;  // the reference canvas less a margin each side
constexpr float kHelpCaptionY = -112;
constexpr Vec2 kBadgeOffset{62, 62};
// Under the level number; wide enough for the longer languages' "very hard".
constexpr Vec2 kHardMarkSize{280, 58};

engine::Text* AddNumber(engine::Widget& parent, const char* name, const RectLayout& layout,
                        float size) {
    auto* number = parent.AddChild<engine::Text>(name, "0");
    number->SetLayout(layout);
    number->SetFontSize(size);
    number->SetColor(Color::White());
    number->SetShadow(ui_style::kTextShadow, 4);
    return number;
}

// A dark disc with a number: the stock of a help.
engine::Text* AddStockBadge(engine::Button& button, const char* badgeName, const char* textName) {
    auto* badge = AddBadge(button, badgeName, kBadgeOffset, kBadgeSize, kBadge);
    auto* count = badge->AddChild<engine::Text>(textName, "0");
    count->SetLayout(RectLayout::Stretch());
    count->SetFontSize(34);
    return count;
}

// A small disc with a glyph on a button (the lock of the extra bottle, the advert marks).
engine::Image* AddGlyphBadge(engine::Button& button, const char* name, uint32_t glyph, Vec2 offset,
                             Color color) {
    auto* badge = AddBadge(button, name, offset, kBadgeSize, color);
    ui_build::AddGlyph(*badge, "icon", glyph, RectLayout::Stretch(), 30);
    return badge;
}

engine::Widget* AddTitleGroup(engine::Widget& parent, const char* name) {
    auto* group = parent.AddChild<engine::Widget>(name);
    group->SetLayout(RectLayout::Anchored({0.5f, 1}, {0, -125}, {380, 170}));
    return group;
}

LocText* AddTitleCaption(engine::Widget& parent, const char* name, const char* term) {
    auto* caption = parent.AddChild<LocText>(name, term);
    caption->SetLayout(RectLayout::Anchored({0.5f, 1}, {0, -40}, {380, 48}));
    caption->SetFontSize(34);
    caption->SetColor(Color::White().WithAlpha(0.85f));
    caption->SetShadow(ui_style::kTextShadow, 3);
    return caption;
}

}  // namespace

void MainPage::BuildLayout() {
    m_timers = AddChild("timedSteps");
    // Under the HUD, over the board.
    guide = AddChild<GuideController>();
    hintGuide = AddChild<HintGuide>();

    // ----- top bar -----
    textCoin = AddCoinPill(*this, "coinPanel", "coinIcon", "textCoin").count;

    levelTitle = AddTitleGroup(*this, "levelTitle");
    AddTitleCaption(*levelTitle, "caption", "idt_Level");
    textLevel = AddNumber(*levelTitle, "textLevel",
                          RectLayout::Anchored({0.5f, 0}, {0, 50}, {380, 100}), 84);
    textLevel->SetText(" 1 ");
    hardMarkTag = levelTitle->AddChild<engine::Image>("hardMarkTag");
    hardMarkTag->SetLayout(
        RectLayout::Anchored({0.5f, 0}, {0, -kHardMarkSize.y / 2 + 6}, kHardMarkSize));
    hardMarkTag->SetCornerRadius(kHardMarkSize.y / 2);
    hardMarkTag->SetRaycastTarget(false);
    textHardMark = hardMarkTag->AddChild<LocText>("textHardMark", "idt_HardLevel");
    textHardMark->SetLayout(RectLayout::Stretch());
    textHardMark->SetFontSize(ui_style::kSmallSize);
    textHardMark->SetColor(Color::White());
    textHardMark->SetShadow(ui_style::kTextShadow, 2);
    hardMarkTag->SetActive(false);

    // The move counter of a challenge takes the level title's place; its number is child 0.
    challengeTitle = AddTitleGroup(*this, "challengeTitle");
    auto* stepsCount = AddNumber(*challengeTitle, "textChallengeStepsCount",
                                 RectLayout::Anchored({0.5f, 0}, {0, 50}, {380, 100}), 84);
    m_textChallengeStepsCount = stepsCount;
    challengeTitle->SetActive(false);
    textChallengeSteps = AddTitleCaption(*this, "textChallengeSteps", "idt_StepsLeft");
    // Where the level title's caption sits.
    textChallengeSteps->SetLayout(RectLayout::Anchored({0.5f, 1}, {0, -80}, {380, 48}));
    textChallengeSteps->SetActive(false);

    textChallengeTimeClock = AddNumber(*this, "textChallengeTimeClock",
                                       RectLayout::Anchored({0.5f, 1}, {0, -120}, {440, 110}), 72);
    textChallengeTimeClock->SetText("00:00:00");
    textChallengeTimeClock->SetActive(false);

    btnShop = AddRoundButton(*this, "btnShop", icon::kShoppingBag, {1, 1}, {-250, kTopBarY},
                             kMenuButtonSize, kMenuButton);
    btnSetting = AddRoundButton(*this, "btnSetting", icon::kGear, {1, 1}, {-95, kTopBarY},
                                kMenuButtonSize, kMenuButton);

    // ----- challenge buttons -----
    btnChallenge = AddRoundButton(*this, "btnChallenge", icon::kCalendar, {0, 1},
                                  {kModeButtonX, kModeButtonsY}, kModeButtonSize, kChallengeButton);
    textChallengeState =
        AddCaption(*btnChallenge, "textChallengeState", "idt_ChallengeLevel", kModeCaption, 300);
    textChallengeLockState =
        AddCaption(*btnChallenge, "textChallengeLockState", "idt_UnLockLevel", kModeCaption, 300);
    RedPoint = AddBadge(*btnChallenge, "RedPoint", {54, 54}, 40, kRedDot);
    RedPoint->SetActive(false);

    btnExitChallenge = AddRoundButton(*this, "btnExitChallenge", icon::kSignOut, {0, 1},
                                      {kModeButtonX, kModeButtonsY}, kModeButtonSize, kMenuButton);
    AddCaption(*btnExitChallenge, "caption", "idt_Exit", kModeCaption, 300);
    btnExitChallenge->SetActive(false);

    btnNormalChallenge =
        AddRoundButton(*this, "btnNormalChallenge", icon::kTrophy, {1, 1},
                       {-kModeButtonX, kModeButtonsY}, kModeButtonSize, kNormalChallengeButton);
    textNormalChallengeState = AddCaption(*btnNormalChallenge, "textNormalChallengeState",
                                          "idt_NormalChallenge", kModeCaption, 300);
    textNormalChallengeLockState = AddCaption(*btnNormalChallenge, "textNormalChallengeLockState",
                                              "idt_NCUnLockLevel", kModeCaption, 300);

    // Hidden on the first frame for good; the test button is a developer's, never shown.
    btnMoreGame = AddRoundButton(*this, "btnMoreGame", icon::kGamepad, {0, 1},
                                 {kModeButtonX, kModeButtonsY - 230}, kMenuButtonSize, kMenuButton);
    btnTest = AddRoundButton(*this, "btnTest", icon::kWrench, {1, 1},
                             {-kModeButtonX, kModeButtonsY - 230}, kMenuButtonSize, kMenuButton);
    btnTest->SetActive(false);

    // ----- help row -----
    auto helpButton = [this](const char* name, uint32_t glyph, Color color) {
        return AddRoundButton(*this, name, glyph, {0.5f, 0}, {0, kHelpRowY}, kHelpButtonSize,
                              color);
    };
    btnReset = helpButton("btnReset", icon::kRefresh, kHelpButton);
    AddCaption(*btnReset, "caption", "idt_Reset", {0, kHelpCaptionY}, 240);

    btnUndo = helpButton("btnUndo", icon::kUndo, kHelpButton);
    textUndoTimes = AddStockBadge(*btnUndo, "undoBadge", "textUndoTimes");
    AddCaption(*btnUndo, "caption", "idt_Undo", {0, kHelpCaptionY}, 240);

    btnExtraBottle = helpButton("btnExtraBottle", icon::kPlus, kHelpButton);
    AddGlyphBadge(*btnExtraBottle, "lockMarker", icon::kLock, {62, -62}, kBadge);
    textExtraBottle = AddStockBadge(*btnExtraBottle, "extraBottleBadge", "textExtraBottle");
    AddCaption(*btnExtraBottle, "caption", "idt_AddBottle", {0, kHelpCaptionY}, 240);

    // The hourglass marks the advert as not ready; the film marks the button as an advert.
    btnSkipLevel = helpButton("btnSkipLevel", icon::kForward, ui_style::kAdvert);
    AddGlyphBadge(*btnSkipLevel, "adMarker", icon::kHourglass, {62, -62}, kBadge);
    AddGlyphBadge(*btnSkipLevel, "filmMarker", icon::kFilm, kBadgeOffset, Color::Hex("#C77800"));
    AddCaption(*btnSkipLevel, "caption", "idt_Skip", {0, kHelpCaptionY}, 240);

    btnHint = helpButton("btnHint", icon::kLightbulb, kHelpButton);
    AddCaption(*btnHint, "caption", "idt_Hint", {0, kHelpCaptionY}, 240);

    // Above the help row, clear of its buttons.
    deadEndStrip = AddChild<DeadEndStrip>(*this, kHelpRowY + kHelpButtonSize / 2);

    ArrangeHelpRow();
}

void MainPage::ArrangeHelpRow() {
    std::vector<engine::Button*> shown;
    for (engine::Button* button : {btnReset, btnUndo, btnExtraBottle, btnHint, btnSkipLevel}) {
        if (button->activeSelf())
            shown.push_back(button);
    }
    if (shown.empty())
        return;
    // Five buttons at the usual spacing would run past a phone's edges: closer, with narrower
    // captions.
    const float spacing = shown.size() < 2
                              ? kHelpRowSpacing
                              : std::min(kHelpRowSpacing, (kHelpRowWidth - kHelpButtonSize) /
                                                              float(shown.size() - 1));
    const float first = -spacing * float(shown.size() - 1) / 2;
    for (size_t i = 0; i < shown.size(); ++i) {
        shown[i]->SetAnchoredPosition({first + spacing * float(i), kHelpRowY});
        if (auto* caption = shown[i]->FindAs<engine::Widget>("caption"))
            caption->SetSize({std::min(240.0f, spacing - 8), caption->size().y});
    }
}

}  // namespace decant
