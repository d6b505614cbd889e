/*
 * Carries the game's tuning numbers and turns them to and from JSON. The member initialisers
 * double as the fallback values: from_json first resets the record to them and then reads each
 * member by its key. The two templates work for any JSON type that json_fields supports, and they
 * must list the same keys so that a written record reads back equal.
 */
#pragma once

#include "board/json_fields.h"

namespace decant {

// The tuning asset ("GameDefine"). The values here are the defaults; the asset's take their place.
struct GameDefine {
    bool Debug = false;  // the in-game debug console
    int bgCoinCost = 500;
    int bottleCoinCost = 500;
    int capCoinCost = 500;
    int watchCoinGainInShop = 500;
    int normalCoinGain = 500;
    int watchCoinGain = 500;
    int noRedEnvelopeLevels = 5;
    int insertJumpLevel = 6;
    int bottleFinishInInsertJump = 3;
    int bottleMinNum = 5;
    float baseSpeedUpTime = 10;
    int emptyBottleLimit = 5;  // most extra bottles the player may store
    // Row heights as fractions of the screen height.
    float bottlePosOneRow = 0.5f;
    // The member name is also spelled out as the JSON key in to_json and from_json. The compiler
    // checks only the member, so a renamed key must change in both functions and in the asset
    // together.
    float bottlePosTwoRow1 = 0.66f;
    float bottlePosTowRow2 = 0.38f;
    float pipeOffset = 2;  // world units below the upper row's centres
};

template <class J>
void to_json(J& j, const GameDefine& v) {
    using json_fields::Write;
    // Starting from a fresh object drops whatever j held before, so no stale keys survive next to
    // the ones written here.
    j = J::object();
    Write(j, "Debug", v.Debug);
    Write(j, "bgCoinCost", v.bgCoinCost);
    Write(j, "bottleCoinCost", v.bottleCoinCost);
    Write(j, "capCoinCost", v.capCoinCost);
    Write(j, "watchCoinGainInShop", v.watchCoinGainInShop);
    Write(j, "normalCoinGain", v.normalCoinGain);
    Write(j, "watchCoinGain", v.watchCoinGain);
    Write(j, "noRedEnvelopeLevels", v.noRedEnvelopeLevels);
    Write(j, "insertJumpLevel", v.insertJumpLevel);
    Write(j, "bottleFinishInInsertJump", v.bottleFinishInInsertJump);
    Write(j, "bottleMinNum", v.bottleMinNum);
    Write(j, "baseSpeedUpTime", v.baseSpeedUpTime);
    Write(j, "emptyBottleLimit", v.emptyBottleLimit);
    Write(j, "bottlePosOneRow", v.bottlePosOneRow);
    Write(j, "bottlePosTwoRow1", v.bottlePosTwoRow1);
    Write(j, "bottlePosTowRow2", v.bottlePosTowRow2);
    Write(j, "pipeOffset", v.pipeOffset);
}

template <class J>
void from_json(const J& j, GameDefine& v) {
    using json_fields::Read;
    json_fields::RequireObject(j);
    // The reset comes before the reads, so a member that Read leaves alone ends at its default and
    // not at the caller's earlier value. It follows RequireObject, so if that throws, v has not
    // been touched.
    v = GameDefine();
    Read(j, "Debug", v.Debug);
    Read(j, "bgCoinCost", v.bgCoinCost);
    Read(j, "bottleCoinCost", v.bottleCoinCost);
    Read(j, "capCoinCost", v.capCoinCost);
    Read(j, "watchCoinGainInShop", v.watchCoinGainInShop);
    Read(j, "normalCoinGain", v.normalCoinGain);
    Read(j, "watchCoinGain", v.watchCoinGain);
    Read(j, "noRedEnvelopeLevels", v.noRedEnvelopeLevels);
    Read(j, "insertJumpLevel", v.insertJumpLevel);
    Read(j, "bottleFinishInInsertJump", v.bottleFinishInInsertJump);
    Read(j, "bottleMinNum", v.bottleMinNum);
    Read(j, "baseSpeedUpTime", v.baseSpeedUpTime);
    Read(j, "emptyBottleLimit", v.emptyBottleLimit);
    Read(j, "bottlePosOneRow", v.bottlePosOneRow);
    Read(j, "bottlePosTwoRow1", v.bottlePosTwoRow1);
    Read(j, "bottlePosTowRow2", v.bottlePosTowRow2);
    Read(j, "pipeOffset", v.pipeOffset);
}

}  // namespace decant
