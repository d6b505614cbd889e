#include "ui/placeholder_page.h"

#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "flow/game_controller.h"
#include "record/record_manager.h"
#include "ui/loc_text.h"
#include "ui/ui_build.h"
#include "ui/ui_controller.h"
#include "ui/ui_style.h"

namespace decant {

namespace {

using engine::RectLayout;

bool StaysOpenOverPlay(UIPageId id) {
    return id == UIPageId::Main || id == UIPageId::FlyCoin;
}

RectLayout BottomButton(float y) {
    return RectLayout::Anchored({0.5f, 0}, {0, y}, {520, 160});
}

}  // namespace

PlaceholderPage::PlaceholderPage(UIPageId id) : UIBasePage(id) {
    if (StaysOpenOverPlay(id))
        return;
    ui_build::AddScrim(*this);
    auto* panel = ui_build::AddPanel(*this, "panel", {840, 600});
    auto* title = panel->AddChild<engine::Text>("title", std::string(ToString(id)));
    title->SetLayout(RectLayout::Anchored({0.5f, 1}, {0, -140}, {760, 120}));
    title->SetFontSize(ui_style::kTitleSize);
    title->SetColor(ui_style::kInk);
    auto* close = ui_build::AddTermButton(*panel, "closeBtn", "idt_Close", BottomButton(120),
                                          ui_style::kPrimary);
    close->onClick.AddListener([id] { UIController::Close(id); });
}

void PlaceholderPage::OnOpen() {
    engine::Log::Info("UIController: " + std::string(ToString(pageId())) + " is a placeholder");
}

StartStandInPage::StartStandInPage() : UIBasePage(UIPageId::Start) {
    ui_build::AddScrim(*this);
    auto* title = ui_build::AddTermText(*this, "title", "idt_GameName",
                                        RectLayout::Anchored({0.5f, 0.5f}, {0, 360}, {1000, 200}),
                                        120, engine::Color::White());
    title->SetShadow(ui_style::kTextShadow, 6);
    auto* start = ui_build::AddTermButton(*this, "startBtn", "idt_Start", BottomButton(520),
                                          ui_style::kPrimary);
    start->onClick.AddListener([] {
        RecordData& record = RecordManager::RecordData();
        if (!record.PrivacyAgree) {
            record.PrivacyAgree = true;
            RecordManager::Instance().Save();
        }
        UIController::Close(UIPageId::Start);
        GameController::Instance().StartLevel(record.CurLevelIndex());
    });
}

}  // namespace decant
