#pragma once

#include <string>
#include <vector>

#include "board/json_fields.h"
#include "board/puzzle_types.h"
#include "board/water_layer.h"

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

template <class J>
void to_json(J& j, const BottleData& v) {
    j = J::object();
    json_fields::Write(j, "WaterLayers", v.WaterLayers);
    json_fields::Write(j, "bottleType", v.bottleType);
}

template <class J>
void from_json(const J& j, BottleData& v) {
    json_fields::RequireObject(j);
    v = BottleData();
    json_fields::Read(j, "WaterLayers", v.WaterLayers);
    json_fields::Read(j, "bottleType", v.bottleType);
}

template <class J, class Level>
void LevelFieldsToJson(J& j, const Level& v) {
    j = J::object();
    json_fields::Write(j, "FullBottleCount", v.FullBottleCount);
    json_fields::Write(j, "EmptyBottleCount", v.EmptyBottleCount);
    json_fields::Write(j, "TwoColorBlockCount", v.TwoColorBlockCount);
    json_fields::Write(j, "ThreeColorBlockCount", v.ThreeColorBlockCount);
    // An unset authoring text is stored as null, as the content tools write it.
    if (v.Solution.empty()) {
        j["Solution"] = nullptr;
    } else {
        json_fields::Write(j, "Solution", v.Solution);
    }
    json_fields::Write(j, "BottleData", v.BottleData);
    json_fields::Write(j, "restrictType", v.restrictType);
    if constexpr (requires { v.playType; })
        json_fields::Write(j, "playType", v.playType);
    json_fields::Write(j, "steps", v.steps);
    json_fields::Write(j, "time", v.time);
    json_fields::Write(j, "bottles", v.bottles);
    if constexpr (requires { v.isNormalChallenge; }) {
        json_fields::Write(j, "isNormalChallenge", v.isNormalChallenge);
        json_fields::Write(j, "hasDividingWall", v.hasDividingWall);
    }
}

template <class J, class Level>
void LevelFieldsFromJson(const J& j, Level& v) {
    json_fields::RequireObject(j);
    v = Level();
    json_fields::Read(j, "FullBottleCount", v.FullBottleCount);
    json_fields::Read(j, "EmptyBottleCount", v.EmptyBottleCount);
    json_fields::Read(j, "TwoColorBlockCount", v.TwoColorBlockCount);
    json_fields::Read(j, "ThreeColorBlockCount", v.ThreeColorBlockCount);
    json_fields::Read(j, "Solution", v.Solution);
    json_fields::Read(j, "BottleData", v.BottleData);
    json_fields::Read(j, "restrictType", v.restrictType);
    if constexpr (requires { v.playType; })
        json_fields::Read(j, "playType", v.playType);
    json_fields::Read(j, "steps", v.steps);
    json_fields::Read(j, "time", v.time);
    json_fields::Read(j, "bottles", v.bottles);
    if constexpr (requires { v.isNormalChallenge; }) {
        json_fields::Read(j, "isNormalChallenge", v.isNormalChallenge);
        json_fields::Read(j, "hasDividingWall", v.hasDividingWall);
    }
}

template <class J>
void to_json(J& j, const LevelData& v) {
    LevelFieldsToJson(j, v);
}
template <class J>
void from_json(const J& j, LevelData& v) {
    LevelFieldsFromJson(j, v);
}
template <class J>
void to_json(J& j, const ChallengeLevelData& v) {
    LevelFieldsToJson(j, v);
}
template <class J>
void from_json(const J& j, ChallengeLevelData& v) {
    LevelFieldsFromJson(j, v);
}

}  // namespace decant
