/*
 * Shows the cash pool and the ladder of tiers, and keeps the record's current tier up to date.
 * RefreshWalletContentField is the centre: it builds the rows on first use, reads the ladder from
 * the advert total and the taken flags, applies each state to its row and restacks the list. It
 * runs from OnOpen and from the OnWalletUpdate event, so it can't assume that the page is open.
 * The timed advert step belongs to a node of its own and can be cancelled apart from the page's
 * other tweens.
 */
#include "ui/wallet/wallet_page.h"

#include <algorithm>

#include "board/game_events.h"
#include "engine/log.h"
#include "engine/sequence.h"
#include "engine/tween.h"
#include "engine/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "flow/game_controller.h"
#include "platform/ads/ads_define.h"
#include "platform/ads/ads_manager.h"
#include "record/record_manager.h"
#include "ui/audio_controller.h"
#include "ui/loc.h"
#include "ui/ui_controller.h"
#include "ui/wallet/stacked_rows.h"
#include "ui/wallet/tier_ladder.h"
#include "ui/wallet/wallet_content_field.h"

namespace decant {

namespace {

// With rows 190 high, visible ones start at 10, 220, 430 and so on. If the second of three is
// taken, the third moves up to 220 and the content is 420 high.
constexpr float kRowGap = 20;
constexpr float kListPadding = 10;

void ShowRow(WalletContentField& row, float progress, bool available) {
    row.SetActive(true);
    row.persentageSlider->SetValue(progress);
    // The percentage is read back from the slider, so the text agrees with the bar even if the
    // slider adjusts the value it was given.
    row.persentageText->SetText(PercentText(row.persentageSlider->value()));
    if (engine::Node* marker = row.availableMarker())
        marker->SetActive(available);
}

}  // namespace

WalletPage::WalletPage() : UIBasePage(UIPageId::Wallet) {
    m_timers = AddChild("timedSteps");
    // Has to come before the lines below: the buttons and trans are null until the layout is
    // built.
    BuildLayout();
    closeBtn->onClick.AddListener([this] { Close(); });
    recordText->onClick.AddListener([] {
        AudioController::PlayClick();
        UIController::Open(UIPageId::Record);
    });
    infoBtn->onClick.AddListener([this] { InfoTextMove(); });
    canvasGroup = this;
    // The page starts out shrunk to nothing and transparent, so it can't be seen before its
    // opening animation.
    trans->SetLocalScale({0, 0});
    canvasGroup->SetAlpha(0);
    m_walletListener = engine::Messenger::AddListener(events::OnWalletUpdate,
                                                      [this] { RefreshWalletContentField(); });
}

WalletPage::~WalletPage() {
    // The listener captures this page, so it must not outlive it.
    engine::Messenger::RemoveListener(events::OnWalletUpdate, m_walletListener);
}

void WalletPage::OnOpen() {
    AnimateOpen(trans);
    RefreshWalletContentField();
    // One advert per opening, even when the page is opened again before it came.
    engine::TweenManager::Kill(Timers());
    // Below level index 2 nothing is scheduled, neither the advert nor the scroll reset that goes
    // with it.
    if (GameController::CurLevelIndex() >= kInterstitialIndex) {
        engine::Sequence::Create()
            .SetTarget(Timers())
            .AppendInterval(kInterstitialDelay)
            .AppendCallback([this] {
                AdsManager::ShowInterstitial(AdsDefine::In_Level);
                myScrollRect->SetVerticalNormalizedPosition(scrollPos);
                engine::TweenManager::Kill(Timers());
            });
    }
}

void WalletPage::Close() {
    AudioController::PlayClick();
    myScrollRect->SetVerticalNormalizedPosition(scrollPos);
    AnimateClose(trans);
}

void WalletPage::BuildRows() {
    const auto& tiers = GameController::LevelDatabase().cashRules;
    walletContentFields.reserve(tiers.size());
    for (size_t i = 0; i < tiers.size(); ++i) {
        auto* row = contentFieldFather->AddChild<WalletContentField>(std::to_string(i));
        row->SetLocalScale({1, 1});
        // A copy for the handler to capture by value, so each button keeps its own tier number
        // after the loop has moved on.
        const int index = int(i);
        row->getCashBtn->onClick.AddListener([this, index] { OnSelectContentField(index); });
        row->getCashBtn->onClick.AddListener([row] { row->GetCash(); });
        walletContentFields.push_back(row);
    }
    hasInitialized = true;
}

void WalletPage::StackRows() {
    wallet_rows::StackRows(walletContentFields, *contentFieldFather, WalletContentField::kHeight,
                           kListPadding, kRowGap);
}

void WalletPage::RefreshWalletContentField() {
    const auto& tiers = GameController::LevelDatabase().cashRules;
    // The event can arrive before the first opening, so the rows are built by whichever refresh
    // comes first.
    if (!hasInitialized)
        BuildRows();
    RecordData& record = RecordManager::RecordData();
    cashPoolText->SetText(AmountText(record.CashPool()) + Loc::Term("idt_RMB"));
    isNowSlider = false;

    const TierLadder ladder = ReadTierLadder(tiers, record.totalADNum, record.GetRMB);
    // The rows are built once, while the tiers are read anew at each refresh; the smaller count
    // keeps both indexes in range.
    const size_t count = std::min(walletContentFields.size(), tiers.size());
    for (size_t i = 0; i < count; ++i) {
        WalletContentField& row = *walletContentFields[i];
        // Set at every refresh, so the currency suffix follows a change of language.
        row.rmbText->SetText(TierCashText(tiers[i].cash) + Loc::Term("idt_RMB"));
        // Cleared before the ladder is consulted, so even the row at which the loop stops loses
        // its marker. ShowRow turns it on again for a reached tier.
        if (engine::Node* marker = row.availableMarker())
            marker->SetActive(false);
        // Happens when a reached tier has no taken flag: with three tiers reached and two flags in
        // GetRMB, the ladder has two rows and the loop stops at i = 2.
        if (i >= ladder.rows.size()) {
            // The rows from here on keep what the last refresh showed.
            engine::Log::Error("WithdrawFailed GetRMB i error" + std::to_string(i));
            break;
        }
        const TierRow& tier = ladder.rows[i];
        switch (tier.state) {
            case TierRow::State::Current:
                isNowSlider = true;
                ShowRow(row, tier.progress, false);
                break;
            case TierRow::State::Ahead:
                ShowRow(row, 0, false);
                break;
            case TierRow::State::Reached:
                ShowRow(row, 1, true);
                break;
            case TierRow::State::Taken:
                // The bar and percentage needn't be set on a hidden row; StackRows passes over it.
                row.SetActive(false);
                break;
        }
    }
    // With every tier reached the current tier stays as it was.
    if (ladder.current && record.nowWalletContentIndex != *ladder.current) {
        // Stored and saved only on a change, so repeated refreshes with the same current tier
        // cause no save.
        record.nowWalletContentIndex = *ladder.current;
        RecordManager::Instance().Save();
    }
    StackRows();
}

void WalletPage::OnSelectContentField(int index) {
    engine::Log::Info("walletpage OnSelectContentField index" + std::to_string(index));
}

void WalletPage::InfoTextMove() {
    infoTransform->SetActive(true);
    // The tween ends later, when the node may be gone. The handle then yields null and the
    // callback does nothing, where a captured pointer would dangle.
    const engine::Node::Handle info = infoTransform->handle();
    engine::Tween::LocalMoveBy(infoTransform, {0, kInfoRise, 0}, kInfoRiseSeconds)
        .SetUpdate(true)
        .OnComplete([info] {
            if (engine::Node* node = info.Get()) {
                // The move was relative, so the same 64 units are taken off again before the text
                // is hidden.
                node->SetLocalPosition(node->localPosition() - engine::Vec3{0, kInfoRise, 0});
                node->SetActive(false);
            }
        });
}

}  // namespace decant
