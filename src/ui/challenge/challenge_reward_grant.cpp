/*
 * Turns a reward record into changes on the player record: amounts are added to the count already
 * held, while cosmetics are looked up by index in the level database, unlocked by name and passed
 * to the shop. AddRewardItem routes the first entry by its type, takes a second one only as an
 * amount, and saves once at the end. ApplyCosmetic can also be called alone; it has no save call
 * of its own, so such a caller must see to that.
 */
#include "ui/challenge/challenge_reward_grant.h"

#include "engine/log.h"
#include "flow/game_controller.h"
#include "record/record_manager.h"
#include "ui/shop/shop_page.h"
#include "ui/ui_controller.h"

namespace decant::challenge_reward_grant {

namespace {

// Types other than Bottle and UndoTime fall through both tests and change nothing.
void AddAmount(RewardType type, int amount) {
    RecordData& record = Record();
    if (type == RewardType::Bottle)
        record.SetBottleAmount(record.BottleAmount() + amount);
    else if (type == RewardType::UndoTime)
        record.SetUndoTimes(record.UndoTimes() + amount);
}

template <class List>
bool InList(const List& list, int index, const char* listName) {
    // The size is cast to int so the comparison stays signed; an empty list refuses every index.
    if (index >= 0 && index < int(list.size()))
        return true;
    engine::Log::Error("ChallengeLevelSettlePage: reward index " + std::to_string(index) +
                       " is not in " + listName + " (" + std::to_string(list.size()) +
                       " entries); nothing granted");
    return false;
}

// Puts the item on the board; the shop opens next on the tab of what was just won.
void ShowInShop(ItemType kind, int index) {
    // The tab can only be moved when the page exists, but ChangeOptions is static and runs either
    // way.
    if (auto* shop = UIController::GetPage<ShopPage>(UIPageId::Shop))
        shop->SetNowChosen(kind);
    ShopPage::ChangeOptions(kind, index);
}

}  // namespace

bool ApplyCosmetic(RewardType type, int index) {
    const PuzzleDatabase& database = GameController::LevelDatabase();
    RecordData& record = Record();
    if (type == RewardType::BottleSkin) {
        if (!InList(database.Skins, index, "Skins"))
            return false;
        record.UnlockBottle(database.Skins[size_t(index)].Name);
        ShowInShop(ItemType::Bottle, index);
        return true;
    }
    if (type == RewardType::Background) {
        if (!InList(database.BackGrounds, index, "BackGrounds"))
            return false;
        record.UnlockBg(database.BackGrounds[size_t(index)].Name);
        ShowInShop(ItemType::Background, index);
        return true;
    }
    // Amounts and None end here: false, but without an error line.
    return false;
}

void AddRewardItem(const ChallengeRewardData& reward, int multiple) {
    if (reward.Rewards.empty()) {
        engine::Log::Error("ChallengeLevelSettlePage: the reward record has no item reward");
        RecordManager::Instance().Save();
        return;
    }
    const ChallengeItemReward& first = reward.Rewards[0];
    engine::Log::Info(std::string(ToString(first.RewardType)));
    switch (first.RewardType) {
        case RewardType::Bottle:
        case RewardType::UndoTime:
            // For an amount, RewardIndex is the quantity itself: RewardIndex 2 with multiple 3
            // adds 6.
            AddAmount(first.RewardType, multiple * first.RewardIndex);
            break;
        case RewardType::BottleSkin:
        case RewardType::Background:
            // The result is ignored, so a bad index still lets the second reward and the save go
            // ahead.
            ApplyCosmetic(first.RewardType, first.RewardIndex);
            break;
        case RewardType::None:
            break;
    }
    // A second reward is only ever an amount; a cosmetic one there is shown but not granted.
    if (reward.Rewards.size() >= 2) {
        const ChallengeItemReward& second = reward.Rewards[1];
        if (second.RewardType == RewardType::UndoTime || second.RewardType == RewardType::Bottle)
            AddAmount(second.RewardType, multiple * second.RewardIndex);
    }
    RecordManager::Instance().Save();
}

}  // namespace decant::challenge_reward_grant
