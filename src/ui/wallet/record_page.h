#pragma once

#include <optional>
#include <vector>

#include "platform/withdraw_replies.h"
#include "ui/ui_base_page.h"

namespace engine {
class Button;
class ScrollView;
class Text;
}  // namespace engine

namespace decant {

class RecordContentField;

// The withdrawal record: past withdrawals with their amount, time and state. Nothing asks the
// service for them, so the record it holds stays empty and the page says there are none; the
// fill from a record (ReadOldRecord) is there for when one arrives.
class RecordPage : public UIBasePage {
public:
    static constexpr float kScrollRestoreDelay = 1;  // game seconds

    RecordPage();

    // Plays at normal speed while open; closing gives back the speed it found.
    void OnOpen() override;
    void OnClose() override;
    // Builds the rows (the first time) and puts the list at the top.
    void UpdateItems();
    // The first time only: one hidden row per cash tier.
    void InitializeRecord();
    // Shows the held record's entries, one row each (rows are added when there are more entries
    // than rows), or the no-record text when it holds none or failed.
    void ReadOldRecord();
    // Hides the no-record text and every row.
    void CloseRecordContentField();
    void Close();

    // ----- layout references -----
    engine::Button* closeBtn = nullptr;
    engine::Text* noInfo = nullptr;
    engine::Widget* contentFieldFather = nullptr;
    engine::ScrollView* myScrollRect = nullptr;

    // ----- state -----
    std::vector<RecordContentField*> recordContentFields;
    float scrollPos = 1;
    WithdrawRecord _withdrawRecord;  // empty: no flow fills it
    bool _hasInitialized = false;

private:
    void BuildLayout();
    RecordContentField* AddRow();
    // Places the visible rows from the top and sizes the list to them.
    void StackRows();
    bool AnyRowShown() const;
    engine::Node* Timers() const { return m_timers; }

    engine::Node* m_timers = nullptr;
    // The game speed when the page opened, until it closes.
    std::optional<int> m_speedBeforeOpen;
};

}  // namespace decant
