/*
 * Plain records for skins, caps, backgrounds, cash tiers and challenge rewards, each with a pair
 * of templates that convert it to and from JSON. Writing starts from a fresh object and adds the
 * fields one by one; reading checks for an object, resets the record to its defaults and then
 * fills it field by field. The key strings are the contract between the two directions, so a field
 * added to a record has to be added to both of its functions.
 */
#pragma once

#include <string>
#include <vector>

#include "board/json_fields.h"
#include "board/puzzle_types.h"

namespace decant {

// Sprites are named by plain strings until the drawing resolves them; empty means "not set".

struct BottleSkinData {
    // The member defaults here double as the starting values for reading, since from_json assigns
    // a default-built record first.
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
    // An integer keeps the amount exact: 1250 stands for 12.50.
    int cash = 0;
    int logindaylimit = 0;
    // The JSON key repeats this spelling in both directions; renaming it in one function alone
    // would break the round trip.
    int videonumlimiit = 0;  // total adverts watched to reach this tier
    int levellimit = 0;
};

struct ChallengeItemReward {
    // The member has the same name as its enum and hides it inside the struct, hence the decant::
    // qualifier.
    decant::RewardType RewardType = RewardType::Bottle;
    // A count for Bottle and UndoTime; an index into Skins or BackGrounds otherwise.
    int RewardIndex = 1;
};

struct ChallengeRewardData {
    // Separate from Rewards, so coins can be given with an empty item list.
    int CoinCount = 0;
    // The first item is the main reward; an optional second one is Bottle or UndoTime.
    std::vector<ChallengeItemReward> Rewards;
};

// Templated on the JSON type, so it fits whichever one the caller uses, provided it has a static
// object() and works with json_fields.
template <class J>
void to_json(J& j, const BottleSkinData& v) {
    // Drops whatever j held before, so no stale keys end up beside the new ones.
    j = J::object();
    json_fields::Write(j, "Name", v.Name);
    json_fields::Write(j, "BottleSprite", v.BottleSprite);
    json_fields::Write(j, "WaterSprite", v.WaterSprite);
    json_fields::Write(j, "SkinInShopSprite", v.SkinInShopSprite);
}
template <class J>
void from_json(const J& j, BottleSkinData& v) {
    json_fields::RequireObject(j);
    // Clears a reused record, so a field that Read leaves untouched holds its default and not the
    // value of an earlier load.
    v = BottleSkinData();
    json_fields::Read(j, "Name", v.Name);
    json_fields::Read(j, "BottleSprite", v.BottleSprite);
    json_fields::Read(j, "WaterSprite", v.WaterSprite);
    json_fields::Read(j, "SkinInShopSprite", v.SkinInShopSprite);
}

template <class J>
void to_json(J& j, const CapData& v) {
    j = J::object();
    json_fields::Write(j, "Name", v.Name);
    json_fields::Write(j, "CapSprite", v.CapSprite);
    json_fields::Write(j, "CapInShopSprite", v.CapInShopSprite);
    json_fields::Write(j, "DrawMode", v.DrawMode);
}
template <class J>
void from_json(const J& j, CapData& v) {
    json_fields::RequireObject(j);
    v = CapData();
    json_fields::Read(j, "Name", v.Name);
    json_fields::Read(j, "CapSprite", v.CapSprite);
    json_fields::Read(j, "CapInShopSprite", v.CapInShopSprite);
    json_fields::Read(j, "DrawMode", v.DrawMode);
}

template <class J>
void to_json(J& j, const BgData& v) {
    j = J::object();
    json_fields::Write(j, "Name", v.Name);
    json_fields::Write(j, "BgSprite", v.BgSprite);
    json_fields::Write(j, "BgInShopSprite", v.BgInShopSprite);
    json_fields::Write(j, "DrawMode", v.DrawMode);
}
template <class J>
void from_json(const J& j, BgData& v) {
    json_fields::RequireObject(j);
    v = BgData();
    json_fields::Read(j, "Name", v.Name);
    json_fields::Read(j, "BgSprite", v.BgSprite);
    json_fields::Read(j, "BgInShopSprite", v.BgInShopSprite);
    json_fields::Read(j, "DrawMode", v.DrawMode);
}

template <class J>
void to_json(J& j, const CashRuleData& v) {
    j = J::object();
    json_fields::Write(j, "degree", v.degree);
    json_fields::Write(j, "cash", v.cash);
    json_fields::Write(j, "logindaylimit", v.logindaylimit);
    json_fields::Write(j, "videonumlimiit", v.videonumlimiit);
    json_fields::Write(j, "levellimit", v.levellimit);
}
template <class J>
void from_json(const J& j, CashRuleData& v) {
    json_fields::RequireObject(j);
    v = CashRuleData();
    json_fields::Read(j, "degree", v.degree);
    json_fields::Read(j, "cash", v.cash);
    json_fields::Read(j, "logindaylimit", v.logindaylimit);
    json_fields::Read(j, "videonumlimiit", v.videonumlimiit);
    json_fields::Read(j, "levellimit", v.levellimit);
}

template <class J>
void to_json(J& j, const ChallengeItemReward& v) {
    j = J::object();
    json_fields::Write(j, "RewardType", v.RewardType);
    json_fields::Write(j, "RewardIndex", v.RewardIndex);
}
template <class J>
void from_json(const J& j, ChallengeItemReward& v) {
    json_fields::RequireObject(j);
    // After this line the item is one Bottle, with RewardIndex 1 as its count; the reads below
    // replace that.
    v = ChallengeItemReward();
    json_fields::Read(j, "RewardType", v.RewardType);
    json_fields::Read(j, "RewardIndex", v.RewardIndex);
}

template <class J>
void to_json(J& j, const ChallengeRewardData& v) {
    j = J::object();
    json_fields::Write(j, "CoinCount", v.CoinCount);
    // The vector's elements are ChallengeItemReward, whose own conversion pair is defined above;
    // their order matters because the first is the main reward.
    json_fields::Write(j, "Rewards", v.Rewards);
}
template <class J>
void from_json(const J& j, ChallengeRewardData& v) {
    json_fields::RequireObject(j);
    // Also empties Rewards, so items from an earlier read can't mix with the new list.
    v = ChallengeRewardData();
    json_fields::Read(j, "CoinCount", v.CoinCount);
    json_fields::Read(j, "Rewards", v.Rewards);
}

}  // namespace decant
