#pragma once

#include <string>
#include <vector>

#include "puzzle/puzzle_types.h"
#include "puzzle/puzzle_types_json.h"
#include "puzzle/water_layer.h"

namespace decant {

// One bottle of a level as stored. WaterLayers are listed from the SURFACE down: element 0 is
// the top layer. The running bottle keeps them bottom first and reverses them on load.
struct BottleData {
    std::vector<WaterLayer> WaterLayers;
    BottleType bottleType = BottleType::Normal;

    float GetTotalAmount() const;
    // Every layer has the colour of element 0. False (with a log line) for a bottle without
    // layers, which has no colour to compare with.
    bool IsUniqueColor() const;
};

// Counts the layers whose amount truncated toward zero equals `block` (authoring statistics).
int CountColorBlocks(const std::vector<BottleData>& bottles, int block);

struct LevelData {
    int FullBottleCount = 2;
    int EmptyBottleCount = 2;
    int TwoColorBlockCount = 0;    // authoring figure, not read by the game
    int ThreeColorBlockCount = 0;  // authoring figure, not read by the game
    std::string Solution;          // authoring text, not read by the game
    std::vector<decant::BottleData> BottleData;
    RestrictType restrictType = RestrictType::None;
    PlayType playType = PlayType::Default;
    int steps = 0;
    int time = 0;
    int bottles = 0;  // not read by the game
    bool isNormalChallenge = false;
    bool hasDividingWall = false;
    // Absent in older databases, which therefore mark nothing.
    HardMark hardMark = HardMark::None;

    int BottleCount() const { return FullBottleCount + EmptyBottleCount; }
    int GetRealColorBlockCount(int block) const { return CountColorBlocks(BottleData, block); }
};

// The older form of a challenge level: no play type, no wall. Kept for data written with it; the
// database holds its challenge levels as LevelData.
struct ChallengeLevelData {
    int FullBottleCount = 2;
    int EmptyBottleCount = 2;
    int TwoColorBlockCount = 0;
    int ThreeColorBlockCount = 0;
    std::string Solution;
    std::vector<decant::BottleData> BottleData;
    RestrictType restrictType = RestrictType::None;
    int steps = 0;
    int time = 0;
    int bottles = 0;

    int GetRealColorBlockCount(int block) const { return CountColorBlocks(BottleData, block); }
};

template <engine::json_record::RecordOf<BottleData> R, class F>
void Fields(R& v, F&& field) {
    field("WaterLayers", v.WaterLayers);
    field("bottleType", v.bottleType);
}
ENGINE_JSON_RECORD(BottleData)

// Both forms of a level; the older one has no play type and no wall.
template <engine::json_record::RecordOf<LevelData, ChallengeLevelData> R, class F>
void Fields(R& v, F&& field) {
    field("FullBottleCount", v.FullBottleCount);
    field("EmptyBottleCount", v.EmptyBottleCount);
    field("TwoColorBlockCount", v.TwoColorBlockCount);
    field("ThreeColorBlockCount", v.ThreeColorBlockCount);
    field("Solution", v.Solution, engine::json_record::NullWhenEmpty{});
    field("BottleData", v.BottleData);
    field("restrictType", v.restrictType);
    if constexpr (requires { v.playType; })
        field("playType", v.playType);
    field("steps", v.steps);
    field("time", v.time);
    field("bottles", v.bottles);
    if constexpr (requires { v.isNormalChallenge; }) {
        field("isNormalChallenge", v.isNormalChallenge);
        field("hasDividingWall", v.hasDividingWall);
        field("hardMark", v.hardMark);
    }
}
ENGINE_JSON_RECORD(LevelData)
ENGINE_JSON_RECORD(ChallengeLevelData)

}  // namespace decant
