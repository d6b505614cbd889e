/*
 * Builds a strip with a message and three round buttons, and shows it when the board is found
 * lost. The constructor creates every part and leaves the strip hidden; button clicks are handed
 * on to MainPage. Refresh then decides in order: whether the strip shows, which buttons are
 * active, where those buttons go, and where the strip itself goes. ArrangeButtons reads the active
 * flags, so they have to be set before it runs.
 */
#include "ui/pages/dead_end_strip.h"

#include <algorithm>
#include <vector>

#include "board/bottles_manager.h"
#include "engine/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "ui/icon_glyphs.h"
#include "ui/loc_text.h"
#include "ui/pages/main_page.h"
#include "ui/ui_build.h"
#include "ui/ui_style.h"

namespace decant {

namespace {

using engine::RectLayout;

constexpr engine::Color kStrip = engine::Color::Hex("#1E2638E6");
constexpr float kButtonSize = 88;
constexpr float kButtonStep = 118;   // centre to centre
constexpr float kButtonsRight = 70;  // the last button's centre from the right edge
constexpr float kMessageLeft = 40;
constexpr float kGap = 8;  // kept clear above the help row and below the bottles
constexpr engine::Color kWayBack = engine::Color::Hex("#4C7DF0");

engine::Button* AddStripButton(engine::Widget& strip, const char* name, uint32_t glyph,
                               engine::Color color) {
    auto* button = strip.AddChild<engine::Button>(name);
    button->SetLayout(RectLayout::Anchored({1, 0.5f}, {0, 0}, {kButtonSize, kButtonSize}));
    button->SetGradient(engine::Color{color.r * 0.8f, color.g * 0.8f, color.b * 0.8f, 1}, color);
    button->SetCornerRadius(kButtonSize / 2);
    ui_build::AddGlyph(*button, "icon", glyph, RectLayout::Stretch(), kButtonSize * 0.5f);
    return button;
}

}  // namespace

DeadEndStrip::DeadEndStrip(MainPage& page, float floor)
    : engine::Image("deadEndStrip"), m_page(page), m_floor(floor) {
    SetColor(kStrip);
    SetCornerRadius(kSize.y / 2);
    // The width is 1000 - 3 * 118 - 70 = 576, which keeps room for all three buttons even when
    // fewer are shown.
    message = ui_build::AddTermText(
        *this, "message", "idt_NoWayToFinish",
        RectLayout::Anchored({0, 0.5f}, {kMessageLeft, 0}, {kSize.x - 3 * kButtonStep - 70, 100},
                             {0, 0.5f}),
        ui_style::kBodySize - 2, engine::Color::White());
    message->SetWrap(true);
    message->SetAlignment(engine::HAlign::Left, engine::VAlign::Middle);
    undoBtn = AddStripButton(*this, "undoBtn", icon::kUndo, kWayBack);
    restartBtn = AddStripButton(*this, "restartBtn", icon::kRefresh, kWayBack);
    addBottleBtn = AddStripButton(*this, "addBottleBtn", icon::kPlus, ui_style::kPrimary);
    undoBtn->onClick.AddListener([this] { m_page.OnUndoClick(); });
    restartBtn->onClick.AddListener([this] { m_page.OnResetClick(); });
    addBottleBtn->onClick.AddListener([this] { m_page.OnExtraBottleClick(); });
    SetActive(false);
}

void DeadEndStrip::Refresh(bool hintSaysLost, bool warningOn) {
    const DeadEndReport verdict = BottlesManager::Instance().check().Verdict();
    const bool checkSaysLost = warningOn && verdict.verdict == BoardVerdict::Lost;
    const bool shown = checkSaysLost || hintSaysLost;
    if (shown != activeSelf())
        SetActive(shown);
    if (!shown)
        return;
    undoBtn->SetActive(BottlesManager::CanUndo());
    restartBtn->SetActive(m_page.btnReset->activeSelf());
    // Needs the check's own verdict, whatever the warning setting: when only the hint found the
    // board lost, nothing here tells that a bottle would help, and the button stays hidden.
    addBottleBtn->SetActive(verdict.verdict == BoardVerdict::Lost &&
                            verdict.withExtraBottle == BoardVerdict::Winnable &&
                            MainPage::ExtraBottleOffered());
    ArrangeButtons();
    Place();
}

void DeadEndStrip::ArrangeButtons() {
    std::vector<engine::Button*> shown;
    for (engine::Button* button : {undoBtn, restartBtn, addBottleBtn}) {
        if (button->activeSelf())
            shown.push_back(button);
    }
    // Right-aligned, the last at the same place whatever is shown.
    for (size_t i = 0; i < shown.size(); ++i) {
        // Distance of the button's centre from the right edge. Three buttons sit at 306, 188 and
        // 70, two at 188 and 70; the anchor is the right edge, so x is negative.
        const float fromRight = kButtonsRight + kButtonStep * float(shown.size() - 1 - i);
        shown[i]->SetAnchoredPosition({-fromRight, 0});
    }
}

void DeadEndStrip::Place() {
    // The lowest place allowed: 8 + 58 = 66 above m_floor, so the strip's lower edge clears the
    // help row by kGap. It also serves when there is no camera, canvas or bottle to measure.
    float centre = m_floor + kGap + kSize.y / 2;
    engine::Camera* camera = engine::Camera::main();
    engine::Canvas* surface = canvas();
    const auto& bottles = BottlesManager::bottleControllers();
    if (camera && surface && !bottles.empty()) {
        float lowest = bottles.front()->bottomLeftPivot()->position().y;
        for (const BottleController* bottle : bottles)
            lowest = std::min(lowest, bottle->bottomLeftPivot()->position().y);
        const engine::Vec2 fromBottom = camera->WorldToScreenPoint({camera->position().x, lowest});
        const engine::Vec2 screen{fromBottom.x, camera->screenSize().y - fromBottom.y};
        const float bottom = surface->ScreenToCanvas(screen).y;
        // With m_floor at 200, a lowest bottle at 400 gives the midpoint 300; one at 300 gives
        // 250, below the limit of 266, so 266 is used.
        centre = std::max(centre, (m_floor + bottom) / 2);
    }
    SetLayout(RectLayout::Anchored({0.5f, 0}, {0, centre}, kSize, {0.5f, 0.5f}));
}

}  // namespace decant
