/*
 * Pays out a won challenge and then moves the game on. OnOpen fixes the reward and marks it paid;
 * after that the player's choice arrives through Close for the plain amount or OnReward for the
 * doubled one, directly or by an event from the confirmation page. Both paths set m_collecting,
 * fly the coins and meet in OnFlyOver, which credits and saves them before NextNormalLevel. A
 * challenge that has already paid skips the coins and goes straight to NextNormalLevel.
 */
#include "ui/challenge/normal_challenge_settle_page.h"

#include "board/game_events.h"
#include "engine/log.h"
#include "engine/sequence.h"
#include "engine/tween.h"
#include "engine/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "flow/game_controller.h"
#include "platform/ads/ads_define.h"
#include "platform/ads/ads_manager.h"
#include "record/record_manager.h"
#include "ui/audio_controller.h"
#include "ui/challenge/challenge_rules.h"
#include "ui/challenge/challenge_widgets.h"
#include "ui/loc.h"
#include "ui/pages/fly_coin_page.h"
#include "ui/pages/main_page_widgets.h"
#include "ui/ui_build.h"
#include "ui/ui_controller.h"
#include "ui/ui_style.h"

namespace decant {

namespace {

using engine::Color;
using engine::RectLayout;
using namespace challenge_widgets;

constexpr engine::Vec2 kPanelSize{900, 960};

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace

NormalChallengeSettlePage::NormalChallengeSettlePage()
    : UIBasePage(UIPageId::NormalChallengeLevelSettle) {
    // This node is the target of the page's delayed sequences, so that OnOpen can kill them all
    // with one call.
    m_timers = AddChild("timedSteps");
    BuildLayout();
    rewardButtonClick = ButtonClick(*rewardBtn);
    _trans->SetLocalScale({0, 0});
    SetAlpha(0);
    closeBtn->onClick.AddListener([this] { OnCloseClicked(); });
    rewardBtn->onClick.AddListener([this] { OnReward(); });
    // These listeners last as long as the page object, not just while it is open, so Close and
    // OnReward check that the page is open before they act.
    m_onConfirmClose =
        engine::Messenger::AddListener(events::OnNormalChallengeConfirmClose, [this] { Close(); });
    m_onConfirmReward = engine::Messenger::AddListener(events::OnNormalChallengeConfirmReward,
                                                       [this] { OnReward(); });
}

// The listeners capture this, so a broadcast after destruction would call into a dead page if they
// stayed registered.
NormalChallengeSettlePage::~NormalChallengeSettlePage() {
    engine::Messenger::RemoveListener(events::OnNormalChallengeConfirmClose, m_onConfirmClose);
    engine::Messenger::RemoveListener(events::OnNormalChallengeConfirmReward, m_onConfirmReward);
}

void NormalChallengeSettlePage::BuildLayout() {
    auto* panel = challenge_widgets::AddPopupPanel(*this, _trans, kPanelSize, {0, 80});
    challenge_widgets::AddTrophyHeader(*panel, kPanelSize, 820);
    closeBtn = AddCloseButton(*panel, "closeBtn", {-70, -70});

    rewardGobj = panel->AddChild<engine::Widget>("rewardGobj");
    rewardGobj->SetLayout(RectLayout::Anchored({0.5f, 0.5f}, {0, -20}, {500, 140}));
    coin = level_widgets::AddCoin(*rewardGobj, "coin",
                                  RectLayout::Anchored({0.5f, 0.5f}, {-110, 0}, {110, 110}));
    // The text spans -30 to 230 around the panel's centre and the coin -165 to -55, so the
    // left-aligned number starts 25 after the coin.
    coinCountText = AddInkText(*panel, "coinCountText",
                               RectLayout::Anchored({0.5f, 0.5f}, {100, -20}, {260, 130}), 96);
    coinCountText->SetAlignment(engine::HAlign::Left, engine::VAlign::Middle);

    // Label and film in one child, so the button's looks are its own.
    rewardBtn = panel->AddChild<engine::Button>("rewardBtn");
    rewardBtn->SetLayout(RectLayout::Anchored({0.5f, 0}, {0, 150}, {600, 150}));
    rewardBtn->SetColor(ui_style::kAdvert);
    rewardBtn->SetGradient(Color::Hex("#E08E00"), ui_style::kAdvert);
    rewardBtn->SetCornerRadius(ui_style::kButtonCorner);
    auto* content = rewardBtn->AddChild<engine::Widget>("content");
    content->SetLayout(RectLayout::Stretch());
    ui_build::AddGlyph(*content, "film", icon::kFilm,
                       RectLayout::Anchored({0, 0.5f}, {75, 0}, {60, 60}), 40);
    // The film ends at 75 + 30 = 105 from the left edge, so the label's inset of 120 clears it.
    ui_build::AddTermText(*content, "label", "idt_DoubleReward", RectLayout::Stretch(120, 0, 30, 0),
                          ui_style::kButtonLabelSize, Color::White());

    coinContentText =
        level_widgets::AddCoinPill(*this, "coinPanel", "coinIcon", "coinContentText").count;
}

int NormalChallengeSettlePage::CoinCountCalculate(int index) {
    return challenge_rules::NormalChallengeReward(index);
}

// Reads the answer from the coin's active flag, which ItemsPosSet sets. The record cannot be asked
// at this point, since ItemsPosSet has already marked the challenge as paid there. The result is
// valid only after ItemsPosSet has run for this opening.
bool NormalChallengeSettlePage::Pays() const {
    return coin->activeSelf();
}

void NormalChallengeSettlePage::OnOpen() {
    m_collecting = false;
    // Drops steps left from an earlier opening, such as a pending NextNormalLevel, which would
    // otherwise act on this one.
    engine::TweenManager::Kill(Timers());
    isDoubled = false;
    closeBtn->SetInteractable(false);
    if (UIController::IsOpened(UIPageId::ChallengeLevelExit))
        UIController::Close(UIPageId::ChallengeLevelExit);
    // A win on the last allowed move is a win: the failure page that move raised goes.
    if (UIController::IsOpened(UIPageId::ChallengeLevelFailed))
        UIController::Close(UIPageId::ChallengeLevelFailed);
    _reward = CoinCountCalculate(GameController::CurNormalChallengeLevelIndex());
    coinCountText->SetText(Loc::CountText(_reward));
    // Must come before the Pays() test below, which would otherwise see the previous opening's
    // coin.
    ItemsPosSet();
    if (Pays() && AdsManager::IsRewardVideoReady())
        rewardButtonClick.BtnActive();
    else
        rewardButtonClick.BtnForbid();
    AnimateOpen(_trans);
    coinContentText->SetText(Loc::CountText(Record().CoinCount()));
    // Stores the paid mark that ItemsPosSet has just set. The coins are not in the record yet;
    // OnFlyOver adds them and saves again.
    RecordManager::Instance().Save();
    // The delayed callback holds a handle, not a pointer, and does nothing if the button no longer
    // exists by then.
    const engine::Node::Handle button = closeBtn->handle();
    engine::Sequence::Create()
        .SetTarget(Timers())
        .SetUpdate(true)
        .AppendInterval(kCloseButtonDelay)
        .AppendCallback([button] {
            if (auto* close = button.GetAs<engine::Button>())
                close->SetInteractable(true);
        });
}

void NormalChallengeSettlePage::ItemsPosSet() {
    const int i = GameController::CurNormalChallengeLevelIndex();
    RecordData& record = Record();
    const bool got = record.IsRewardGot(i);
    engine::Log::Info("normalchallengelevelindex " + std::to_string(i));
    engine::Log::Info(std::string("IsRewardGot ") + BoolText(got));
    // The count is a child of the panel, not of rewardGobj, so it has to be switched separately.
    // The coin is switched itself because Pays() reads its own flag.
    rewardGobj->SetActive(!got);
    coinCountText->SetActive(!got);
    coin->SetActive(!got);
    // Marked paid before it is collected, so a challenge pays once whatever happens next.
    if (!got)
        record.GetReward(i);
}

// Collects nothing yet: the confirmation page's answer comes back as an event and runs Close or
// OnReward.
void NormalChallengeSettlePage::OnCloseClicked() {
    UIController::Open(UIPageId::NormalChallengeConfirm);
}

// Returns without effect if the page is not open or a collection has begun, so repeated events
// cannot pay twice.
void NormalChallengeSettlePage::Close() {
    if (!UIController::IsOpened(UIPageId::NormalChallengeLevelSettle) || m_collecting)
        return;
    m_collecting = true;
    closeBtn->SetInteractable(false);
    if (!Pays()) {
        NextNormalLevel();
        return;
    }
    // The credit waits for the coins to land. Without a flying-coin page OnFlyOver is called
    // directly, so the reward is still paid and the level still changes.
    if (FlyCoinPage* flyCoins = FlyCoinPage::Instance()) {
        flyCoins->Fly(closeBtn->position(), _reward, [this] { OnFlyOver(); });
    } else {
        engine::Log::Error("NormalChallengeSettlePage: no flying-coin page; crediting at once");
        OnFlyOver();
    }
}

void NormalChallengeSettlePage::OnReward() {
    if (!UIController::IsOpened(UIPageId::NormalChallengeLevelSettle) || m_collecting)
        return;
    // A challenge already paid has nothing to double: the confirmation's advert leads on.
    if (!Pays()) {
        Close();
        return;
    }
    // Nothing is locked until the callback runs, so without it the player can still close the page
    // or try again. The callback tests m_collecting once more because Close may have collected in
    // the meantime.
    AdsManager::ShowRewardVideo(AdsDefine::RewardNormalChallenge, [this] {
        if (m_collecting)
            return;
        m_collecting = true;
        closeBtn->SetInteractable(false);
        // Must be set before OnFlyOver, which works out the credited amount from it and may run
        // within this block. The doubled number given to Fly does not change the record.
        isDoubled = true;
        if (FlyCoinPage* flyCoins = FlyCoinPage::Instance()) {
            flyCoins->Fly(rewardBtn->position(), 2 * _reward, [this] { OnFlyOver(); });
        } else {
            engine::Log::Error("NormalChallengeSettlePage: no flying-coin page; crediting at once");
            OnFlyOver();
        }
        Record().totalADNum += 1;
        GameController::Instance().SetSkipLevelByAd(true);
    });
}

// Credits the amount on both paths: with 300 coins and a reward of 50 the record becomes 350, or
// 400 after the advert. The next level then waits kNextLevelDelay, so the new total can be seen.
void NormalChallengeSettlePage::OnFlyOver() {
    RecordData& record = Record();
    record.SetCoinCount(record.CoinCount() + (isDoubled ? 2 * _reward : _reward));
    RecordManager::Instance().Save();
    coinContentText->SetText(Loc::CountText(record.CoinCount()));
    engine::Sequence::Create()
        .SetTarget(Timers())
        .AppendInterval(kNextLevelDelay)
        .AppendCallback([this] { NextNormalLevel(); });
}

// Main is closed and the next level requested at once, while this page is still shrinking; the
// page itself closes when the animation ends.
void NormalChallengeSettlePage::NextNormalLevel() {
    engine::Tween::ScaleTo(_trans, 0.0f, kScaleSeconds).SetUpdate(true).OnComplete([] {
        UIController::Close(UIPageId::NormalChallengeLevelSettle);
    });
    UIController::Close(UIPageId::Main);
    GameController::NextLevel(true);
}

}  // namespace decant
