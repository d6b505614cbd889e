/*
 * Runs one red envelope offer from its opening animation to the handover to the settle page.
 * OnOpen rolls the amount and decides whether the offer is free; the two buttons then lead to
 * GetReward or NextLevel, and both end in Close. The choice is left in GameController as the
 * envelope flag, the amount and the interstitial flag, which the settle page acts on later. One
 * sequence is built in the constructor and restarted at each opening, and aMask blocks taps until
 * it has finished.
 */
#include "ui/pages/red_envelope_page.h"

#include "board/game_events.h"
#include "engine/float_chars.h"
#include "engine/messenger.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "flow/game_controller.h"
#include "platform/ads/ads_define.h"
#include "platform/ads/ads_manager.h"
#include "record/record_manager.h"
#include "ui/audio_controller.h"
#include "ui/language_list.h"
#include "ui/loc.h"
#include "ui/ui_controller.h"

namespace decant {

namespace {

constexpr float kEnvelopeSeconds = 0.3f;
constexpr float kTakeButtonSeconds = 0.2f;
constexpr float kDeclineSeconds = 0.2f;
constexpr float kShortPause = 0.2f;
constexpr float kDeclinePause = 0.5f;

}  // namespace

RedEnvelopePage::RedEnvelopePage() : UIBasePage(UIPageId::RedEnvelope) {
    BuildLayout();
    nextLevelBtn->onClick.AddListener([this] { NextLevel(); });
    getRewardBtn->onClick.AddListener([this] { GetReward(); });
    canvasGroup = this;
    trans->SetLocalScale({0, 0});
    canvasGroup->SetAlpha(0);
    redEnvelopeRect->SetLocalScale({0, 0});
    getRewardBtn->SetLocalScale({0, 0});
    nextLevelBtn->SetLocalScale({0, 0});
    BuildOpenSequence();
}

void RedEnvelopePage::BuildOpenSequence() {
    // Without auto-kill off, the sequence would be gone after its first run and OnOpen could not
    // restart it.
    openSequence = engine::Sequence::Create().SetTarget(this).SetAutoKill(false).SetUpdate(true);
    openSequence.Pause();
    openSequence
        .Append(engine::Tween::To([this] { return alpha(); }, [this](float a) { SetAlpha(a); },
                                  1.0f, kFadeInSeconds)
                    .SetTarget(this))
        .Append(engine::Tween::ScaleTo(trans, 1.0f, kScaleSeconds))
        .AppendInterval(kShortPause)
        .Append(engine::Tween::ScaleTo(redEnvelopeRect, 1.0f, kEnvelopeSeconds)
                    .SetEase(engine::Ease::OutBounce))
        .AppendInterval(kShortPause)
        .Append(engine::Tween::ScaleTo(getRewardBtn, 1.0f, kTakeButtonSeconds))
        .AppendInterval(kDeclinePause)
        .Append(engine::Tween::ScaleTo(nextLevelBtn, kDeclineScale, kDeclineSeconds))
        .OnComplete([this] { OnOpenSequenceDone(); });
}

// Starts the take button's endless pulse between 1 and kPulseScale. The previous pulse is killed
// first and the scale set back to 1, so that two tweens never drive the same button. Lifting aMask
// comes last and lets taps through.
void RedEnvelopePage::OnOpenSequenceDone() {
    rewardBtn.Kill();
    getRewardBtn->SetLocalScale({1, 1});
    rewardBtn = engine::Tween::ScaleTo(getRewardBtn, kPulseScale, kPulseHalfCycle)
                    .SetLoops(-1, engine::LoopType::Yoyo)
                    .SetEase(engine::Ease::InOutSine)
                    .SetUpdate(true)
                    .SetAmbient();
    aMask->SetActive(false);
}

// Stops being true once SettlePage::OnOpen has collected the reward and cleared the challenge
// flag, so ask before the settle page opens.
bool RedEnvelopePage::InFirstNormalChallenge() {
    return GameController::enterNormalChallengeLevel() &&
           GameController::CurNormalChallengeLevelIndex() == 0 && !Record().IsRewardGot(0);
}

void RedEnvelopePage::OnOpen() {
    aMask->SetActive(true);
    rewardBtn.Kill();
    openSequence.Restart();
    rewardResult = 0;
    redEnvelopeCash = GameController::GetRandomNumber(kMinCash, kMaxCash, kCashDecimals);
    // Decided once per opening and kept in m_free, so GetReward acts on the same answer that chose
    // the widgets shown here.
    m_free = GameController::CurLevelIndex() == 0 || InFirstNormalChallenge();
    if (m_free) {
        redMaskImage->SetActive(true);
        nextLevelBtn->SetActive(false);
        // The fixed amount replaces the rolled one before the text is written, so the envelope
        // shows what TakeEnvelope will hand over.
        redEnvelopeCash = kFreeCash;
    }
    rmbText->SetText(FormatCash(redEnvelopeCash) + Loc::Term("idt_RMB"));
}

std::string RedEnvelopePage::FormatCash(double cash) {
    return Loc::CurrentLanguageInfo().DecimalText(engine::ShortestText(cash));
}

void RedEnvelopePage::GetReward() {
    AudioController::PlayClick();
    if (m_free) {
        TakeEnvelope();
        SaveRecord();
        Close();
        return;
    }
    // The callback holds a handle instead of the page pointer, because the advert may finish after
    // the page is gone; in that case nothing is paid or counted.
    const engine::Node::Handle page = handle();
    AdsManager::ShowRewardVideo(AdsDefine::Double_Bonus_LevelEnd, [page] {
        auto* self = page.GetAs<RedEnvelopePage>();
        if (!self)
            return;
        self->TakeEnvelope();
        Record().totalADNum += 1;
        SaveRecord();
        self->rewardResult = 1;
        // A late reward for an envelope already declined still pays, but hands over only once.
        if (UIController::IsOpened(UIPageId::RedEnvelope))
            self->Close();
    });
}

void RedEnvelopePage::TakeEnvelope() {
    GameController& flow = GameController::Instance();
    flow.SetGetRedEnvelope(true);
    flow.SetEnvelopeCash(redEnvelopeCash);
    // Keeps the settle page from showing its interstitial after a taken envelope.
    // SettlePage::Close turns the flag on again.
    flow.SetShowInsertAD(false);
}

void RedEnvelopePage::NextLevel() {
    AudioController::PlayClick();
    GameController::Instance().SetGetRedEnvelope(false);
    RecordData& record = Record();
    // Reading the count applies the longer interval once two offers have been refused, so the
    // third refusal is the first to stretch it; the save writes the count as stored, so memory,
    // file and the flow's copy agree after every refusal.
    const int32_t refusals = record.SkipRedEnvelopeCount();
    const int32_t interval = record.RedEnvelopeInterval;
    record.SetSkipRedEnvelopeCount(refusals + 1);
    SaveRecord();
    GameController::SetRedEnvelopeInterval(interval);
    Close();
}

// Puts the widgets back to their hidden state for the next opening and brings up the settle page.
// Both animations are paused before the scales are zeroed, otherwise the pulse could enlarge the
// take button again.
void RedEnvelopePage::Close() {
    aMask->SetActive(true);
    openSequence.Pause();
    rewardBtn.Pause();
    redEnvelopeRect->SetLocalScale({0, 0});
    getRewardBtn->SetLocalScale({0, 0});
    nextLevelBtn->SetLocalScale({0, 0});
    // An active redMaskImage marks a free offer. Undoing it here matters because OnOpen sets these
    // two widgets only for a free offer and relies on finding them in the paid state.
    if (redMaskImage->activeSelf()) {
        redMaskImage->SetActive(false);
        nextLevelBtn->SetActive(true);
    }
    if (InFirstNormalChallenge() || !UIController::IsOpened(UIPageId::Settle)) {
        UIController::Open(UIPageId::Settle);
        engine::Messenger::Broadcast(events::OnRedEnvelopeInSettleUpdate, redEnvelopeCash);
    }
    UIController::Close(UIPageId::RedEnvelope);
}

}  // namespace decant
