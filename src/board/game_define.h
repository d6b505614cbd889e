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
    float bottlePosTwoRow1 = 0.66f;
    float bottlePosTowRow2 = 0.38f;
    float pipeOffset = 2;  // world units below the upper row's centres
};

#define DECANT_GAME_DEFINE_FIELDS(X)                                                           \
    X(Debug)                                                                                   \
    X(bgCoinCost) X(bottleCoinCost) X(capCoinCost) X(watchCoinGainInShop) X(normalCoinGain)    \
        X(watchCoinGain) X(noRedEnvelopeLevels) X(insertJumpLevel) X(bottleFinishInInsertJump) \
            X(bottleMinNum) X(baseSpeedUpTime) X(emptyBottleLimit) X(bottlePosOneRow)          \
                X(bottlePosTwoRow1) X(bottlePosTowRow2) X(pipeOffset)

template <class J>
void to_json(J& j, const GameDefine& v) {
    j = J::object();
#define DECANT_WRITE(field) json_fields::Write(j, #field, v.field);
    DECANT_GAME_DEFINE_FIELDS(DECANT_WRITE)
#undef DECANT_WRITE
}

template <class J>
void from_json(const J& j, GameDefine& v) {
    json_fields::RequireObject(j);
    v = GameDefine();
#define DECANT_READ(field) json_fields::Read(j, #field, v.field);
    DECANT_GAME_DEFINE_FIELDS(DECANT_READ)
#undef DECANT_READ
}

#undef DECANT_GAME_DEFINE_FIELDS

}  // namespace decant
