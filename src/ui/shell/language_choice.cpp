/*
 * Lets the player pick the game's language through a row on the settings panel and a list that the
 * row opens. The constructor copies the language codes, builds the row and the list, then closes
 * the list. A pick goes through Choose to language_preference, and ShowCurrent then repaints the
 * row's name and the list's mark from what Loc reports. Update compares Loc's revision with the
 * one last drawn, so a change made elsewhere shows up too.
 */
#include "ui/shell/language_choice.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/audio_controller.h"
#include "ui/language_list.h"
#include "ui/language_preference.h"
#include "ui/loc.h"
#include "ui/loc_text.h"
#include "ui/shell/shell_style.h"
#include "ui/shell/shell_widgets.h"
#include "ui/ui_build.h"
#include "ui/ui_style.h"

namespace decant {

namespace {

using engine::Color;
using engine::RectLayout;
using engine::Vec2;

constexpr uint32_t kGlobe = 0xF0AC;
constexpr uint32_t kChevron = 0xF054;

// The list: two columns of names below the title, filling the panel's width.
constexpr int kColumns = 2;
// Two columns take 2 * 405 + 30 = 840 units, which leaves 40 on either side of the settings
// panel's 920.
constexpr Vec2 kOptionSize{405, 118};
constexpr Vec2 kOptionGap{30, 20};
constexpr float kOptionsTop = 250;  // below the panel's top edge
constexpr Color kChosen = Color::Hex("#E3F6E8");

}  // namespace

LanguageChoice::LanguageChoice(float rowY, Vec2 rowSize) : engine::Widget("language") {
    SetLayout(RectLayout::Stretch());
    // The codes keep the table's order, which BuildList also follows for its buttons, so one index
    // serves both m_codes and options.
    for (const LanguageInfo& language : Loc::Languages().Languages)
        m_codes.push_back(language.Code);
    BuildRow(rowY, rowSize);
    BuildList();
    // These two calls come last because they touch widgets made above: CloseList needs the list,
    // ShowCurrent the row's name and the options' check glyphs.
    CloseList();
    ShowCurrent();
}

void LanguageChoice::BuildRow(float rowY, Vec2 rowSize) {
    row = shell_widgets::AddPanelLinkButton(*this, "row", "idt_Language", kGlobe,
                                            RectLayout::Anchored({0.5f, 0.5f}, {0, rowY}, rowSize));
    // The label leaves the larger part to the language's name ("Português (Brasil)").
    constexpr float kNameFrom = 0.42f;
    auto* label = row->FindAs<engine::Text>("label");
    // In a 760 by 124 row the label runs from 124, past the icon, to 42 % of the width at 319.2,
    // where the name begins.
    label->SetLayout(RectLayout::Stretch(rowSize.y, 0, rowSize.x * (1 - kNameFrom), 0));
    label->SetAlignment(engine::HAlign::Left, engine::VAlign::Middle);
    currentName = row->AddChild<engine::Text>("current");
    // The right margin of 74.4 clears the chevron, whose box is 49.6 wide, centred 43.4 from the
    // row's edge, and so reaches 68.2 inwards.
    currentName->SetLayout(RectLayout::Stretch(rowSize.x * kNameFrom, 0, rowSize.y * 0.6f, 0));
    currentName->SetFontSize(ui_style::kBodySize);
    currentName->SetColor(shell_style::kSoundTile);
    currentName->SetAlignment(engine::HAlign::Right, engine::VAlign::Middle);
    ui_build::AddGlyph(*row, "chevron", kChevron,
                       RectLayout::Anchored({1, 0.5f}, {-rowSize.y * 0.35f, 0},
                                            {rowSize.y * 0.4f, rowSize.y * 0.4f}),
                       rowSize.y * 0.22f, shell_style::kQuietButton);
    row->onClick.AddListener([this] {
        AudioController::PlaySound(AudioController::Sounds().Click);
        OpenList();
    });
}

void LanguageChoice::BuildList() {
    // Over the whole panel, so the settings beneath take no taps while it is open.
    list = AddChild<engine::Image>("list");
    list->SetLayout(RectLayout::Stretch());
    list->SetColor(ui_style::kPanel);
    list->SetCornerRadius(ui_style::kPanelCorner);
    shell_widgets::AddPanelTitle(*list, "idt_Language");
    closeBtn = shell_widgets::AddRoundIconButton(
        *list, "closeBtn", shell_style::icon::kTimes,
        RectLayout::Anchored({1, 1}, {-90, -90}, {140, 140}), shell_style::kQuietButton);
    closeBtn->onClick.AddListener([this] {
        AudioController::PlaySound(AudioController::Sounds().Click);
        CloseList();
    });

    auto* grid = list->AddChild<engine::Widget>("options");
    grid->SetLayout(RectLayout::Stretch());
    const auto& languages = Loc::Languages().Languages;
    const float rowWidth = kColumns * kOptionSize.x + (kColumns - 1) * kOptionGap.x;
    for (size_t i = 0; i < languages.size(); ++i) {
        const int column = int(i) % kColumns, line = int(i) / kColumns;
        // Positions are option centres, measured from the middle of the grid's top edge. Entry 0
        // lies at (-217.5, -309), entry 1 at (217.5, -309), and entry 2 starts the next line at
        // (-217.5, -447).
        const Vec2 position{
            -rowWidth / 2 + kOptionSize.x / 2 + column * (kOptionSize.x + kOptionGap.x),
            -kOptionsTop - kOptionSize.y / 2 - line * (kOptionSize.y + kOptionGap.y)};
        auto* option = grid->AddChild<engine::Button>(std::to_string(i));
        option->SetLayout(RectLayout::Anchored({0.5f, 1}, position, kOptionSize));
        option->SetColor(shell_style::kLinkButton);
        option->SetCornerRadius(ui_style::kButtonCorner);
        // Each name in its own language, so a player finds theirs whatever the game speaks now.
        auto* name = option->AddChild<engine::Text>("label", languages[i].Name);
        name->SetLayout(RectLayout::Stretch(24, 0, kOptionSize.y * 0.5f, 0));
        name->SetFontSize(ui_style::kBodySize);
        name->SetColor(ui_style::kInk);
        name->SetAlignment(engine::HAlign::Left, engine::VAlign::Middle);
        ui_build::AddGlyph(*option, "check", shell_style::icon::kCheck,
                           RectLayout::Anchored({1, 0.5f}, {-kOptionSize.y * 0.35f, 0},
                                                {kOptionSize.y * 0.4f, kOptionSize.y * 0.4f}),
                           kOptionSize.y * 0.3f, ui_style::kPrimaryEdge);
        // The index is captured by value, as the loop variable is gone by the time of a tap.
        option->onClick.AddListener([this, i] {
            AudioController::PlaySound(AudioController::Sounds().Click);
            Choose(i);
        });
        options.push_back(option);
    }
}

bool LanguageChoice::listOpen() const {
    return list->activeSelf();
}

void LanguageChoice::OpenList() {
    ShowCurrent();
    list->SetActive(true);
}

void LanguageChoice::CloseList() {
    list->SetActive(false);
}

// An index past the end changes no language but still closes the list.
void LanguageChoice::Choose(size_t index) {
    if (index < m_codes.size())
        language_preference::Choose(m_codes[index]);
    ShowCurrent();
    CloseList();
}

void LanguageChoice::OnEnable() {
    engine::Widget::OnEnable();
    // The settings open on the panel, not on a list left open.
    CloseList();
    ShowCurrent();
}

void LanguageChoice::Update() {
    if (m_revision != Loc::Revision())
        ShowCurrent();
}

void LanguageChoice::ShowCurrent() {
    // Noting the revision here, in the one place that draws, keeps Update from repeating a refresh
    // that Choose, OpenList or OnEnable has already made.
    m_revision = Loc::Revision();
    const std::string& current = Loc::CurrentLanguage();
    currentName->SetText(Loc::CurrentLanguageInfo().Name);
    for (size_t i = 0; i < options.size(); ++i) {
        const bool chosen = m_codes[i] == current;
        options[i]->SetColor(chosen ? kChosen : shell_style::kLinkButton);
        options[i]->Find("check")->SetActive(chosen);
    }
}

}  // namespace decant
