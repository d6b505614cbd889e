#include "ui/pages/dead_end_strip.h"

#include <vector>

#include "board/bottles_manager.h"
#include "engine/ui/button.h"
#include "ui/loc_text.h"
#include "ui/pages/main_page.h"
#include "ui/ui_build.h"
#include "ui/ui_style.h"

namespace decant {

namespace {

using engine::RectLayout;

constexpr engine::Color kStrip = engine::Color::Hex("#1E2638E6");
constexpr engine::Vec2 kButtonSize{270, 92};
constexpr float kButtonGap = 30;
constexpr float kButtonsY = 58;  // from the bottom edge
constexpr engine::Color kWayBack = engine::Color::Hex("#4C7DF0");

engine::Button* AddStripButton(engine::Widget& strip, const char* name, const char* term,
                               engine::Color color) {
    auto* button = ui_build::AddTermButton(
        strip, name, term, RectLayout::Anchored({0.5f, 0}, {0, kButtonsY}, kButtonSize), color);
    button->SetCornerRadius(kButtonSize.y / 2);
    return button;
}

}  // namespace

DeadEndStrip::DeadEndStrip(MainPage& page) : engine::Image("deadEndStrip"), m_page(page) {
    SetColor(kStrip);
    SetCornerRadius(ui_style::kPanelCorner);
    message = ui_build::AddTermText(*this, "message", "idt_NoWayToFinish",
                                    RectLayout::Anchored({0.5f, 1}, {0, -50}, {kSize.x - 60, 70}),
                                    ui_style::kBodySize, engine::Color::White());
    undoBtn = AddStripButton(*this, "undoBtn", "idt_Undo", kWayBack);
    restartBtn = AddStripButton(*this, "restartBtn", "idt_Reset", kWayBack);
    addBottleBtn = AddStripButton(*this, "addBottleBtn", "idt_AddBottle", ui_style::kPrimary);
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
    addBottleBtn->SetActive(verdict.verdict == BoardVerdict::Lost &&
                            verdict.withExtraBottle == BoardVerdict::Winnable &&
                            MainPage::ExtraBottleOffered());
    ArrangeButtons();
}

void DeadEndStrip::ArrangeButtons() {
    std::vector<engine::Button*> shown;
    for (engine::Button* button : {undoBtn, restartBtn, addBottleBtn}) {
        if (button->activeSelf())
            shown.push_back(button);
    }
    const float step = kButtonSize.x + kButtonGap;
    const float first = -step * float(shown.size() - 1) / 2;
    for (size_t i = 0; i < shown.size(); ++i)
        shown[i]->SetAnchoredPosition({first + step * float(i), kButtonsY});
}

}  // namespace decant
