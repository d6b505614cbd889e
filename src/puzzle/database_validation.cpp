/*
 * Checks loaded content and tuning values, and throws engine::AssetError with a JSON path at the
 * first one that breaks a rule, so later problems show up only once the earlier ones are gone.
 * ValidatePuzzleDatabase looks at the shared lists and the cash tiers, then runs three level lists
 * through ValidateLevel, which passes each full bottle on to ValidateBottle. The path and the
 * readable description grow along the way, so an error deep in a bottle still names its level.
 * ValidateGameDefine works separately and shares only the bottle limit. Nothing is changed in the
 * data.
 */
#include "puzzle/database_validation.h"

#include <cmath>
#include <cstdint>

#include "engine/assets.h"
#include "puzzle/float_text.h"

namespace decant {

namespace {

// The limit sets kMinCameraSizes as well, and the error messages spell both numbers out, so they
// have to change together.
constexpr int kMaxBottlesPerLevel = 14;
constexpr int kMinCameraSizes = 8;  // index ceil(14 / 2) = 7 is read
constexpr float kBottleCapacity = 4;

// Lets one loop check lists that differ only in name and in the hard-mark rule. It refers to the
// database's own vector and must not outlive it. `member` is the JSON key used in paths, `label`
// the wording used in messages.
struct LevelList {
    const std::vector<LevelData>& levels;
    const char* member;
    const char* label;
    bool marked;  // the main page shows this list's hard marks (challenges hide the level title)
};

// `path` and `who` arrive ready made for this bottle, such as "/LevelData/3/BottleData/0" and
// "level 3, bottle 0"; the layer's part is added here.
void ValidateBottle(const PuzzleDatabase& db, const std::string& file, const std::string& path,
                    const std::string& who, const BottleData& bottle) {
    float total = 0;
    for (size_t k = 0; k < bottle.WaterLayers.size(); ++k) {
        const auto& layer = bottle.WaterLayers[k];
        std::string layerPath = path + "/WaterLayers/" + std::to_string(k);
        // Written as a negated range so that NaN, for which both comparisons are false, is refused
        // too. An amount of 2.5 passes the range but not the floor test, which gives 2.
        if (!(layer.Amount >= 1 && layer.Amount <= kBottleCapacity) ||
            layer.Amount != std::floor(layer.Amount)) {
            throw engine::AssetError(file, layerPath + "/Amount",
                                     who + ", layer " + std::to_string(k) + ": amount " +
                                         FloatText(layer.Amount) +
                                         " is not a whole number of units from 1 to 4");
        }
        // An empty palette refuses every index. As at least one level with at least one layer is
        // required, a database without colours cannot pass, though no check asks for the palette
        // itself.
        if (layer.ColorIndex < 0 || layer.ColorIndex >= int(db.Palette.size())) {
            throw engine::AssetError(file, layerPath + "/ColorIndex",
                                     who + ", layer " + std::to_string(k) + ": colour index " +
                                         std::to_string(layer.ColorIndex) +
                                         " is outside the palette of " +
                                         std::to_string(db.Palette.size()) + " colours");
        }
        total += layer.Amount;
    }
    // The amounts are known to be whole by now, so the sum needs no tolerance: 1 + 3 passes, 2 + 3
    // is refused. A bottle without layers totals 0 and passes.
    if (total > kBottleCapacity) {
        throw engine::AssetError(
            file, path + "/WaterLayers",
            who + ": holds " + FloatText(total) + " units, more than a bottle's 4");
    }
}

// `index` counts from 0 in the path and in the message alike, so "level 4" is the fifth entry of
// its list.
void ValidateLevel(const PuzzleDatabase& db, const std::string& file, const LevelList& list,
                   size_t index) {
    const LevelData& level = list.levels[index];
    std::string path = std::string("/") + list.member + "/" + std::to_string(index);
    std::string who = std::string(list.label) + " " + std::to_string(index);
    // Both signs are checked before the counts are added; otherwise 16 full and -3 empty bottles
    // would pass as a board of 13.
    if (level.FullBottleCount < 0) {
        throw engine::AssetError(file, path + "/FullBottleCount", who + ": count is negative");
    }
    if (level.EmptyBottleCount < 0) {
        throw engine::AssetError(file, path + "/EmptyBottleCount", who + ": count is negative");
    }
    // Summed wide: two counts near the int limit must not overflow into a small total.
    const int64_t bottles = int64_t(level.FullBottleCount) + level.EmptyBottleCount;
    if (bottles > kMaxBottlesPerLevel) {
        throw engine::AssetError(
            file, path,
            who + ": " + std::to_string(bottles) + " bottles, more than the board's limit of 14");
    }
    if (level.FullBottleCount == 0) {
        throw engine::AssetError(file, path + "/FullBottleCount",
                                 who +
                                     ": no bottle holds liquid, so there is nothing to sort "
                                     "(at least 1 full bottle)");
    }
    if (level.steps < 0)
        throw engine::AssetError(file, path + "/steps", who + ": step allowance is negative");
    if (level.time < 0)
        throw engine::AssetError(file, path + "/time", who + ": time allowance is negative");
    if (!list.marked && level.hardMark != HardMark::None) {
        throw engine::AssetError(file, path + "/hardMark",
                                 who +
                                     ": only ordinary levels carry a hard mark; a challenge "
                                     "shows no level number to mark");
    }
    // Spare entries are allowed: 3 full bottles with 5 entries pass, and the loop below looks at
    // entries 0 to 2 only.
    if (level.FullBottleCount > int(level.BottleData.size())) {
        throw engine::AssetError(file, path + "/BottleData",
                                 who + ": " + std::to_string(level.FullBottleCount) +
                                     " full bottles but only " +
                                     std::to_string(level.BottleData.size()) + " bottle entries");
    }
    size_t layers = 0;
    for (size_t b = 0; b < level.BottleData.size() && int(b) < level.FullBottleCount; ++b) {
        ValidateBottle(db, file, path + "/BottleData/" + std::to_string(b),
                       who + ", bottle " + std::to_string(b), level.BottleData[b]);
        layers += level.BottleData[b].WaterLayers.size();
    }
    // Counted over the whole level, so single full bottles may have no layers: 0, 0 and 2 layers
    // pass, 0, 0 and 0 do not.
    if (layers == 0) {
        throw engine::AssetError(file, path + "/BottleData",
                                 who +
                                     ": its full bottles hold no layer, so there is no colour "
                                     "to sort (at least 1 layer)");
    }
}

// The tiers' advert thresholds climb: each tier's progress is measured over the span from the
// tier before, which must not be empty.
void ValidateCashRules(const PuzzleDatabase& db, const std::string& file) {
    if (db.cashRules.empty())
        throw engine::AssetError(file, "/cashRules", "needs at least one cash tier");
    // The first tier's span starts at 0. Thresholds 10, 30, 60 give spans of 10, 20 and 30, while
    // 10, 10 is refused at tier 1.
    int before = 0;
    for (size_t i = 0; i < db.cashRules.size(); ++i) {
        const int threshold = db.cashRules[i].videonumlimiit;
        const std::string path = "/cashRules/" + std::to_string(i) + "/videonumlimiit";
        const std::string who =
            "cash tier " + std::to_string(i) + ": advert threshold " + std::to_string(threshold);
        if (i == 0 && threshold <= 0)
            throw engine::AssetError(file, path, who + " is not above 0");
        if (i > 0 && threshold <= before) {
            throw engine::AssetError(
                file, path, who + " is not above the tier before's " + std::to_string(before));
        }
        before = threshold;
    }
}

}  // namespace

void ValidatePuzzleDatabase(const PuzzleDatabase& db, const std::string& file) {
    if (db.Skins.empty())
        throw engine::AssetError(file, "/Skins", "needs at least one skin");
    if (db.BackGrounds.empty()) {
        throw engine::AssetError(file, "/BackGrounds", "needs at least one background");
    }
    if (db.Caps.empty())
        throw engine::AssetError(file, "/Caps", "needs at least one cap");
    if (db.LevelData.empty())
        throw engine::AssetError(file, "/LevelData", "needs at least one ordinary level");
    if (int(db.CameraSize.size()) < kMinCameraSizes) {
        throw engine::AssetError(file, "/CameraSize",
                                 "needs at least 8 entries (a board of 14 bottles reads index 7), "
                                 "has " +
                                     std::to_string(db.CameraSize.size()));
    }
    ValidateCashRules(db, file);
    // The temporary LevelList objects live until the loop ends. The challenge lists may be empty,
    // in which case the inner loop does nothing; ordinary levels were required above.
    for (const LevelList& list :
         {LevelList{db.LevelData, "LevelData", "level", true},
          LevelList{db.ChallengeLevelData, "ChallengeLevelData", "challenge level", false},
          LevelList{db.NormalChallengeLevelData, "NormalChallengeLevelData",
                    "normal challenge level", false}}) {
        for (size_t i = 0; i < list.levels.size(); ++i)
            ValidateLevel(db, file, list, i);
    }
}

void ValidateGameDefine(const GameDefine& define, const std::string& file) {
    constexpr int kMaxCoins = 99999;
    // Only the first entry names std::pair: the element type is deduced from it and the other
    // braced entries convert to it. The keys must match the asset's field names, since they become
    // the error path.
    for (auto [key, value] : {std::pair{"bgCoinCost", define.bgCoinCost},
                              {"bottleCoinCost", define.bottleCoinCost},
                              {"capCoinCost", define.capCoinCost},
                              {"watchCoinGainInShop", define.watchCoinGainInShop},
                              {"normalCoinGain", define.normalCoinGain},
                              {"watchCoinGain", define.watchCoinGain}}) {
        // Both ends are allowed, so a price or a gain of 0 is valid.
        if (value < 0 || value > kMaxCoins) {
            throw engine::AssetError(file, std::string("/") + key,
                                     std::to_string(value) + " coins is outside 0 to 99999");
        }
    }
    if (define.emptyBottleLimit < 0 || define.emptyBottleLimit > kMaxBottlesPerLevel) {
        throw engine::AssetError(file, "/emptyBottleLimit",
                                 std::to_string(define.emptyBottleLimit) +
                                     " extra bottles is outside 0 to the board's limit of 14");
    }
    // A list of its own because these values are floats. "bottlePosTowRow2" is spelled as the
    // asset's field is, so that the path can be found in the file.
    for (auto [key, value] : {std::pair{"bottlePosOneRow", define.bottlePosOneRow},
                              {"bottlePosTwoRow1", define.bottlePosTwoRow1},
                              {"bottlePosTowRow2", define.bottlePosTowRow2}}) {
        // Negated for the same reason as a layer's amount: NaN has to fail.
        if (!(value >= 0 && value <= 1)) {
            throw engine::AssetError(
                file, std::string("/") + key,
                FloatText(value) + " is not a fraction of the screen (0 to 1)");
        }
    }
    // Only NaN and the infinities are refused; the offset may have either sign and any size.
    if (!std::isfinite(define.pipeOffset))
        throw engine::AssetError(file, "/pipeOffset", "the pipe offset must be finite");
}

}  // namespace decant
