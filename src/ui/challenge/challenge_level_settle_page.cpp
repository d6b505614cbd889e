/*
 * Shows what a won sign-in challenge pays and hands it over once. OnOpen copies the reward record
 * into _rewardData and InitRewards turns it into widgets and a choice of buttons. Each button then
 * takes the m_collecting lock, puts coins in GameController's temporary count, grants items where
 * due and calls Close. When the panel has shrunk, NextNormalLevel opens the calendar, and it is
 * the calendar that adds the temporary coins to the player's balance.
 */
#include "ui/challenge/challenge_level_settle_page.h"

#include "board/board_art.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "flow/game_controller.h"
#include "platform/ads/ads_define.h"
#include "platform/ads/ads_manager.h"
#include "record/record_manager.h"
#include "ui/audio_controller.h"
#include "ui/challenge/challenge_reward_grant.h"
#include "ui/challenge/challenge_rules.h"
#include "ui/challenge/challenge_widgets.h"
#include "ui/loc.h"
#include "ui/shop/content_icon.h"
#include "ui/ui_controller.h"

namespace decant {

namespace {

// Shows the icon of an amount reward and its label.
void ShowAmountItem(RewardType type, engine::Image& bottle, engine::Image& undo,
                    engine::Text& label) {
    // Any type other than Bottle is drawn as an undo, so callers must pass only Bottle or
    // UndoTime; both calls in InitRewards do.
    const bool isBottle = type == RewardType::Bottle;
    bottle.SetActive(isBottle);
    undo.SetActive(!isBottle);
    label.SetText(Loc::Term(isBottle ? "idt_BottleReward" : "idt_UndoReward"));
}

}  // namespace

ChallengeLevelSettlePage::ChallengeLevelSettlePage() : UIBasePage(UIPageId::ChallengeLevelSettle) {
    BuildLayout();
    _trans->SetLocalScale({0, 0});
    SetAlpha(0);
    rewardBtn->onClick.AddListener([this] { RewardBtnClick(); });
    normalBtn->onClick.AddListener([this] { NormalBtnClick(); });
    // The two plain collect buttons share one handler; InitRewards shows either the one beside the
    // advert button or the centred one, never both.
    normalMiddleBtn->onClick.AddListener([this] { NormalBtnClick(); });
    returnBtn->onClick.AddListener([this] { OnReturn(); });
    rewardButtonClick = ButtonClick(*rewardBtn);
}

void ChallengeLevelSettlePage::OnOpen() {
    m_collecting = false;
    // A win on the last allowed move is a win: the failure page that move raised goes.
    UIController::Close(UIPageId::ChallengeLevelFailed);
    if (UIController::IsOpened(UIPageId::ChallengeLevelExit))
        UIController::Close(UIPageId::ChallengeLevelExit);
    AnimateOpen(_trans);
    // Clears the amount left by an earlier challenge, so nothing stale can fly if no button sets a
    // new one.
    GameController::Instance().SetTempChallengeCoinCount(0);
    const ChallengeRewardData* reward = challenge_rules::SignInReward(
        GameController::LevelDatabase(), GameController::CurChallengeLevelIndex());
    hasRewardData = reward != nullptr;
    // The record is copied, and a null result becomes an empty record, so the later steps need no
    // pointer check. hasRewardData keeps the difference between a missing record and one without
    // items.
    _rewardData = reward ? *reward : ChallengeRewardData{};
    InitRewards();
    if (AdsManager::IsRewardVideoReady())
        rewardButtonClick.BtnActive();
    else
        rewardButtonClick.BtnForbid();
}

void ChallengeLevelSettlePage::InitRewards() {
    rewardCoinText->SetText(Loc::CountText(_rewardData.CoinCount));
    if (_rewardData.Rewards.empty()) {
        // Only a record that exists but lists no items is logged here; a missing record takes the
        // same coins-only look without a message.
        if (hasRewardData)
            engine::Log::Error("ChallengeLevelSettlePage: reward record " +
                               std::to_string(GameController::CurChallengeLevelIndex() %
                                              challenge_rules::kRewardRecords) +
                               " has no item reward");
        // Coins only: nothing to show as an item, nothing to double.
        item1->SetActive(false);
        item2->SetActive(false);
        rewardBtn->SetActive(false);
        normalBtn->SetActive(false);
        normalMiddleBtn->SetActive(true);
        return;
    }
    item1->SetActive(true);
    // RewardIndex has two meanings: for a bottle or undo it is the amount, for a skin or
    // background it is the position in the database list. A value of 3 shows as an amount of 3 in
    // the first case and picks Skins[3] in the second.
    const ChallengeItemReward& first = _rewardData.Rewards[0];
    switch (first.RewardType) {
        case RewardType::Bottle:
        case RewardType::UndoTime:
            ShowAmountItem(first.RewardType, *bottleImage, *undoImage, *rewardText);
            // Hides what an earlier opening with a cosmetic reward may have left visible; the
            // other branch does the reverse.
            skinImage->SetActive(false);
            skinBackgroundImage->SetActive(false);
            rewardText->SetActive(true);
            rewardAmountText->SetActive(true);
            rewardAmountText->SetText(challenge_rules::Times(first.RewardIndex));
            rewardBtn->SetActive(true);
            normalBtn->SetActive(true);
            normalMiddleBtn->SetActive(false);
            break;
        case RewardType::BottleSkin:
        case RewardType::Background:
            bottleImage->SetActive(false);
            undoImage->SetActive(false);
            ShowCosmetic(first.RewardType, first.RewardIndex);
            skinImage->SetActive(true);
            skinBackgroundImage->SetActive(true);
            rewardText->SetActive(false);
            rewardAmountText->SetActive(false);
            // A skin or background cannot be doubled.
            rewardBtn->SetActive(false);
            normalBtn->SetActive(false);
            normalMiddleBtn->SetActive(true);
            break;
        case RewardType::None:
            break;
    }
    if (_rewardData.Rewards.size() < 2) {
        item1->SetAnchoredPosition({0, item1->anchoredPosition().y});
        item2->SetActive(false);
        return;
    }
    // Item 2 stands at x 120 and both are 230 wide, so moving item 1 to -120 leaves 10 between
    // them. A lone item goes back to 0 above, since an earlier opening may have shifted it.
    item1->SetAnchoredPosition({-120, item1->anchoredPosition().y});
    item2->SetActive(true);
    const ChallengeItemReward& second = _rewardData.Rewards[1];
    if (second.RewardType != RewardType::UndoTime && second.RewardType != RewardType::Bottle)
        return;
    ShowAmountItem(second.RewardType, *bottleImage2, *undoImage2, *rewardText2);
    rewardAmountText2->SetText(challenge_rules::Times(second.RewardIndex));
    rewardText2->SetActive(true);
    rewardAmountText2->SetActive(true);
}

// The skin or background as the shop draws it: the skin's glass on the shop's plate, or a small
// screen of the background.
void ChallengeLevelSettlePage::ShowCosmetic(RewardType type, int index) {
    const PuzzleDatabase& database = GameController::LevelDatabase();
    auto* glyph = dynamic_cast<engine::Text*>(skinImage->Find("icon"));
    bool pictured = true;
    // The range is checked before the index is used: with 5 skins, 0 to 4 are drawn, while -1 or 5
    // falls through to the log and the flask glyph.
    if (type == RewardType::BottleSkin && index >= 0 && index < int(database.Skins.size())) {
        skinIcon->Show(ItemType::Bottle, index);
        skinImage->SetGradient(ContentIcon::kPlateBottom, ContentIcon::kPlateTop);
    } else if (type == RewardType::Background && index >= 0 &&
               index < int(database.BackGrounds.size())) {
        skinIcon->Show(ItemType::Background, index);
        // Drops the gradient that a skin shown earlier may have set, so the plain base colour is
        // what appears.
        skinImage->ClearGradient();
        skinImage->SetColor(art::BackgroundBaseColor(database.BackGrounds[size_t(index)].BgSprite));
    } else {
        engine::Log::Error("ChallengeLevelSettlePage: reward index " + std::to_string(index) +
                           " is not in the " +
                           (type == RewardType::BottleSkin ? "Skins" : "BackGrounds") + " list");
        pictured = false;
        skinImage->ClearGradient();
        skinImage->SetColor(challenge_widgets::kBottleIcon);
    }
    // Picture and flask glyph are opposites, so one replaces the other in the same frame.
    skinIcon->SetActive(pictured);
    if (glyph)
        glyph->SetActive(!pictured);
}

bool ChallengeLevelSettlePage::BeginCollecting() {
    // Tests and takes the lock in one step: the first caller after OnOpen gets true, later ones
    // false until the page opens again.
    if (m_collecting)
        return false;
    m_collecting = true;
    return true;
}

void ChallengeLevelSettlePage::NormalBtnClick() {
    AudioController::PlayClick();
    if (!BeginCollecting())
        return;
    // The coins must be set before Close, because the calendar reads the temporary count once the
    // shrink has ended.
    AddCashPool(1);
    AddRewardItem(1);
    Close();
}

void ChallengeLevelSettlePage::RewardBtnClick() {
    AudioController::PlayClick();
    // Looks at the lock without taking it, so the plain and return buttons still work if the
    // advert gives no reward. The callback takes it, and grants nothing if the player has
    // collected in the meantime.
    if (m_collecting)
        return;
    AdsManager::ShowRewardVideo(AdsDefine::RewardChallenge, [this] {
        if (!BeginCollecting())
            return;
        RecordData& record = Record();
        record.totalADNum += 1;
        // For a record of 50 coins this stores 100, and the items are granted doubleReward times.
        AddCashPool(2);
        AddRewardItem(doubleReward);
        Close();
        // Close has only started the shrink, so this flag is set before NextNormalLevel calls
        // NextLevel(true).
        GameController::Instance().SetSkipLevelByAd(true);
    });
}

void ChallengeLevelSettlePage::OnReturn() {
    if (!BeginCollecting())
        return;
    GameController::Instance().SetTempChallengeCoinCount(0);
    Close();
}

void ChallengeLevelSettlePage::AddCashPool(int multiple) {
    // Replaces the temporary count and does not add to it, so a repeated call cannot pile coins
    // up.
    GameController::Instance().SetTempChallengeCoinCount(multiple * _rewardData.CoinCount);
}

void ChallengeLevelSettlePage::AddRewardItem(int multiple) {
    if (!hasRewardData) {
        // Even with no items to grant, the record is saved, which keeps the advert count raised in
        // RewardBtnClick.
        RecordManager::Instance().Save();
        return;
    }
    challenge_reward_grant::AddRewardItem(_rewardData, multiple);
}

void ChallengeLevelSettlePage::Close() {
    AudioController::PlayClick();
    engine::Tween::ScaleTo(_trans, 0.0f, kScaleSeconds).SetUpdate(true).OnComplete([this] {
        UIController::Close(UIPageId::ChallengeLevelSettle);
        NextNormalLevel();
    });
}

void ChallengeLevelSettlePage::NextNormalLevel() {
    GameController& flow = GameController::Instance();
    UIController::Close(UIPageId::Main);
    // Must be set before the calendar opens: ChallengePage::OnOpen reads this flag to decide
    // whether to fly the coins.
    flow.SetGetChallengeCoin(true);
    UIController::Open(UIPageId::Challenge);
    GameController::NextLevel(true);
    // After the main page has opened: it still saw that the calendar was entered from it.
    flow.SetIsChallengePageOpen(false);
}

}  // namespace decant
