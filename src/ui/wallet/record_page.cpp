/*
 * Shows the withdrawal record as a scrolling list and holds the game at normal speed meanwhile.
 * Rows are created hidden, once, and afterwards only shown, hidden or added to; ReadOldRecord
 * fills them from the held record. OnOpen and OnClose form a pair around the game speed, and each
 * change of visible rows during a fill ends in StackRows.
 */
#include "ui/wallet/record_page.h"

#include <algorithm>
#include <cmath>

#include "engine/sequence.h"
#include "engine/time.h"
#include "engine/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "flow/game_controller.h"
#include "record/time_controller.h"
#include "ui/audio_controller.h"
#include "ui/ui_controller.h"
#include "ui/wallet/record_content_field.h"
#include "ui/wallet/stacked_rows.h"

namespace decant {

namespace {

// With rows 120 high, three visible ones start at 10, 144 and 278, and the content becomes 408
// high.
constexpr float kRowGap = 14;
constexpr float kListPadding = 10;

}  // namespace

RecordPage::RecordPage() : UIBasePage(UIPageId::Record) {
    m_timers = AddChild("timedSteps");
    BuildLayout();
    closeBtn->onClick.AddListener([this] { Close(); });
}

void RecordPage::OnOpen() {
    // Only the first opening stores the speed. A second OnOpen before OnClose would otherwise
    // store the normal speed set by StartGame, and the player's own would be lost.
    if (!m_speedBeforeOpen)
        m_speedBeforeOpen = int(std::lround(engine::Time::timeScale()));
    TimeController::StartGame();
    UpdateItems();
    // The record holds nothing to show until a fill, so the page says so rather than stay blank.
    noInfo->SetActive(!AnyRowShown());
    // Dropping a pending step first makes a reopened page wait the full delay again, with one
    // callback rather than two.
    engine::TweenManager::Kill(Timers());
    engine::Sequence::Create()
        .SetTarget(Timers())
        .AppendInterval(kScrollRestoreDelay)
        .AppendCallback([this] {
            myScrollRect->SetVerticalNormalizedPosition(scrollPos);
            engine::TweenManager::Kill(Timers());
        });
}

void RecordPage::OnClose() {
    // A player on double speed who looks at the record mid-game goes on at double speed.
    if (m_speedBeforeOpen)
        TimeController::SpeedUpGame(*m_speedBeforeOpen);
    // Emptied so that the next opening reads the speed afresh.
    m_speedBeforeOpen.reset();
}

void RecordPage::UpdateItems() {
    InitializeRecord();
    myScrollRect->SetVerticalNormalizedPosition(1);
}

RecordContentField* RecordPage::AddRow() {
    auto* row = contentFieldFather->AddChild<RecordContentField>(
        std::to_string(recordContentFields.size()));
    row->SetLocalScale({1, 1});
    // A new row has no content yet, so it stays hidden until ReadOldRecord fills it.
    row->SetActive(false);
    recordContentFields.push_back(row);
    return row;
}

void RecordPage::InitializeRecord() {
    if (_hasInitialized)
        return;
    _hasInitialized = true;
    const size_t tiers = GameController::LevelDatabase().cashRules.size();
    for (size_t i = 0; i < tiers; ++i)
        AddRow();
    StackRows();
}

void RecordPage::ReadOldRecord() {
    // A fill may come before the page was ever opened, so the rows are made sure of here.
    InitializeRecord();
    const auto& entries = _withdrawRecord.data;
    if (_withdrawRecord.ec != 0 || entries.empty()) {
        noInfo->SetActive(true);
        return;
    }
    noInfo->SetActive(false);
    // Rows are added but not removed: with 5 rows and 8 entries three are added, and a later fill
    // with 2 entries hides the other six.
    while (recordContentFields.size() < entries.size())
        AddRow();
    for (size_t i = 0; i < recordContentFields.size(); ++i) {
        RecordContentField& row = *recordContentFields[i];
        row.SetActive(i < entries.size());
        if (i < entries.size())
            row.UpdateItem(entries[i].cash, entries[i].insertTime, entries[i].status);
    }
    // Must follow the loop, because stacking goes by which rows are active.
    StackRows();
}

void RecordPage::CloseRecordContentField() {
    noInfo->SetActive(false);
    for (RecordContentField* row : recordContentFields)
        row->SetActive(false);
}

void RecordPage::Close() {
    AudioController::PlaySound(AudioController::Sounds().Click);
    CloseRecordContentField();
    UIController::Close(UIPageId::Record);
    myScrollRect->SetVerticalNormalizedPosition(1);
}

bool RecordPage::AnyRowShown() const {
    // Asks for the row's own flag, so the answer doesn't depend on whether the page above it is
    // active.
    return std::any_of(recordContentFields.begin(), recordContentFields.end(),
                       [](const RecordContentField* row) { return row->activeSelf(); });
}

void RecordPage::StackRows() {
    wallet_rows::StackRows(recordContentFields, *contentFieldFather, RecordContentField::kHeight,
                           kListPadding, kRowGap);
}

}  // namespace decant
