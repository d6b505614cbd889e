#pragma once

#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/math.h"
#include "puzzle/content_records.h"
#include "puzzle/level_data.h"
#include "puzzle/puzzle_types_json.h"

namespace decant {

// The level and content database asset ("PuzzleDatabase").
class PuzzleDatabase {
public:
    std::vector<decant::LevelData> LevelData;
    std::vector<decant::LevelData> ChallengeLevelData;
    std::vector<decant::LevelData> NormalChallengeLevelData;
    std::vector<engine::Color> Palette;
    engine::Color PuzzleColor{0, 0, 0, 0};  // hidden layers of HideColor levels
    // Camera size by ceil(bottle count / 2).
    std::vector<float> CameraSize{6, 6, 6, 6, 6.5f, 7, 7, 7.8f};
    engine::Vec2 BottleSize{90, 320};  // x: bottle width in screen pixels for the layout
    engine::Vec2 ReferenceResolution{432, 768};
    engine::Vec2 BottleSizeEditor{34, 244};
    float BottleThicknessEditor = 4;
    float BottleTopSpaceEditor = 40;
    engine::Color BackgroundColorEditor{0, 0, 0, 1};
    std::vector<BottleSkinData> Skins;    // element 0 is the starter skin
    std::vector<BgData> BackGrounds;      // element 0 is the starter background
    std::vector<CapData> Caps;            // element 0 is the starter cap
    std::vector<CashRuleData> cashRules;  // withdrawal tiers in order
    std::vector<ChallengeRewardData> challengeRewardDatas;
    std::vector<int> challengeRedEnvelope{1, 2, 1, 2, 1, 1, 8};
    // The 1-based level number at which each normal challenge unlocks.
    std::vector<int> normalChallengeUnlockLevel{1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::vector<std::string> previewImage;
    std::vector<std::string> previewDetailImage;

    // Null when `index` is outside the list.
    const decant::LevelData* GetLevel(int index) const;
    const decant::LevelData* GetChallengeLevel(int index) const;
    const decant::LevelData* GetNormalChallengeLevel(int index) const;

    // The first entry with this name (ordinal, case-sensitive); null when none.
    const BottleSkinData* GetSkinDataByName(const std::string& name) const;
    const CapData* GetCapDataByName(const std::string& name) const;
    const BgData* GetBgDataByName(const std::string& name) const;

    // A uniformly drawn index of a skin (background) whose name is not among `unlockedNames`
    // (the record's unlocked names). -1, with a log line, when every entry is unlocked.
    int RandomGetUnlockBottleIndex(const std::vector<std::string>& unlockedNames) const;
    int RandomGetUnlockBgIndex(const std::vector<std::string>& unlockedNames) const;

    // The palette colour of a colour index; opaque magenta (easy to spot) outside the palette.
    engine::Color PaletteColor(int colorIndex) const;

private:
    mutable std::vector<int> tempIndexList;  // scratch of the random look-ups
};

template <engine::json_record::RecordOf<PuzzleDatabase> R, class F>
void Fields(R& v, F&& field) {
    field("LevelData", v.LevelData);
    field("ChallengeLevelData", v.ChallengeLevelData);
    field("NormalChallengeLevelData", v.NormalChallengeLevelData);
    field("Palette", v.Palette);
    field("PuzzleColor", v.PuzzleColor);
    field("CameraSize", v.CameraSize);
    field("BottleSize", v.BottleSize);
    field("ReferenceResolution", v.ReferenceResolution);
    field("BottleSizeEditor", v.BottleSizeEditor);
    field("BottleThicknessEditor", v.BottleThicknessEditor);
    field("BottleTopSpaceEditor", v.BottleTopSpaceEditor);
    field("BackgroundColorEditor", v.BackgroundColorEditor);
    field("Skins", v.Skins);
    field("BackGrounds", v.BackGrounds);
    field("Caps", v.Caps);
    field("cashRules", v.cashRules);
    field("challengeRewardDatas", v.challengeRewardDatas);
    field("challengeRedEnvelope", v.challengeRedEnvelope);
    field("normalChallengeUnlockLevel", v.normalChallengeUnlockLevel);
    field("previewImage", v.previewImage);
    field("previewDetailImage", v.previewDetailImage);
}
ENGINE_JSON_RECORD(PuzzleDatabase)

}  // namespace decant
