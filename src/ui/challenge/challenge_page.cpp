/*
 * Draws the seven-day calendar from two saved counters, the rewards taken and the login days, and
 * starts the next challenge from it. Each opening refills the cells, their states and the button.
 * When the settle page has left coins to pay out, the opening also flies them, adds them to the
 * balance, saves, and closes itself after a short delay. GameController carries the coin amount
 * and the flag between the two pages, and delayed steps are tied to Timers() so that a new opening
 * can cancel them.
 */
#include "ui/challenge/challenge_page.h"

#include "board/game_events.h"
#include "engine/log.h"
#include "engine/messenger.h"
#include "engine/sequence.h"
#include "engine/tween.h"
#include "engine/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "flow/game_controller.h"
#include "record/record_manager.h"
#include "ui/audio_controller.h"
#include "ui/challenge/challenge_page_content_field.h"
#include "ui/challenge/challenge_rules.h"
#include "ui/loc.h"
#include "ui/pages/fly_coin_page.h"
#include "ui/ui_controller.h"

namespace decant {

namespace {

using challenge_rules::CellState;

}  // namespace

ChallengePage::ChallengePage() : UIBasePage(UIPageId::Challenge) {
    m_timers = AddChild("timedSteps");
    BuildLayout();
    _trans->SetLocalScale({0, 0});
    SetAlpha(0);
    clickBtn->onClick.AddListener([this] { OnClick(); });
    closeBtn->onClick.AddListener([this] { Close(); });
    buttonClick = ButtonClick(*clickBtn);
}

void ChallengePage::OnOpen() {
    // Cancels steps left from the previous opening; a delayed Close still waiting from an earlier
    // coin flight would otherwise shut the page just opened.
    engine::TweenManager::Kill(Timers());
    AnimateOpen(_trans);
    SetContentFieldData();
    CheckContentField();
    // Goes before FlyCoins, which switches the mask on again for the flight.
    aMask->SetActive(false);
    if (GameController::Instance().getChallengeCoin())
        FlyCoins();
    coinText->SetText(Loc::CountText(Record().CoinCount()));
}

void ChallengePage::SetContentFieldData() {
    const PuzzleDatabase& database = GameController::LevelDatabase();
    const int won = Record().GETRewardTimes;
    // The seventh day's reward is fixed content.
    for (int c = 0; c < kCells - 1 && c < int(contentFields.size()); ++c) {
        ChallengePageContentField& cell = *contentFields[size_t(c)];
        cell.RefreshDayLabel();
        const ChallengeRewardData* reward = challenge_rules::CalendarReward(database, won, c);
        // With no record the cell shows no items and an empty coin text; with a record that lists
        // no items it still shows the coins.
        if (!reward || reward->Rewards.empty()) {
            if (reward)
                engine::Log::Error("ChallengePage: reward record " +
                                   std::to_string(c + challenge_rules::WeekOffset(won)) +
                                   " has no item reward");
            // Only what the record holds is shown.
            cell.thingleReward->SetActive(false);
            cell.multipleRewards->SetActive(false);
            cell.rewardCoinText->SetText(reward ? challenge_rules::Times(reward->CoinCount) : "");
            continue;
        }
        const ChallengeItemReward& first = reward->Rewards[0];
        const bool bottle = first.RewardType == RewardType::Bottle;
        cell.bottleImage->SetActive(bottle);
        cell.undoImage->SetActive(!bottle);
        cell.rewardText->SetText(challenge_rules::Times(first.RewardIndex));
        cell.rewardCoinText->SetText(challenge_rules::Times(reward->CoinCount));
        // A cell has two arrangements, one for a single item and one for two, and shows exactly
        // one of them. Items beyond the second are not drawn.
        const bool several = reward->Rewards.size() >= 2;
        cell.thingleReward->SetActive(!several);
        cell.multipleRewards->SetActive(several);
        if (several) {
            const ChallengeItemReward& second = reward->Rewards[1];
            cell.rewardText1->SetText(challenge_rules::Times(first.RewardIndex));
            cell.rewardText2->SetText(challenge_rules::Times(second.RewardIndex));
            cell.bottleImage1->SetActive(bottle);
            cell.undoImage1->SetActive(!bottle);
            cell.bottleImage2->SetActive(second.RewardType == RewardType::Bottle);
            cell.undoImage2->SetActive(second.RewardType != RewardType::Bottle);
        }
    }
    if (contentFields.size() != size_t(kCells)) {
        engine::Log::Error("ChallengePage: " + std::to_string(contentFields.size()) +
                           " calendar cells instead of 7");
    }
    contentFields.back()->RefreshDayLabel();
}

void ChallengePage::CheckContentField() {
    const RecordData& record = Record();
    const auto states = challenge_rules::CellStates(record.GETRewardTimes, record.loginDayNum);
    // Bounded by both lists, so a cell count that differs from the number of states cannot run
    // past either.
    for (size_t c = 0; c < contentFields.size() && c < states.size(); ++c) {
        switch (states[c]) {
            case CellState::Claimed:
                contentFields[c]->RewardGetStatus();
                break;
            case CellState::Default:
                contentFields[c]->DefaultStatus();
                break;
            case CellState::Available:
                contentFields[c]->NowAvailable();
                break;
        }
    }
    // Uses the same two counters as the cells, so the button and the calendar are judged from the
    // same data.
    if (challenge_rules::ChallengeAvailable(record.GETRewardTimes, record.loginDayNum))
        buttonClick.BtnActive();
    else
        buttonClick.BtnForbid();
}

// The button is only pressable while a challenge is waiting: its forbidden look guards it.
void ChallengePage::OnClick() {
    AudioController::PlayClick();
    // The number of rewards taken doubles as the index of the next challenge: after 3 rewards,
    // challenge 3 is started.
    const int next = Record().GETRewardTimes;
    GameController::Instance().StartChallengeLevel(next);
    GameController::SetCurChallengeLevelIndex(next);
    engine::Messenger::Broadcast(events::OnEnterChallengeLevel, true);
    // Closes directly, not through Close(), which would clear the enterChallengeLevel flag after
    // its shrink; the exit and failed pages need that flag during the challenge.
    UIController::Close(UIPageId::Challenge);
}

void ChallengePage::FlyCoins() {
    GameController& flow = GameController::Instance();
    // Stays on after the flight as well, until the next OnOpen switches it off.
    aMask->SetActive(true);
    if (FlyCoinPage* flyCoins = FlyCoinPage::Instance()) {
        flyCoins->Fly(clickBtn->position(), flow.tempChallengeCoinCount(), [this] { OnFlyOver(); });
    } else {
        engine::Log::Error("ChallengePage: no flying-coin page; crediting the coins at once");
        engine::Sequence::Create().SetTarget(Timers()).AppendCallback([this] { OnFlyOver(); });
    }
    // Used up here, so opening the calendar again by hand does not pay the same coins twice.
    flow.SetGetChallengeCoin(false);
}

void ChallengePage::OnFlyOver() {
    RecordData& record = Record();
    // The amount is read when the flight ends, so the temporary count must stay untouched until
    // then. With a balance of 300 and 100 in the count, 400 is stored.
    record.SetCoinCount(record.CoinCount() + GameController::Instance().tempChallengeCoinCount());
    RecordManager::Instance().Save();
    coinText->SetText(Loc::CountText(record.CoinCount()));
    // Leaves the new balance on show for kCloseDelay before the page closes itself.
    engine::Sequence::Create()
        .SetTarget(Timers())
        .AppendInterval(kCloseDelay)
        .AppendCallback([this] { Close(); });
}

void ChallengePage::Close() {
    AudioController::PlayClick();
    engine::Tween::ScaleTo(_trans, 0.0f, kScaleSeconds).SetUpdate(true).OnComplete([] {
        UIController::Close(UIPageId::Challenge);
        // Runs only after the shrink. It ends the sign-in challenge state that is still set when
        // the calendar was opened from the settle page.
        if (GameController::enterChallengeLevel())
            GameController::SetEnterChallengeLevel(false);
    });
}

}  // namespace decant
