#pragma once

namespace decant {

// The scene ids of the advert placements; the host reports and the channel dashboards use them.
struct AdsDefine {
    // Rewarded.
    static constexpr const char* RewardExtraBottle = "level";
    static constexpr const char* NativeLevel = "level";
    static constexpr const char* RewardUndo = "undo";
    static constexpr const char* RewardSpeedUp = "speedUp";
    static constexpr const char* RewardSkipLevel = "skipLevel";
    static constexpr const char* RewardNormalChallenge = "rewardNormalChallenge";
    static constexpr const char* RewardChallenge = "rewardChallenge";
    static constexpr const char* RewardChallengeRetry = "rewardChallengeRetry";
    static constexpr const char* RewardTip = "Tips";  // the hint
    static constexpr const char* Double_Bonus_LevelEnd = "Double_Bonus_LevelEnd";
    static constexpr const char* Free_Coins_shop = "Free_Coins_shop";
    // Interstitial or full-screen video.
    static constexpr const char* In_Level = "In_Level";
    static constexpr const char* Revive = "Revive";
    static constexpr const char* Level_Finished = "Level_Finished";
    // Banner.
    static constexpr const char* Level_Start = "Level_Start";

    // Kept for the channel dashboards; no placement uses them.
    static constexpr const char* Game_Open = "Game_Open";
    static constexpr const char* InterSwitchIn = "switchin";
    static constexpr const char* InterNoAction = "noaction";
    static constexpr const char* InterGarage = "garage";
    static constexpr const char* InterEnd = "end";
    static constexpr const char* RewardMoreCoin = "success";
    static constexpr const char* RewardLottery = "box";
    static constexpr const char* RewardSurpriseBox = "gift";
    static constexpr const char* RewardGarageAdCoin = "gold";
    static constexpr const char* BannerMain = "main";
};

}  // namespace decant
