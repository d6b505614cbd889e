#pragma once

#include "puzzle/puzzle_types_json.h"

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
    float bottlePosTwoRow1 = 0.66f;
    float bottlePosTowRow2 = 0.38f;
    float pipeOffset = 2;  // world units below the upper row's centres
    // The hint: its price in coins, and the first levels that give it free.
    int hintCoinCost = 100;
    int hintFreeLevels = 3;
    // The searches behind the dead-end warning and the hint, in states (not time, so a verdict is
    // the same on every machine): each of the warning's two searches, the hint's exact search and
    // its whole budget, and what the browser build expands per frame.
    int deadEndCheckStates = 120000;
    int hintExactStates = 150000;
    int hintTotalStates = 600000;
    int checkStatesPerFrame = 2000;
};

template <engine::json_record::RecordOf<GameDefine> R, class F>
void Fields(R& v, F&& field) {
    field("Debug", v.Debug);
    field("bgCoinCost", v.bgCoinCost);
    field("bottleCoinCost", v.bottleCoinCost);
    field("capCoinCost", v.capCoinCost);
    field("watchCoinGainInShop", v.watchCoinGainInShop);
    field("normalCoinGain", v.normalCoinGain);
    field("watchCoinGain", v.watchCoinGain);
    field("noRedEnvelopeLevels", v.noRedEnvelopeLevels);
    field("insertJumpLevel", v.insertJumpLevel);
    field("bottleFinishInInsertJump", v.bottleFinishInInsertJump);
    field("bottleMinNum", v.bottleMinNum);
    field("baseSpeedUpTime", v.baseSpeedUpTime);
    field("emptyBottleLimit", v.emptyBottleLimit);
    field("bottlePosOneRow", v.bottlePosOneRow);
    field("bottlePosTwoRow1", v.bottlePosTwoRow1);
    field("bottlePosTowRow2", v.bottlePosTowRow2);
    field("pipeOffset", v.pipeOffset);
    field("hintCoinCost", v.hintCoinCost);
    field("hintFreeLevels", v.hintFreeLevels);
    field("deadEndCheckStates", v.deadEndCheckStates);
    field("hintExactStates", v.hintExactStates);
    field("hintTotalStates", v.hintTotalStates);
    field("checkStatesPerFrame", v.checkStatesPerFrame);
}
ENGINE_JSON_RECORD(GameDefine)

}  // namespace decant
