/*
 * Runs the result page of a won level: it rolls the coin reward, shows the tier progress, pays the
 * coins and starts the next level. OnOpen resets the state of the opening and restarts the
 * prebuilt sequence that brings the buttons on. A press on next goes through NextLevel, the coin
 * flight, OnFlyOver and, after a delay, Close. CreditWin can pay and advance the record at any
 * point before that, so m_coinsPaid and m_levelAdvanced are shared by both routes and keep each
 * step to once per opening.
 */
#include "ui/pages/settle_page.h"
#include "board/game_events.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/messenger.h"
#include "engine/random.h"
#include "engine/tween.h"
#include "engine/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "flow/game_controller.h"
#include "platform/ads/ads_define.h"
#include "platform/ads/ads_manager.h"
#include "platform/analytics/analytics_manager.h"
#include "record/record_manager.h"
#include "ui/audio_controller.h"
#include "ui/loc.h"
#include "ui/loc_text.h"
#include "ui/pages/fly_coin_page.h"
#include "ui/ui_controller.h"
#include "ui/wallet/tier_ladder.h"

namespace decant {

namespace {

constexpr float kScaleInSeconds = 0.3f;
constexpr float kPauseSeconds = 0.2f;
// The last step of the opening, at whose end the buttons come on (2 s after the opening).
constexpr float kButtonsDelaySeconds = 1.5f;
// The step tweens timeCount to this value just to fill 1.5 s of the sequence; the number reached
// drives nothing else here.
constexpr float kTimeCountEnd = 0.1f;
constexpr float kProgressFillSeconds = 0.6f;

// The progress towards the current cash tier, 0 to 1; 1 means it is reached.
float CurrentTierProgress(const RecordData& record) {
    const auto& tiers = GameController::LevelDatabase().cashRules;
    // An empty list has to leave first: last would be -1, and std::clamp needs its lower bound not
    // to exceed the upper one.
    if (tiers.empty()) {
        engine::Log::Error("SettlePage: the database holds no cash tier");
        return 0;
    }
    const int last = int(tiers.size()) - 1;
    // With five tiers, a stored index of 7 is shown as tier 4 and -1 as tier 0. The record itself
    // is not corrected.
    const int i = std::clamp(record.nowWalletContentIndex, 0, last);
    if (i != record.nowWalletContentIndex) {
        engine::Log::Warning("SettlePage: nowWalletContentIndex " +
                             std::to_string(record.nowWalletContentIndex) +
                             " is not a tier; showing tier " + std::to_string(i));
    }
    return TierProgress(tiers, i, record.totalADNum);
}

}  // namespace

SettlePage::SettlePage() : UIBasePage(UIPageId::Settle) {
    // Delayed steps get a node of their own, so Close can kill them together without touching the
    // opening sequence, whose target is the page.
    m_timers = AddChild("timedSteps");
    BuildLayout();
    nextLevelBtn->onClick.AddListener([this] { NextLevel(); });
    _canvasGroup = this;
    _trans->SetLocalScale({0, 0});
    _canvasGroup->SetAlpha(0);
    BuildOpenSequence();
}

void SettlePage::BuildOpenSequence() {
    _openSequence = engine::Sequence::Create().SetTarget(this).SetAutoKill(false).SetUpdate(true);
    _openSequence.Pause();
    _openSequence.AppendCallback([this] { _canvasGroup->SetAlpha(1); })
        .Append(engine::Tween::ScaleTo(_trans, 1.0f, kScaleInSeconds))
        .AppendInterval(kPauseSeconds)
        .Append(engine::Tween::To([this] { return timeCount; }, [this](float v) { timeCount = v; },
                                  kTimeCountEnd, kButtonsDelaySeconds)
                    .SetTarget(this))
        .AppendCallback([this] {
            nextLevelBtn->SetActive(true);
            // Both buttons stay hidden until this point, and the tier button appears only if the
            // build has adverts.
            accelerateBtn->SetActive(AdsManager::HasAdverts());
        });
}

void SettlePage::OnOpen() {
    // Both flags must be cleared before anything can pay, or this win would count as already
    // credited.
    m_coinsPaid = false;
    m_levelAdvanced = false;
    nextLevelBtn->SetActive(false);
    accelerateBtn->SetInteractable(true);
    accelerateBtn->SetActive(false);
    aMask->SetActive(false);
    _openSequence.Restart();

    RecordData& record = Record();
    // The upper bound is passed as 61 so that a reward of 60 can come up too.
    randomCoin = engine::Random::Range(kMinCoins, kMaxCoins + 1);
    coinAmountText->SetText(Loc::CountText(randomCoin));
    coinText->SetText(Loc::CountText(record.CoinCount()));

    GameController& flow = GameController::Instance();
    if (GameController::CurLevelIndex() == 0)
        record.totalADNum += 1;
    // Collects the first normal challenge's reward once. Clearing the flag and marking reward 0
    // both make this condition fail next time, and the save keeps the mark and the raised advert
    // total together.
    if (GameController::enterNormalChallengeLevel() &&
        GameController::CurNormalChallengeLevelIndex() == 0 && !record.IsRewardGot(0)) {
        GameController::SetEnterNormalChallengeLevel(false);
        record.GetReward(0);
        record.totalADNum += 1;
        SaveRecord();
    }
    // Has to follow the additions to totalADNum above, as the progress is worked out from that
    // total.
    RefreshSlider();
    // Index 2 is the third level. The flag is off after a taken envelope, so that opening gets no
    // interstitial.
    if (flow.showInsertAD() && GameController::CurLevelIndex() >= kInterstitialIndex) {
        engine::Sequence::Create()
            .SetTarget(Timers())
            .AppendInterval(kInterstitialDelay)
            .AppendCallback([] { AdsManager::ShowInterstitial(AdsDefine::Level_Finished); });
    }
    engine::Messenger::Broadcast(events::OnWalletUpdate);
    engine::Log::Info("nowWalletContentIndex " + std::to_string(record.nowWalletContentIndex));
}

void SettlePage::RefreshSlider() {
    RecordData& record = Record();
    const float progress = CurrentTierProgress(record);
    GameController::Instance().SetSliderAimValue(progress);
    progressFill->SetFillAmount(progress);
    // The button changes role with the progress, and this method can run again on the same page.
    // Old listeners go first, or one press would fire several handlers.
    accelerateBtn->onClick.RemoveAllListeners();
    ShowTierButtonAs(progress >= 1);
    if (progress >= 1) {
        SaveRecord();
        accelerateText->SetTerm("idt_Withdrawal");
        accelerateBtn->onClick.AddListener([this] { OnWithdrawClick(); });
        accelerateBtn->SetInteractable(true);
    } else {
        accelerateText->SetTerm("Accelerate");
        accelerateBtn->onClick.AddListener([this] { OnAccelerateClick(); });
    }
    // The cash tiers are paid for by adverts: a build without them shows neither the progress
    // nor (see BuildOpenSequence) the button that would watch one or open the wallet.
    for (const char* part : {"content/panel/progressCaption", "content/panel/progressBar"}) {
        if (engine::Node* node = Find(part))
            node->SetActive(AdsManager::HasAdverts());
    }
    FitPanelToCashTier(AdsManager::HasAdverts());
}

void SettlePage::OnAccelerateClick() {
    AudioController::PlayClick();
    // The reward belongs to the player even if the page has gone by the time the advert ends: the
    // flow flag, the count and the save do not need the page, and only the visible part goes
    // through the handle. The button is then switched off until the next opening.
    const engine::Node::Handle page = handle();
    AdsManager::ShowRewardVideo(AdsDefine::Double_Bonus_LevelEnd, [page] {
        GameController::Instance().SetGetRedEnvelope(true);
        Record().totalADNum += 1;
        SaveRecord();
        if (auto* settle = page.GetAs<SettlePage>()) {
            settle->accelerateBtn->SetInteractable(false);
            settle->ShowEarnedProgress();
        }
        GameController::UploadPlayerDataToServer();
    });
}

void SettlePage::ShowEarnedProgress() {
    // The advert's share of the tier fills in, so the player sees what it bought.
    engine::Image* fill = progressFill;
    // Starts from the fill on screen, so the bar grows from what the player last saw. The target
    // is capped at a full bar.
    engine::Tween::To([fill] { return fill->fillAmount(); },
                      [fill](float amount) { fill->SetFillAmount(amount); },
                      std::min(1.0f, CurrentTierProgress(Record())), kProgressFillSeconds)
        .SetEase(engine::Ease::OutCubic)
        .SetTarget(fill)
        .SetUpdate(true);
}

void SettlePage::OnWithdrawClick() {
    AudioController::PlayClick();
    UIController::Open(UIPageId::Wallet);
}

// Starts the coin flight, then credits the coins at once instead of waiting for them to land. The
// cover goes up first, so a second press cannot start another flight.
void SettlePage::NextLevel() {
    GameController& flow = GameController::Instance();
    AnalyticsManager::OnLevelFinish(std::to_string(GameController::CurLevelIndex() + 1), "",
                                    float(flow.itemUseCount()));
    aMask->SetActive(true);
    // The count the flight starts from. With 500 coins and a reward of 55 it is 500 - 0; if
    // CreditWin has already paid, the record holds 555 and 555 - 55 gives 500 again.
    const int coinsBefore = Record().CoinCount() - (m_coinsPaid ? randomCoin : 0);
    if (FlyCoinPage* flyCoins = FlyCoinPage::Instance()) {
        flyCoins->Fly(
            nextLevelBtn->position(), randomCoin, [this] { OnFlyOver(); }, coinsBefore);
    } else {
        // Without the flying coins the level still moves on, once the coins are credited.
        engine::Log::Error("SettlePage: no flying-coin page; skipping the coin flight");
        // Queued instead of called directly, because OnFlyOver reads the coin count that PayCoins
        // below has yet to raise.
        engine::Sequence::Create().SetTarget(Timers()).AppendCallback([this] { OnFlyOver(); });
    }
    PayCoins();
}

void SettlePage::PayCoins() {
    if (m_coinsPaid)
        return;
    m_coinsPaid = true;
    RecordData& record = Record();
    record.SetCoinCount(record.CoinCount() + randomCoin);
}

// Each half has its own guard: during the coin flight the coins are already paid, and then only
// the record moves on.
void SettlePage::CreditWin() {
    PayCoins();
    if (!m_levelAdvanced) {
        m_levelAdvanced = true;
        GameController::AdvanceRecordToNextLevel();
    }
}

// Shows the final count from the record and leaves it readable for kCloseDelay before the page
// closes.
void SettlePage::OnFlyOver() {
    coinText->SetText(Loc::CountText(Record().CoinCount()));
    engine::Sequence::Create()
        .SetTarget(Timers())
        .AppendInterval(kCloseDelay)
        .AppendCallback([this] { Close(); });
}

void SettlePage::Close() {
    accelerateBtn->onClick.RemoveAllListeners();
    currentProgress = 0;
    GameController& flow = GameController::Instance();
    flow.SetIsWithdraw(false);
    aMask->SetActive(true);
    // After CreditWin the record already points to the next level, so that level is started as
    // stored; moving on again would skip one.
    if (m_levelAdvanced) {
        flow.StartLevel(Record().CurLevelIndex());
    } else {
        GameController::NextLevel(true);
    }
    flow.SetGetRedEnvelope(false);
    // Drops steps still waiting, such as an interstitial that would otherwise appear over the next
    // level.
    engine::TweenManager::Kill(Timers());
    // Undoes the envelope's suppression, which covers a single settle page.
    flow.SetShowInsertAD(true);
    if (flow.sliderAimValue() >= 1)
        flow.SetSliderAimValue(0);
    UIController::Close(UIPageId::Settle);
}

}  // namespace decant
