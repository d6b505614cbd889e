#pragma once

#include <string>
#include <vector>

#include "puzzle/puzzle_types.h"
#include "puzzle/puzzle_types_json.h"

namespace decant {

// Sprites are named by plain strings until the drawing resolves them; empty means "not set".

struct BottleSkinData {
    std::string Name = "default";
    std::string BottleSprite;      // the glass
    std::string WaterSprite;       // the liquid mask shape
    std::string SkinInShopSprite;  // shop icon
};

struct CapData {
    std::string Name = "default";
    std::string CapSprite;
    std::string CapInShopSprite;
    int DrawMode = 0;  // 0 simple, 1 sliced, 2 tiled; not read for caps
};

struct BgData {
    std::string Name = "default";
    std::string BgSprite;
    std::string BgInShopSprite;
    int DrawMode = 0;  // 1 draws the background sliced, anything else tiled
};

// A withdrawal tier. `cash` is in hundredths of the currency unit.
struct CashRuleData {
    int degree = 0;
    int cash = 0;
    int logindaylimit = 0;
    int videonumlimiit = 0;  // total adverts watched to reach this tier
    int levellimit = 0;
};

struct ChallengeItemReward {
    decant::RewardType RewardType = RewardType::Bottle;
    // A count for Bottle and UndoTime; an index into Skins or BackGrounds otherwise.
    int RewardIndex = 1;
};

struct ChallengeRewardData {
    int CoinCount = 0;
    // The first item is the main reward; an optional second one is Bottle or UndoTime.
    std::vector<ChallengeItemReward> Rewards;
};

template <engine::json_record::RecordOf<BottleSkinData> R, class F>
void Fields(R& v, F&& field) {
    field("Name", v.Name);
    field("BottleSprite", v.BottleSprite);
    field("WaterSprite", v.WaterSprite);
    field("SkinInShopSprite", v.SkinInShopSprite);
}
ENGINE_JSON_RECORD(BottleSkinData)

template <engine::json_record::RecordOf<CapData> R, class F>
void Fields(R& v, F&& field) {
    field("Name", v.Name);
    field("CapSprite", v.CapSprite);
    field("CapInShopSprite", v.CapInShopSprite);
    field("DrawMode", v.DrawMode);
}
ENGINE_JSON_RECORD(CapData)

template <engine::json_record::RecordOf<BgData> R, class F>
void Fields(R& v, F&& field) {
    field("Name", v.Name);
    field("BgSprite", v.BgSprite);
    field("BgInShopSprite", v.BgInShopSprite);
    field("DrawMode", v.DrawMode);
}
ENGINE_JSON_RECORD(BgData)

template <engine::json_record::RecordOf<CashRuleData> R, class F>
void Fields(R& v, F&& field) {
    field("degree", v.degree);
    field("cash", v.cash);
    field("logindaylimit", v.logindaylimit);
    field("videonumlimiit", v.videonumlimiit);
    field("levellimit", v.levellimit);
}
ENGINE_JSON_RECORD(CashRuleData)

template <engine::json_record::RecordOf<ChallengeItemReward> R, class F>
void Fields(R& v, F&& field) {
    field("RewardType", v.RewardType);
    field("RewardIndex", v.RewardIndex);
}
ENGINE_JSON_RECORD(ChallengeItemReward)

template <engine::json_record::RecordOf<ChallengeRewardData> R, class F>
void Fields(R& v, F&& field) {
    field("CoinCount", v.CoinCount);
    field("Rewards", v.Rewards);
}
ENGINE_JSON_RECORD(ChallengeRewardData)

}  // namespace decant
